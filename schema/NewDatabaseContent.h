#pragma once

#include <QDate>

class Database;

// What a new database holds besides its empty tables: the options row that asks for first-time
// setup with the month of `today` open, the expense categories and the country list.
namespace NewDatabaseContent {

void insert(Database& db, const QDate& today);

} // namespace NewDatabaseContent
