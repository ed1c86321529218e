#pragma once

#include "shell/DashboardCriteria.h"
#include "shell/DashboardRow.h"

#include <QStringList>
#include <QVariantList>

class Query;

// One dashboard's query and its grid columns. The dashboard model asks it for the statement
// parts of a refill and turns each result row into a grid row with it.
class DashboardSource {
public:
    virtual ~DashboardSource() = default;

    // Rows are chosen, counted and ordered by their keys over `from`, whose join order the source
    // fixes so that the count and the order come from indexes; a page's columns are then read
    // for its keys alone over `detailFrom`.
    struct Statement {
        QString columns;         // the SELECT list
        QString from;            // FROM and joins that choose the rows
        QString detailFrom;      // FROM and joins that read a page's columns
        QStringList conditions;  // joined with AND
        QVariantList values;     // bound in the order of the conditions
        QString order;           // the default order
    };

    virtual Statement statement(const DashboardCriteria& criteria) const = 0;
    virtual QStringList headers() const = 0;
    // The column that shows the row's picture; -1 for none.
    virtual int pictureColumn() const = 0;
    // The picture and button columns, which are never sorted.
    virtual QList<int> unsortableColumns() const = 0;
    // The expression a sortable column sorts by; the key expression always breaks ties.
    virtual QString sortExpression(int column) const = 0;
    virtual QString keyExpression() const = 0;
    virtual DashboardRow row(const Query& result) const = 0;
};
