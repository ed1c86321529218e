/*
 * Opens and closes Qt SQL models, treating a model as open when its query is active. A query model
 * gets a prepared, bound and executed QSqlQuery, while a table model selects its table.
 * openIfClosed rebuilds either kind from what the model already holds, and each failure becomes a
 * DbError that includes the SQL.
 */
#include "platform/db/QueryModels.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlTableModel>

namespace QueryModels {

void open(QSqlQueryModel* model, QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db);   // scrollable: a model reads its rows back and forth
    if (!query.prepare(sql))
        throw DbError(Query::describeError(query.lastError(), sql));
    for (const QVariant& v : values)
        query.addBindValue(v);
    if (!query.exec())
        throw DbError(Query::describeError(query.lastError(), sql));
    // The model's error is checked after setQuery because the model can fail while fetching rows
    // even when exec succeeded.
    model->setQuery(std::move(query));
    if (model->lastError().isValid())
        throw DbError(Query::describeError(model->lastError(), sql));
}

void open(QSqlTableModel* model)
{
    if (!model->select())
        throw DbError(Query::describeError(model->lastError(), QStringLiteral("SELECT * FROM %1").arg(model->tableName())));
}

void openIfClosed(QSqlQueryModel* model, QSqlDatabase& db)
{
    if (isOpen(model))
        return;
    if (auto* table = qobject_cast<QSqlTableModel*>(model)) {
        open(table);
        return;
    }
    // The model's last query text and bound values are reused, so it reopens with the same
    // parameters.
    const QString sql = model->query().lastQuery();
    if (!sql.isEmpty())
        open(model, db, sql, model->query().boundValues());
}

void close(QSqlQueryModel* model)
{
    if (auto* table = qobject_cast<QSqlTableModel*>(model)) {
        const QString name = table->tableName();
        // clear forgets the table name, so the name is set again for the next select.
        table->clear();
        table->setTable(name);
        return;
    }
    model->clear();
}

bool isOpen(const QSqlQueryModel* model)
{
    return model->query().isActive();
}

} // namespace QueryModels
