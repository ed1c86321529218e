/*
 * Runs one record edit inside its own transaction. It counts the row by key and opens the edit
 * window only when exactly one row matches. It then commits or rolls back according to the
 * window's answer.
 */
#include "shell/RecordEditFlow.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

#include <exception>

namespace {

constexpr const char* CountTask = R"(
SELECT COUNT(*)
FROM task
WHERE taskID = ?
)";

constexpr const char* CountLease = R"(
SELECT COUNT(*)
FROM lease
WHERE leaseID = ?
)";

} // namespace

namespace RecordEditFlow {

Result run(Database& db, Table table, qint64 key, const std::function<bool()>& showWindow)
{
    try {
        TransactionGuard transaction(db);
        // The transaction holds the write lock, so the row cannot vanish between here and the save.
        Query count(db.connection(), QString::fromLatin1(table == Table::Task ? CountTask : CountLease));
        count.bind(key);
        if (!count.execFirst() || count.integer(0) != 1) {
            transaction.Rollback();
            return {Outcome::Missing, QString()};
        }
        if (showWindow()) {
            transaction.Commit();
            return {Outcome::Saved, QString()};
        }
        transaction.Rollback();
        return {Outcome::Cancelled, QString()};
    } catch (const std::exception& e) {
        return {Outcome::Failed, QString::fromUtf8(e.what())};
    }
}

} // namespace RecordEditFlow
