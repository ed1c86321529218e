#pragma once

#include <QList>
#include <QString>

class DisplayList;

// The text of a prepared report as rows and columns, for the exports that have no page:
// texts whose tops line up form a row, texts whose left edges line up form a column.
class TextGrid {
public:
    explicit TextGrid(const DisplayList& list);

    struct Row {
        int page;
        QList<QString> cells;   // one per column, empty where nothing stands
    };
    QList<Row> rows;
    QList<double> columnLefts;   // millimetres
    // Width of each column up to the next one's left edge, millimetres.
    QList<double> columnWidths;
};
