#pragma once

#include "platform/report/DisplayItem.h"

#include <QList>
#include <QPageLayout>
#include <QSizeF>

// A prepared page: its paper and the primitives drawn on it, in drawing order.
struct DisplayPage {
    QSizeF size;   // millimetres, as the paper lies (landscape is wider than high)
    QList<DisplayItem> items;

    QPageLayout::Orientation orientation() const
    {
        return size.width() > size.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    }
    // The paper for a printer or PDF page, with no margins of its own: items carry their own.
    QPageLayout pageLayout() const;
};
