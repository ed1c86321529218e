/*
 * Builds a grid of text cells from a display list. A first pass over every page collects the
 * distinct left edges of non-empty text items and sorts them into shared columns. A second pass,
 * page by page, groups the texts into rows by their top edge. Texts that land in the same row and
 * column are joined with a space, and rows are appended page by page, top to bottom.
 */
#include "platform/report/TextGrid.h"

#include "platform/report/DisplayList.h"

#include <QMap>

#include <algorithm>
#include <cmath>

namespace {

// Positions closer than this are taken as the same row or column.
constexpr double RowTolerance = 1.0;
constexpr double ColumnTolerance = 1.5;

// Returns the index of the first stop within tolerance of value, or else appends value as a new
// stop, so the first position seen becomes the reference. With tolerance 1.5 and a stop at 20.0, a
// left of 21.2 maps to that stop, but 21.6 starts a new one.
int snap(QList<double>& stops, double value, double tolerance)
{
    for (int i = 0; i < stops.size(); ++i)
        if (std::abs(stops[i] - value) <= tolerance)
            return i;
    stops.append(value);
    return int(stops.size()) - 1;
}

} // namespace

TextGrid::TextGrid(const DisplayList& list)
{
    // Columns first, over the whole report, so that every page shares them.
    QList<double> lefts;
    for (const DisplayPage& page : list.pages)
        for (const DisplayItem& item : page.items)
            if (item.kind == DisplayItem::Kind::Text && !item.text.isEmpty())
                snap(lefts, item.rect.left(), ColumnTolerance);
    std::sort(lefts.begin(), lefts.end());
    columnLefts = lefts;
    for (int i = 0; i < lefts.size(); ++i) {
        // The last column has no next edge to end at, so it is given 30 millimetres.
        double right = i + 1 < lefts.size() ? lefts[i + 1] : lefts[i] + 30;
        columnWidths.append(right - lefts[i]);
    }

    for (int p = 0; p < list.pages.size(); ++p) {
        QList<double> tops;
        QMap<int, QMap<int, QString>> cells;   // row stop index -> column -> text
        for (const DisplayItem& item : list.pages[p].items) {
            if (item.kind != DisplayItem::Kind::Text || item.text.isEmpty())
                continue;
            const int row = snap(tops, item.rect.top(), RowTolerance);
            // Snapping against the sorted lefts keeps column indices in step with columnLefts. The
            // first pass left a stop near every such left, so no column is appended here.
            const int column = snap(lefts, item.rect.left(), ColumnTolerance);
            QString& cell = cells[row][column];
            const QString text = list.textOf(item);
            cell = cell.isEmpty() ? text : cell + QLatin1Char(' ') + text;
        }
        // Row stops are kept in order of first appearance, so their indices are sorted by top to
        // emit the rows from top to bottom.
        QList<int> order(tops.size());
        for (int i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [&](int a, int b) { return tops[a] < tops[b]; });
        for (int r : order) {
            Row row{p, QList<QString>(columnLefts.size())};
            const auto& byColumn = cells[r];
            for (auto it = byColumn.cbegin(); it != byColumn.cend(); ++it)
                row.cells[it.key()] = it.value();
            rows.append(row);
        }
    }
}
