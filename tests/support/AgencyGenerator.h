#pragma once

#include <QDate>

class Database;

// A generated agency for timing work on realistic volumes: owners with two properties each, a
// lease on every property and its rent receipted weekly for a run of months, with commissions
// and their GST, expenses of every category, refunds, bonds, services, journals and voids. The
// same size and seed always give the same rows. The open period is set to the first month.
//
// With a rent schedule length, the register is filled out as well: each property's lease gets
// its weekly schedule and a lease before it (finished, or for every tenth property one still to
// come), the periods before the generated months' end paid but for a few leases in arrears;
// and tasks of every type and status are added, some with alarms, property and tenant tasks
// with links.
namespace AgencyGenerator {

struct Size {
    int owners = 1500;
    int propertiesPerOwner = 2;
    QDate firstMonth = QDate(2023, 7, 1);
    int months = 12;
    quint32 seed = 20230701;
    int rentPerLease = 0;   // weekly periods of each lease's schedule; none without
    int tasks = 0;
};

struct Summary {
    int owners = 0;
    int properties = 0;
    int leases = 0;
    int transactions = 0;
    int rentRows = 0;
    int tasks = 0;
};

// The code of the n-th property (from 1): "P00001".
QString propertyCode(int n);
// The day the generated months end: rent before it is paid, tasks are spread around it.
QDate today(const Size& size);

// Writes the agency in one transaction of its own.
Summary generate(Database& db, const Size& size = {});

} // namespace AgencyGenerator
