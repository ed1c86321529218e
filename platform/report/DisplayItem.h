#pragma once

#include "platform/report/ReportFont.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>

// One positioned primitive of a prepared page, in millimetres from the paper's top-left corner.
// Everything a renderer or an export needs is here; nothing refers back to the template or data.
struct DisplayItem {
    enum class Kind { Text, Line, Rect, Picture, RichText };
    enum Side { Left = 1, Top = 2, Right = 4, Bottom = 8 };

    Kind kind = Kind::Text;
    QRectF rect;                 // the box of text, rectangle, picture and rich text
    QLineF line;                 // a line's two ends

    // Text: the lines as laid out, joined by '\n' (see DisplayList::textOf for page numbers).
    QString text;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    double lineHeight = 0;       // distance between the lines of a text
    double padding = 0;          // left and right inset of a text inside its box
    QColor color = Qt::black;

    QColor fill;                 // invalid: not filled
    int borders = 0;             // Side flags, text boxes
    double penWidth = 0;         // borders, lines and rectangle outlines; 0: none

    QImage image;                // picture, drawn to fit the box keeping its proportions
    QString html;                // rich text, data already escaped

    int lineCount() const { return text.isEmpty() ? 0 : int(text.count(QLatin1Char('\n'))) + 1; }
};
