#pragma once

#include "platform/report/DisplayItem.h"

#include <QList>

#include <optional>

// A band as laid out for one row: its items with tops measured from the band's top edge.
struct LaidOutBand {
    double height = 0;
    bool allowSplit = false;
    QList<DisplayItem> items;

    // Cuts the band at most `available` millimetres below its top, between lines of text and
    // above pictures and rich text, and returns the part below the cut (tops measured from the
    // cut). A band that cannot be cut above its first unbreakable item keeps that item whole
    // when `force` is set; else nothing is cut and nothing is returned.
    std::optional<LaidOutBand> splitAt(double available, bool force);

    void moveBy(double dx, double dy);
};
