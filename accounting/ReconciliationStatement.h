#pragma once

#include "platform/money/Money.h"

#include <QDate>
#include <QList>
#include <QString>

class Database;
class TDM;

// The reconciliation statement in the work table `monthly`: one row per owner and property,
// built from the property's transaction rows of a date range by the rules of
// ReconciliationFigures. The month end builds it for the open month; the reconciliation report
// of closed months chooses its own groups and opening balances and calls write().
class ReconciliationStatement {
public:
    struct Group {
        qint64 ownerID = 0;
        QString propertyID;
        QString ownersname;
        QString gsttype;
        Money openingBalance;
    };

    // Which of a group's unvoided rows in the range count.
    enum class Rows { OpenMonthOnly, AnyMonth };

    static constexpr const char* ErrorHeading = "Error producing Reconciliation Statement\n\n";

    // Empties `monthly` and writes one row per group, in the groups' order.
    static void write(Database& db, const QList<Group>& groups, const QDate& from, const QDate& to, Rows rows);

    // The open month's groups: each owner and property with an open row dated in the period or
    // a balance at the period's end (its locked rows and its open rows dated up to the end), by
    // owner's first name; the opening balance is the one at the last locked month end.
    static QList<Group> openPeriodGroups(TDM& dm, const QDate& start, const QDate& end);

    // The month end's statement for the period TDM::EOMStart to TDM::EOMEnd. Only rows of the
    // open month count, so that rows a locked month already holds are never counted twice.
    // Returns the number of rows written.
    static int produceForOpenPeriod(TDM& dm);
};
