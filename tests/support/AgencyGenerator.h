#pragma once

#include <QDate>

class Database;

// A generated agency for timing work on realistic volumes: owners with two properties each, a
// lease on every property and its rent receipted weekly for a run of months, with commissions
// and their GST, expenses of every category, refunds, bonds, services, journals and voids. The
// same size and seed always give the same rows. The open period is set to the first month.
namespace AgencyGenerator {

struct Size {
    int owners = 1500;
    int propertiesPerOwner = 2;
    QDate firstMonth = QDate(2023, 7, 1);
    int months = 12;
    quint32 seed = 20230701;
};

struct Summary {
    int owners = 0;
    int properties = 0;
    int leases = 0;
    int transactions = 0;
};

// Writes the agency in one transaction of its own.
Summary generate(Database& db, const Size& size = {});

} // namespace AgencyGenerator
