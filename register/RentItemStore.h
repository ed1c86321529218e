#pragma once

#include "register/RentItem.h"

#include <QList>
#include <QSqlDatabase>

// The lease window's changes to a lease's rent items, each written at once. Every call raises
// DbError on failure.
class RentItemStore {
public:
    struct Totals {
        Money lease;   // every item
        Money paid;
        Money left;    // the unpaid items
    };

    // The lease's items from the first period to the last.
    static QList<RentItem> load(QSqlDatabase& db, qint64 leaseID);
    static Totals totals(const QList<RentItem>& items);

    // The dates and amount of an unpaid item; a paid one is refused.
    static void update(QSqlDatabase& db, const RentItem& item);
    // A new unpaid item at 0.00 for those dates; its key.
    static qint64 insert(QSqlDatabase& db, qint64 leaseID, QDate from, QDate to);
    // An unpaid item; a paid one is refused.
    static void remove(QSqlDatabase& db, qint64 rentID);
};
