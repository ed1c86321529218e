#pragma once

#include "platform/report/LaidOutBand.h"

class ExpressionContext;
class TextMeasurer;
struct TemplateBand;
struct TemplateObject;

// Lays out the objects of one band for the current rows: evaluates texts, breaks them into
// lines, lets growing objects grow and moves what lies below them down by as much.
class BandLayout {
public:
    BandLayout(const TextMeasurer& measurer, ExpressionContext& context);

    // The band's own objects (not its children), with x measured from the paper's left edge.
    LaidOutBand layout(const TemplateBand& band, double left);

private:
    struct Placed {
        DisplayItem item;
        double top = 0;
        double bottom = 0;
        double growth = 0;
    };
    bool layoutObject(const TemplateObject& object, Placed& placed);

    const TextMeasurer& m_measurer;
    ExpressionContext& m_context;
};
