#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Database;
class QSqlDatabase;

// Every row of a query, its columns joined by '|' (NULL as "NULL").
QStringList queryRows(QSqlDatabase& connection, const QString& sql);

// Every row of a table, ordered by its columns from the first, as (storage class, value) pairs per column, so that a
// NULL, an empty text and an empty blob, or 1 and 1.0, compare as different.
QList<QVariantList> tableRows(Database& db, const QString& table);

// tableRows of every table of the database, by table name: for checking that an operation
// left the whole database as it found it.
QMap<QString, QList<QVariantList>> allTableRows(Database& db);
