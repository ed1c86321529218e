/*
 * Turns a page's millimetre size into a margin-free page layout. QPageSize gets the shorter side
 * as its width, and orientation() turns it back, so 297x210 becomes 210x297 landscape.
 */
#include "platform/report/DisplayPage.h"

#include <QMarginsF>
#include <QPageSize>

QPageLayout DisplayPage::pageLayout() const
{
    const QSizeF portrait(qMin(size.width(), size.height()), qMax(size.width(), size.height()));
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter), orientation(), QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}
