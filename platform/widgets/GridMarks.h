#pragma once

#include <QColor>
#include <QModelIndex>
#include <QString>

class QAbstractItemModel;

// Marks on grid cells: a cell that fails a check is painted light yellow until it passes, and a
// balloon hint shows as the cell's tooltip.
namespace GridMarks {

inline QColor failedCheckColour() { return QColor(255, 255, 128); }

// Paints the cell in the failed-check colour, or back in the grid's own colour.
void markCell(QAbstractItemModel* model, const QModelIndex& index, bool failed);
bool isMarked(const QModelIndex& index);

// An empty text removes the balloon.
void setBalloon(QAbstractItemModel* model, const QModelIndex& index, const QString& text);

} // namespace GridMarks
