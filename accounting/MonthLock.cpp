/*
 * Checks and locks the open month and saves the next period. check refuses blank notes and any
 * open row dated before the period. lock runs check again and then, inside one savepoint, numbers
 * the month one past the highest logged, stores owner balances, logs the month, stamps the
 * period's open rows and archives the monthly statement, releasing only after every write.
 * saveNextPeriod writes the next period's dates into options.
 */
#include "accounting/MonthLock.h"

#include "accounting/StepRefusal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "shell/DataModule.h"

#include <QLocale>

namespace {

constexpr const char* CountOpenRowsBefore = R"(
SELECT COUNT(*)
FROM trans
WHERE eomID IS NULL
  AND "date" < ?
)";

// Gives 1 on an empty log; with a highest logged month of 41, the next is 42.
constexpr const char* NextMonth = "SELECT COALESCE(MAX(eomID), 0) + 1 FROM eomlog";

constexpr const char* SelectOwners = R"(
SELECT ownerID
FROM owner
ORDER BY ownerID
)";

constexpr const char* InsertOwnerBalance = R"(
INSERT INTO eomownerbalance (eomID, ownerID, balance)
VALUES (?, ?, ?)
)";

constexpr const char* InsertMonth = R"(
INSERT INTO eomlog (eomID, "start", "end", completed, balance, notes)
VALUES (?, ?, ?, ?, ?, ?)
)";

constexpr const char* StampPeriod = R"(
UPDATE trans
SET eomID = ?
WHERE "date" >= ?
  AND "date" <= ?
  AND eomID IS NULL
)";

// monthly's columns, its row key last, are the archive's after eomID.
constexpr const char* ArchiveStatement = "INSERT INTO trustreconciliation SELECT ?, * FROM monthly";

constexpr const char* UpdatePeriod = "UPDATE options SET start_of_month = ?, end_of_month = ?";

} // namespace

QString MonthLock::check(TDM& dm, const QString& notes)
{
    if (notes.trimmed().isEmpty())
        return QStringLiteral("EOM Notes must contain some text.");
    const QDate start = dm.EOMStart.date();
    Query q(dm.db(), QString::fromLatin1(CountOpenRowsBefore));
    q.bind(start);
    // A query that returns no row counts as zero open rows.
    const qint64 before = q.execFirst() ? q.integer(0) : 0;
    if (before > 0)
        return QStringLiteral("%1 open transaction(s) are dated before the start of the period (%2), so no month "
                              "end would ever lock them.\nPlease correct their dates before locking the month.")
            .arg(before)
            .arg(QLocale().toString(start, QLocale::ShortFormat));
    return QString();
}

MonthLock::Result MonthLock::lock(TDM& dm, const QString& notes, const QDateTime& completed)
{
    const QString refusal = check(dm, notes);
    if (!refusal.isEmpty())
        throw StepRefusal(refusal);

    const QDate start = dm.EOMStart.date();
    const QDate end = dm.EOMEnd.date();
    // Every write from here to Release belongs to this one savepoint; a throw before Release skips
    // it.
    Savepoint step(dm.QuorvalenDatabase, QStringLiteral("lock_month"));

    Result result;
    Query next(dm.db(), QString::fromLatin1(NextMonth));
    next.execFirst();
    result.eomID = next.integer(0);

    // Owners are collected in ownerID order before any balance is written.
    QList<qint64> owners;
    Query select(dm.db(), QString::fromLatin1(SelectOwners));
    select.exec();
    while (select.next())
        owners << select.integer(0);

    Query insert(dm.db(), QString::fromLatin1(InsertOwnerBalance));
    for (qint64 owner : owners) {
        const Money balance = dm.GetCurrentOwnerBalance(owner);
        // An owner with nothing held and nothing done keeps the balance stored before.
        if (balance.isZero() && dm.GetOwnerCurrentPeriodTransCount(owner) == 0)
            continue;
        insert.bind(result.eomID).bind(owner).bind(balance).exec();
        // The month's logged balance is the sum of the balances stored in this run only.
        result.balance += balance;
        ++result.owners;
    }

    Query(dm.db(), QString::fromLatin1(InsertMonth))
        .bind(result.eomID).bind(start).bind(end).bind(completed).bind(result.balance).bind(notes).exec();
    // Only rows inside the period (both ends inclusive) that still have no eomID are stamped, so
    // rows from a locked month keep theirs.
    Query(dm.db(), QString::fromLatin1(StampPeriod)).bind(result.eomID).bind(start).bind(end).exec();
    // Copies every row of monthly into the archive with this month's number in front.
    Query(dm.db(), QString::fromLatin1(ArchiveStatement)).bind(result.eomID).exec();
    step.Release();
    return result;
}

QString MonthLock::saveNextPeriod(Database& db, const QDate& start, const QDate& end)
{
    // A start equal to the end is refused too, so the next period needs an end at least a day
    // after its start.
    if (start >= end)
        return QStringLiteral("You must select a End of Month Date for new period");
    Query(db.connection(), QString::fromLatin1(UpdatePeriod)).bind(start).bind(end).exec();
    return QString();
}
