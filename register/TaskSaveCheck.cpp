/*
 * Collects the task window's save-check lines for a TaskRecord, one line per failed check, in a
 * fixed order.
 */
#include "register/TaskSaveCheck.h"

#include "shell/TaskCodes.h"

namespace TaskSaveCheck {

QStringList check(const TaskRecord& task, const QDateTime& now)
{
    QStringList lines;
    if (task.date_created > task.date_due)
        lines << QStringLiteral("The Created Date is greater than the Due Date.");
    // An alarm exactly at now fails, because it must lie strictly later.
    if (task.alarmset && !(task.alarmtime > now))
        lines << QStringLiteral("The Alarm set must be in the future.");
    if (task.title.trimmed().isEmpty())
        lines << QStringLiteral("Title has not been entered");
    if (TaskCodes::typeCaption(task.tasktype).isEmpty())
        lines << QStringLiteral("Task Type has not been selected");
    return lines;
}

} // namespace TaskSaveCheck
