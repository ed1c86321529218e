#pragma once

#include <QString>

#include <functional>

class Database;

// How the main window edits a task or a lease: in a transaction of its own, only when the row
// still exists, through an edit window that reports whether it saved. The transaction is
// committed when the window saved and rolled back otherwise, also when anything fails.
namespace RecordEditFlow {

enum class Table { Task, Lease };
enum class Outcome { Saved, Cancelled, Missing, Failed };

struct Result {
    Outcome outcome = Outcome::Failed;
    QString error;   // the failure's message
};

// showWindow runs the edit window on the row and returns true when it saved.
Result run(Database& db, Table table, qint64 key, const std::function<bool()>& showWindow);

} // namespace RecordEditFlow
