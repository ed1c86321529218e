/*
 * Reads query results and whole tables into plain lists that tests can compare. allTableRows
 * snapshots every table by calling tableRows for each one.
 */
#include "TableRows.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QSqlRecord>

QStringList queryRows(QSqlDatabase& connection, const QString& sql)
{
    Query q(connection, sql);
    q.exec();
    // The column count comes from the executed statement's record, so every row has the same
    // number of fields, NULLs included.
    const int columns = q.raw().record().count();
    QStringList out;
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < columns; ++i)
            values << (q.isNull(i) ? QStringLiteral("NULL") : q.text(i));
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

QList<QVariantList> tableRows(Database& db, const QString& table)
{
    Query columns(db.connection(), QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"));
    columns.bind(table).exec();
    QStringList selected, order;
    while (columns.next()) {
        // For columns a and b, the select reads typeof("a"), "a", typeof("b"), "b". Rows are
        // ordered by positions 2 and 4, which are the values themselves.
        selected << QStringLiteral("typeof(\"%1\"), \"%1\"").arg(columns.text(0));
        order << QString::number(selected.size() * 2);
    }
    Query q(db.connection(), QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY %3")
                                 .arg(selected.join(QStringLiteral(", ")), table, order.join(QStringLiteral(", "))));
    q.exec();
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < selected.size() * 2; ++i)
            row << q.value(i);
        rows << row;
    }
    return rows;
}

QMap<QString, QList<QVariantList>> allTableRows(Database& db)
{
    QMap<QString, QList<QVariantList>> tables;
    for (const QString& table : db.TableNames())
        tables.insert(table, tableRows(db, table));
    return tables;
}
