/*
 * Maps TaskRecord to and from the task table. load reads one row by key into the struct. insert
 * and update share bindColumns, which trims every moment to whole seconds, and insert keeps the
 * key the database assigns. stampCompletion changes only the in-memory date_completed, so it must
 * run before insert or update for the stamp to reach the row.
 */
#include "register/TaskRecord.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "shell/TaskCodes.h"

namespace {

constexpr const char* SelectTask = R"(
SELECT taskID, tasktype, title, description, date_created, date_due, date_completed, status, alarmset, alarmtime
FROM task
WHERE taskID = ?
)";

constexpr const char* InsertTask = R"(
INSERT INTO task (tasktype, title, description, date_created, date_due, date_completed, status, alarmset, alarmtime)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)
)";

constexpr const char* UpdateTask = R"(
UPDATE task
SET tasktype = ?, title = ?, description = ?, date_created = ?, date_due = ?, date_completed = ?,
    status = ?, alarmset = ?, alarmtime = ?
WHERE taskID = ?
)";

// Moments are stored to the second; a value kept here compares equal to the one read back.
QDateTime toSecond(const QDateTime& moment)
{
    // An invalid (null) moment is returned unchanged, so an empty date stays empty.
    if (!moment.isValid())
        return moment;
    QDateTime copy = moment;
    // Rebuilding the time from hour, minute and second drops the milliseconds: 10:15:30.750
    // becomes 10:15:30, and the date is kept.
    copy.setTime(QTime(moment.time().hour(), moment.time().minute(), moment.time().second()));
    return copy;
}

void bindColumns(Query& q, const TaskRecord& t)
{
    // The bind order matches InsertTask's column list and the first nine markers of UpdateTask;
    // update binds taskID after these for the WHERE.
    q.bind(t.tasktype).bind(t.title).bind(t.description).bind(toSecond(t.date_created)).bind(toSecond(t.date_due))
        .bind(toSecond(t.date_completed)).bind(t.status).bind(t.alarmset).bind(toSecond(t.alarmtime));
}

} // namespace

std::optional<TaskRecord> TaskRecord::load(QSqlDatabase& db, qint64 taskID)
{
    Query q(db, QString::fromLatin1(SelectTask));
    q.bind(taskID);
    if (!q.execFirst())
        return std::nullopt;
    TaskRecord t;
    t.taskID = q.integer(QStringLiteral("taskID"));
    t.tasktype = q.text(QStringLiteral("tasktype"));
    t.title = q.text(QStringLiteral("title"));
    t.description = q.text(QStringLiteral("description"));
    t.date_created = q.dateTime(QStringLiteral("date_created"));
    t.date_due = q.dateTime(QStringLiteral("date_due"));
    t.date_completed = q.dateTime(QStringLiteral("date_completed"));
    t.status = q.text(QStringLiteral("status"));
    t.alarmset = q.flag(QStringLiteral("alarmset"));
    t.alarmtime = q.dateTime(QStringLiteral("alarmtime"));
    return t;
}

void TaskRecord::insert(QSqlDatabase& db)
{
    Query q(db, QString::fromLatin1(InsertTask));
    bindColumns(q, *this);
    q.exec();
    // taskID is not in InsertTask's column list, so the key is the one the database generated.
    taskID = q.lastInsertId();
}

void TaskRecord::update(QSqlDatabase& db) const
{
    Query q(db, QString::fromLatin1(UpdateTask));
    bindColumns(q, *this);
    q.bind(taskID);
    q.exec();
    // Zero rows affected means no row has this key any more.
    if (q.rowsAffected() != 1)
        throw DbError(QStringLiteral("Task %1 no longer exists!").arg(taskID));
}

void TaskRecord::stampCompletion(const QString& originalStatus, const QDateTime& now)
{
    // A status that moves away from Completed leaves date_completed as it was.
    if (originalStatus != TaskCodes::Completed && status == TaskCodes::Completed)
        date_completed = now;
}
