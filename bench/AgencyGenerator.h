#pragma once

#include <QDate>

class Database;

// Fills an empty database with a large made-up agency: owners, one property each, a locked
// month with each owner's stored balance, and trust rows of every type spread over the locked
// month and the open one, a few of them voided. The same sizes always give the same rows.
class AgencyGenerator {
public:
    int owners = 1000;
    int transPerOwner = 200;
    QDate openStart = QDate(2024, 7, 1);
    QDate openEnd = QDate(2024, 7, 31);

    void fill(Database& db) const;
};
