#pragma once

#include <QString>
#include <QVariantList>

class QSqlDatabase;
class QSqlQueryModel;
class QSqlTableModel;

// Opening and closing the long-lived query models, which the program treats as queries that
// are open or closed. Failures raise DbError.
namespace QueryModels {

// Runs the SQL with its values bound to the '?' in order and shows the rows in the model.
void open(QSqlQueryModel* model, QSqlDatabase& db, const QString& sql, const QVariantList& values = {});
// Selects the rows of a table model's table.
void open(QSqlTableModel* model);
// Opens a model that is closed: a table model selects its table; a query model runs the SQL it
// was last given. An open model, or one that was never given SQL, is left alone.
void openIfClosed(QSqlQueryModel* model, QSqlDatabase& db);
// Empties the model and ends its statement; a table model keeps its table for the next open.
void close(QSqlQueryModel* model);
bool isOpen(const QSqlQueryModel* model);

} // namespace QueryModels
