#pragma once

class Database;

// The tables and indexes of the first schema version. Conventions: money and rates in INTEGER
// ten-thousandths, dates TEXT 'yyyy-mm-dd', date-times TEXT 'yyyy-mm-dd hh:mm:ss', flags INTEGER
// 0/1; a column a row does not carry stays NULL, so nothing here defaults a value to zero.
namespace Tables {

void create(Database& db);

} // namespace Tables
