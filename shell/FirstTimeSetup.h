#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>

// The first open accounting period and the first receipt number, kept in the options row;
// saving them ends first-time setup.
class FirstTimeSetup {
public:
    QDate startOfMonth;
    QDate endOfMonth;
    int nextReceipt = 1;

    static constexpr const char* Heading = "The First Time Setup  could not be saved because:\n";

    static FirstTimeSetup load(QSqlDatabase& db);
    // The failed checks, one line each; empty when the values can be saved.
    QStringList validate() const;
    // Writes the values and clears options.firsttime.
    void save(QSqlDatabase& db) const;
};
