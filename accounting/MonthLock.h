#pragma once

#include "platform/money/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class Database;
class TDM;

// Closing the open month for good, and opening the next period. The lock numbers the month,
// stores each owner's closing balance, logs the month with the trust account's balance, stamps
// the month on every open row of the period and archives the reconciliation statement.
class MonthLock {
public:
    struct Result {
        qint64 eomID = 0;
        Money balance;    // the trust account's balance: the sum of the stored owner balances
        int owners = 0;   // owners given a stored balance
    };

    static constexpr const char* ErrorHeading = "Error Locking End Of Month\n\n";

    // Why the open period TDM::EOMStart to TDM::EOMEnd cannot be locked with these notes, or
    // empty: notes of only blanks, or open rows dated before the period, which no lock would
    // ever close.
    static QString check(TDM& dm, const QString& notes);

    // Locks the open period, all or nothing, so that locking again after a failure cannot
    // number or stamp anything twice. The notes are stored as typed. Raises StepRefusal when
    // check() refuses.
    static Result lock(TDM& dm, const QString& notes, const QDateTime& completed);

    // Writes the next period when it is at least two days long; otherwise returns the refusal.
    // Both ways of finishing the month end (Next, and closing with Yes) save through it.
    static QString saveNextPeriod(Database& db, const QDate& start, const QDate& end);
};
