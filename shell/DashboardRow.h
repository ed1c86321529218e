#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

// One row of a dashboard grid as the grid shows it: typed cells (text, QDate, Money), the
// picture of its picture column, the row's text colour and strike-out, and its balloon.
struct DashboardRow {
    QList<QVariant> cells;
    int picture = -1;
    QColor colour;               // invalid for the grid's own colour
    bool struckOut = false;
    QString balloonTitle;
    QString balloonText;

    QString text(int column) const { return cells.value(column).toString(); }
};
