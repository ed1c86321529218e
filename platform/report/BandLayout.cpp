/*
 * Lays out one template band. layoutObject evaluates and measures each visible object and records
 * how much it grew. layout then pushes each object down by the growth of the grown objects wholly
 * above it. The band's height grows by the deepest push plus growth, and every item moves right by
 * the band's left offset. Epsilon absorbs rounding when positions are compared.
 */
#include "platform/report/BandLayout.h"

#include "platform/report/ExpressionContext.h"
#include "platform/report/TemplateBand.h"
#include "platform/report/TextMeasurer.h"

#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

constexpr double Epsilon = 0.001;

QRectF fitted(const QRectF& box, const QSize& image)
{
    // An empty image size leaves the box unchanged. Otherwise the image is scaled to fit inside
    // the box, keeping its proportions, and anchored at the box's top-left corner.
    if (image.isEmpty())
        return box;
    QSizeF size = QSizeF(image).scaled(box.size(), Qt::KeepAspectRatio);
    return QRectF(box.topLeft(), size);
}

} // namespace

BandLayout::BandLayout(const TextMeasurer& measurer, ExpressionContext& context) : m_measurer(measurer), m_context(context) {}

LaidOutBand BandLayout::layout(const TemplateBand& band, double left)
{
    QList<Placed> placed;
    placed.reserve(band.objects.size());
    for (const TemplateObject& object : band.objects) {
        // Hidden objects are neither placed nor counted in the shifting below.
        if (object.visible && !object.visible->isTrue(m_context, object.format))
            continue;
        Placed p;
        p.top = object.rect.top();
        p.bottom = object.rect.bottom();
        // Objects that layoutObject rejects, such as an empty text without border or fill, also
        // take no part in the shifting.
        if (layoutObject(object, p))
            placed.append(std::move(p));
    }

    // What lies wholly below a grown object moves down with it.
    QList<int> order(placed.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorting by top, stably for ties, means every object above i has its final shift before i
    // reads it.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return placed[a].top < placed[b].top; });
    QList<double> shift(placed.size(), 0.0);
    double bandGrowth = 0;
    for (int oi = 0; oi < order.size(); ++oi) {
        const int i = order[oi];
        for (int oj = 0; oj < oi; ++oj) {
            const int g = order[oj];
            // Example: A spans 0 to 10 and grows by 5, so B, starting at 12, is shifted by 5. C at
            // 20 lies below both and takes the larger of 5 and B's shift plus growth. An object
            // that overlaps A's bottom edge is not moved.
            if (placed[g].growth > 0 && placed[g].bottom <= placed[i].top + Epsilon)
                shift[i] = qMax(shift[i], shift[g] + placed[g].growth);
        }
        // The band grows by the largest shift plus growth of any object, which is how far its
        // lowest content was pushed.
        bandGrowth = qMax(bandGrowth, shift[i] + placed[i].growth);
    }

    LaidOutBand out;
    out.allowSplit = band.allowSplit;
    out.height = band.height + bandGrowth;
    out.items.reserve(placed.size());
    for (int i = 0; i < placed.size(); ++i) {
        DisplayItem& item = placed[i].item;
        // Shifts are vertical only; left moves every item horizontally, including a line's two
        // ends.
        item.rect.translate(left, shift[i]);
        item.line.translate(left, shift[i]);
        out.items.append(std::move(item));
    }
    return out;
}

bool BandLayout::layoutObject(const TemplateObject& object, Placed& p)
{
    DisplayItem& item = p.item;
    item.rect = object.rect;
    item.color = object.color;
    item.fill = object.fill;
    item.penWidth = object.penWidth;

    switch (object.kind) {
    case TemplateObject::Kind::Text: {
        item.kind = DisplayItem::Kind::Text;
        item.font = object.font;
        item.alignment = object.alignment;
        item.padding = object.padding;
        item.borders = object.borders;
        if (!item.borders)
            item.penWidth = 0;
        item.lineHeight = m_measurer.lineHeight(object.font);
        const QString text = object.text.evaluate(m_context, object.format);
        QStringList lines = text.isEmpty() ? QStringList()
                                           : m_measurer.lines(text, object.font, qMax(1.0, object.rect.width() - 2 * object.padding),
                                                              object.wordWrap);
        const double needed = lines.size() * item.lineHeight;
        if (object.canGrow && needed > object.rect.height() + Epsilon) {
            p.growth = needed - object.rect.height();
            item.rect.setHeight(needed);
        } else if (!object.canGrow) {
            // Example: height 10 and line height 4 give floor(2.5) = 2 lines. At least one line is
            // kept even when the box is lower than a line.
            const int room = qMax(1, int(std::floor(object.rect.height() / item.lineHeight + Epsilon)));
            if (lines.size() > room)
                lines = lines.mid(0, room);
        }
        item.text = lines.join(QLatin1Char('\n'));
        // A text object with no text is still placed when it has borders or a fill.
        return !item.text.isEmpty() || item.borders || item.fill.isValid();
    }
    case TemplateObject::Kind::RichText: {
        item.kind = DisplayItem::Kind::RichText;
        item.font = object.font;
        item.html = object.text.evaluate(m_context, object.format, true);
        const double needed = m_measurer.richHeight(item.html, object.font, object.rect.width());
        if (object.canGrow && needed > object.rect.height() + Epsilon) {
            p.growth = needed - object.rect.height();
            item.rect.setHeight(needed);
        }
        return !item.html.isEmpty();
    }
    case TemplateObject::Kind::Line:
        item.kind = DisplayItem::Kind::Line;
        item.line = object.line;
        // The line's bounding box gives it a top and bottom, so it shifts like any other object.
        item.rect = QRectF(object.line.p1(), object.line.p2()).normalized();
        return true;
    case TemplateObject::Kind::Rect:
        item.kind = DisplayItem::Kind::Rect;
        return true;
    case TemplateObject::Kind::Picture: {
        item.kind = DisplayItem::Kind::Picture;
        item.image = object.image;
        // When the picture's source is a single expression, its value is read as image data, and
        // null or undecodable data drops the object. Otherwise the template's own image is used.
        if (const Expression* source = object.text.soleExpression()) {
            const QVariant bytes = m_context.value(*source);
            if (bytes.isNull() || !item.image.loadFromData(bytes.toByteArray()))
                return false;   // no picture stored: nothing printed
        }
        item.rect = fitted(object.rect, item.image.size());
        return !item.image.isNull();
    }
    }
    return false;
}
