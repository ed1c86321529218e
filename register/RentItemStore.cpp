/*
 * Reads and writes a lease's rows in the rent table with bound parameters, one statement per call.
 * update and remove name an unpaid row by its key and raise DbError unless exactly one row
 * changed. totals works only on the items it is given.
 */
#include "register/RentItemStore.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"

namespace {

// Ordering by rentID after datefrom keeps rows with the same start date in a fixed order.
constexpr const char* SelectItems = R"(
SELECT rentID, datefrom, dateto, rentdue, status, ref
FROM rent
WHERE leaseID = ?
ORDER BY datefrom, rentID
)";

// The status = 0 condition makes a paid row match nothing, so update reports it through
// rowsAffected.
constexpr const char* UpdateItem = R"(
UPDATE rent
SET rentdue = ?, datefrom = ?, dateto = ?
WHERE rentID = ?
  AND status = 0
)";

constexpr const char* InsertItem = R"(
INSERT INTO rent (leaseID, rentdue, datefrom, dateto, status)
VALUES (?, ?, ?, ?, 0)
)";

constexpr const char* DeleteItem = R"(
DELETE FROM rent
WHERE rentID = ?
  AND status = 0
)";

} // namespace

QList<RentItem> RentItemStore::load(QSqlDatabase& db, qint64 leaseID)
{
    Query q(db, QString::fromLatin1(SelectItems));
    q.bind(leaseID);
    q.exec();
    QList<RentItem> items;
    while (q.next())
        items.append({q.integer(0), {q.date(1), q.date(2), q.money(3)}, q.integer(4) == 1, q.text(5)});
    return items;
}

RentItemStore::Totals RentItemStore::totals(const QList<RentItem>& items)
{
    Totals t;
    for (const RentItem& item : items) {
        t.lease += item.row.rentDue;
        (item.paid ? t.paid : t.left) += item.row.rentDue;
    }
    return t;
}

void RentItemStore::update(QSqlDatabase& db, const RentItem& item)
{
    Query q(db, QString::fromLatin1(UpdateItem));
    q.bind(item.row.rentDue).bind(item.row.from).bind(item.row.to).bind(item.rentID);
    q.exec();
    // Another workstation may have receipted or removed it since the window loaded it.
    if (q.rowsAffected() != 1)
        throw DbError(QStringLiteral("Rent item %1 has been paid or no longer exists.").arg(item.rentID));
}

qint64 RentItemStore::insert(QSqlDatabase& db, qint64 leaseID, QDate from, QDate to)
{
    Query q(db, QString::fromLatin1(InsertItem));
    // The new row starts at Money(), a zero amount, while the SQL sets status to 0.
    q.bind(leaseID).bind(Money()).bind(from).bind(to);
    q.exec();
    return q.lastInsertId();
}

void RentItemStore::remove(QSqlDatabase& db, qint64 rentID)
{
    Query q(db, QString::fromLatin1(DeleteItem));
    q.bind(rentID);
    q.exec();
    if (q.rowsAffected() != 1)
        throw DbError(QStringLiteral("Rent item %1 has been paid or no longer exists.").arg(rentID));
}
