#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// One row of `task` as typed values. Moments are kept to the second, as they are stored.
struct TaskRecord {
    qint64 taskID = 0;
    QString tasktype;   // TaskCodes::General, Property or Tenant
    QString title;
    QString description;
    QDateTime date_created;
    QDateTime date_due;
    QDateTime date_completed;   // empty until the task is saved as completed
    QString status;
    bool alarmset = false;
    QDateTime alarmtime;

    friend bool operator==(const TaskRecord&, const TaskRecord&) = default;

    // The task of that key; nothing when there is none. Raises DbError.
    static std::optional<TaskRecord> load(QSqlDatabase& db, qint64 taskID);

    // Writes a new row and keeps the key the database gave it. Raises DbError.
    void insert(QSqlDatabase& db);
    // Writes every column of the row with this key. Raises DbError, also when the row is gone.
    void update(QSqlDatabase& db) const;

    // A save that turns the task to "Completed" stamps the moment; a task that was completed
    // already keeps its stamp.
    void stampCompletion(const QString& originalStatus, const QDateTime& now);
};
