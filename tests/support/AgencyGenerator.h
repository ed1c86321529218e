#pragma once

#include <QDate>

class Database;

// A made-up agency of realistic volume for benchmarks and for tests that need many rows: owners,
// properties on the rent roll, two leases on each property (a finished one and an active or a
// future one), each lease's weekly rent schedule with the periods before today paid (a few
// active leases in arrears), a year of rent receipts with their trust rows, and tasks of every
// type and status, some with alarms, property and tenant tasks with links. The same size always
// gives the same rows.
namespace AgencyGenerator {

struct Size {
    int owners = 1500;
    int properties = 2500;       // two leases each
    int rentPerLease = 200;      // weekly periods
    int tasks = 20000;
    int receiptWeeks = 52;       // the paid periods of the last weeks get receipts
    QDate today = QDate(2024, 8, 15);
    quint32 seed = 20240815;
};

struct Summary {
    int owners = 0;
    int properties = 0;
    int leases = 0;
    int rentRows = 0;
    int tasks = 0;
    int receipts = 0;
};

// The code of property number n (from 1): "P00001".
QString propertyCode(int n);

// Writes the agency into an empty database in one transaction of its own. Raises DbError.
Summary generate(Database& db, const Size& size = {});

} // namespace AgencyGenerator
