/*
 * Holds the wizard's page checks, the review HTML, the construction of the new record and the
 * transactional create. None of them touches a widget, so each takes its inputs as plain values.
 * Each check returns one line per failure in a fixed order, and an empty list lets the page be
 * left.
 */
#include "register/TaskWizardPages.h"

#include "platform/db/Database.h"
#include "platform/db/TransactionGuard.h"
#include "register/TaskLinkStore.h"
#include "shell/DisplayText.h"
#include "shell/TaskCodes.h"

namespace TaskWizardPages {

QStringList checkDetails(const QString& title, const QString& description, const QString& typeCode)
{
    QStringList lines;
    if (title.trimmed().isEmpty())
        lines << QStringLiteral("Title is blank");
    if (description.trimmed().isEmpty())
        lines << QStringLiteral("Description is blank");
    if (TaskCodes::typeCaption(typeCode).isEmpty())
        lines << QStringLiteral("Task Type not selected");
    return lines;
}

QStringList checkDates(const QDateTime& due, bool alarmSet, const QDateTime& alarm, const QDateTime& now)
{
    QStringList lines;
    // A due moment equal to now passes; only a past one fails.
    if (due < now)
        lines << QStringLiteral("Due date / time must be in the future!");
    // An alarm exactly at now fails, because it must be strictly later.
    if (alarmSet && !(alarm > now))
        lines << QStringLiteral("Alarm must be set in the future!");
    // An alarm equal to the due moment passes.
    if (alarmSet && alarm > due)
        lines << QStringLiteral("Alarm must be set prior to Due Date/Time!");
    return lines;
}

QString review(const QString& title, const QString& description, const QDateTime& due, bool alarmSet,
               const QDateTime& alarm)
{
    // title and description are inserted as given, so callers escape them first.
    QString text = QStringLiteral("<u><b>Title</b></u><br>") + title + QStringLiteral("<br><br>");
    text += QStringLiteral("<u><b>Description</b></u><br>") + description + QStringLiteral("<br><br>");
    text += QStringLiteral("<u><b>Due</b></u><br>") + DisplayText::dateTime(due) + QStringLiteral("<br><br>");
    text += QStringLiteral("<u><b>Alarm</b></u><br>") + (alarmSet ? DisplayText::dateTime(alarm) : QStringLiteral("Not Set"))
        + QStringLiteral("<br><br>");
    return text;
}

TaskRecord newTask(const QString& typeCode, const QString& title, const QString& description, const QDateTime& due,
                   bool alarmSet, const QDateTime& alarm, const QDateTime& now)
{
    TaskRecord task;
    task.tasktype = typeCode;
    task.title = title;
    task.description = description;
    task.date_created = now;
    task.date_due = due;
    task.status = TaskCodes::NotStarted;
    task.alarmset = alarmSet;
    task.alarmtime = alarm;   // kept also without an alarm, as the pickers stood
    return task;
}

// task is taken by value, so insert's new key lands in this copy and is returned rather than
// written back to the caller.
qint64 create(Database& db, TaskRecord task, const QList<TaskLink>& links)
{
    TransactionGuard transaction(db);
    task.insert(db.connection());
    // TaskLinkStore::write's existence check sees the row just inserted, because it runs on the
    // same connection inside this transaction.
    if (task.tasktype != TaskCodes::General)
        TaskLinkStore::write(db, task.taskID, links);
    // Commit is reached only when the insert and any link write returned without throwing.
    transaction.Commit();
    return task.taskID;
}

} // namespace TaskWizardPages
