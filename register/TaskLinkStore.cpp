/*
 * Reads and replaces a task's rows in tasklink. load runs a join from task. write confirms the
 * task row exists, then deletes the task's links and inserts the list inside a savepoint. Every
 * query runs on the connection of the Database it is handed, so both functions take part in any
 * transaction the caller has open on it.
 */
#include "register/TaskLinkStore.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "shell/DataModule.h"

namespace {

// The LEFT JOIN yields one all-null link row for a task with no links, and the IS NOT NULL test
// drops it. Such a task, like a key with no task row, gives an empty list.
constexpr const char* SelectLinks = R"(
SELECT tasklink.tasklinkID, tasklink.ID, tasklink.propertyID, tasklink.name, tasklink.amount, tasklink.paid
FROM task
LEFT JOIN tasklink ON tasklink.taskID = task.taskID
WHERE task.taskID = ?
AND tasklink.tasklinkID IS NOT NULL
AND task.tasktype <> 'G'
)";

constexpr const char* CountTask = R"(
SELECT COUNT(*)
FROM task
WHERE taskID = ?
)";

constexpr const char* DeleteLinks = R"(
DELETE FROM tasklink
WHERE taskID = ?
)";

constexpr const char* InsertLink = R"(
INSERT INTO tasklink (tasklinkID, taskID, ID, propertyID, name, amount, paid)
VALUES (?, ?, ?, ?, ?, ?, 0)
)";

} // namespace

namespace TaskLinkStore {

QList<TaskLink> load(Database& db, qint64 taskID)
{
    Query q(db.connection(), QString::fromLatin1(SelectLinks));
    q.bind(taskID);
    q.exec();
    QList<TaskLink> links;
    while (q.next())
        links << TaskLink{q.integer(QStringLiteral("ID")), q.text(QStringLiteral("propertyID")),
                          q.text(QStringLiteral("name")), q.money(QStringLiteral("amount")),
                          q.flag(QStringLiteral("paid"))};
    return links;
}

void write(Database& db, qint64 taskID, const QList<TaskLink>& links)
{
    // Links always name a task that exists: a new task is inserted before its links are written.
    Query exists(db.connection(), QString::fromLatin1(CountTask));
    exists.bind(taskID);
    // A failed execFirst or a count other than one both raise before the savepoint opens, so no
    // link is deleted.
    if (!exists.execFirst() || exists.integer(0) != 1)
        throw DbError(QStringLiteral("Task %1 no longer exists!").arg(taskID));

    Savepoint step(db, QStringLiteral("task_links"));
    Query(db.connection(), QString::fromLatin1(DeleteLinks)).bind(taskID).exec();
    for (const TaskLink& link : links) {
        Query insert(db.connection(), QString::fromLatin1(InsertLink));
        // The binds follow the INSERT's column order. link.paid is not bound, because the
        // statement writes 0 for paid.
        insert.bind(TDM::GetGUID()).bind(taskID).bind(link.ID).bind(link.propertyID).bind(link.name).bind(link.amount);
        insert.exec();
    }
    step.Release();
}

} // namespace TaskLinkStore
