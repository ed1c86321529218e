#pragma once

#include "platform/report/ReportFont.h"
#include "platform/report/TextTemplate.h"
#include "platform/report/ValueFormat.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QRectF>

#include <optional>

// An object of a band, in millimetres from the band's top-left corner.
struct TemplateObject {
    enum class Kind { Text, RichText, Line, Rect, Picture };

    Kind kind = Kind::Text;
    QRectF rect;
    QLineF line;

    TextTemplate text;          // text; rich text (HTML); picture: an expression giving image bytes
    ValueFormat format;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;
    bool canGrow = false;       // grows downwards to show all its lines, pushing what lies below
    double padding = 0.5;
    QColor color = Qt::black;

    QColor fill;
    int borders = 0;            // DisplayItem::Side flags
    double penWidth = 0.2;

    QImage image;               // picture read from a file beside the template
    std::optional<TextTemplate> visible;   // printed only while this is true
};
