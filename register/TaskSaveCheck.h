#pragma once

#include "register/TaskRecord.h"

#include <QDateTime>
#include <QStringList>

// The checks the task window runs before it saves the task it edits, in their order. A task
// whose alarm has fired passes once the alarm is moved to the future or unticked.
namespace TaskSaveCheck {

inline const QString Heading = QStringLiteral("Please correct the following:\n");

// The failed checks' lines (without the "\n - " lead); empty when the task may be saved.
QStringList check(const TaskRecord& task, const QDateTime& now);

} // namespace TaskSaveCheck
