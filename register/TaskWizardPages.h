#pragma once

#include "register/TaskLink.h"
#include "register/TaskRecord.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

class Database;

// The task wizard's rules: the checks that let the user leave a page, the review text and the
// writing of the new task with its links.
namespace TaskWizardPages {

inline const QString Heading = QStringLiteral("You need to correct the following:\n");

// Page 0: title, description and type (the type code; empty when none is chosen).
QStringList checkDetails(const QString& title, const QString& description, const QString& typeCode);
// Page 1: the due moment and the alarm, against now.
QStringList checkDates(const QDateTime& due, bool alarmSet, const QDateTime& alarm, const QDateTime& now);

// The review page's text.
QString review(const QString& title, const QString& description, const QDateTime& due, bool alarmSet,
               const QDateTime& alarm);

// The new task's row: created now, not started, never completed.
TaskRecord newTask(const QString& typeCode, const QString& title, const QString& description, const QDateTime& due,
                   bool alarmSet, const QDateTime& alarm, const QDateTime& now);

// Writes the task and then its links under the task's own key, in one transaction of its own:
// a failure writes nothing. A general task gets no links. Returns the new key. Raises DbError.
qint64 create(Database& db, TaskRecord task, const QList<TaskLink>& links);

} // namespace TaskWizardPages
