#pragma once

#include "register/TaskLink.h"

#include <QList>

class Database;

// Reads and writes a task's links. The links are always written as a whole.
namespace TaskLinkStore {

// The links of the task in the order the database returns them; none for a general task.
// Raises DbError.
QList<TaskLink> load(Database& db, qint64 taskID);

// Replaces every link of the task (which must exist) with the list, each under a new key and
// unpaid. The rewrite is one step: when any part fails the task keeps the links it had, and the
// caller's transaction goes on. Raises DbError.
void write(Database& db, qint64 taskID, const QList<TaskLink>& links);

} // namespace TaskLinkStore
