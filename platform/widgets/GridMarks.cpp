/*
 * Marks a grid cell that failed a check with a light yellow background and sets or removes a
 * cell's tooltip, writing straight into the model's background and tooltip roles.
 */
#include "platform/widgets/GridMarks.h"

#include <QAbstractItemModel>
#include <QBrush>

namespace GridMarks {

void markCell(QAbstractItemModel* model, const QModelIndex& index, bool failed)
{
    // Writing a null value removes the background, so the view's own colour shows again.
    model->setData(index, failed ? QVariant(QBrush(failedCheckColour())) : QVariant(), Qt::BackgroundRole);
}

bool isMarked(const QModelIndex& index)
{
    const QVariant v = index.data(Qt::BackgroundRole);
    // Only the colour is compared, so any cell whose background is that same yellow counts as
    // marked.
    return v.isValid() && v.value<QBrush>().color() == failedCheckColour();
}

void setBalloon(QAbstractItemModel* model, const QModelIndex& index, const QString& text)
{
    model->setData(index, text.isEmpty() ? QVariant() : QVariant(text), Qt::ToolTipRole);
}

} // namespace GridMarks
