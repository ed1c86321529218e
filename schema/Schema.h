#pragma once

#include <QString>

class Database;

// The database's tables and their numbered upgrade steps. The version lives in PRAGMA user_version.
namespace Schema {

int currentVersion();

// Creates a new database file in the folder (which is created when missing): every table,
// the single options row that asks for first-time setup, the expense categories and the
// country list. Raises DbError when the folder already holds a database or the country list
// cannot be read; a failure leaves no database file behind.
void createDatabase(const QString& folder);

// Brings an open database up to currentVersion(), one numbered step at a time, all in one
// transaction. A current database is left alone; one made by a newer program raises DbError.
void upgrade(Database& db);

} // namespace Schema
