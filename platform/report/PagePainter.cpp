/*
 * Draws one prepared page on a QPainter for screen, printer, PDF or image. Millimetre coordinates
 * are scaled by the dots per millimetre k, and fonts are scaled against the device's own dpi.
 * Items are drawn in list order, each with its fill first and its content on top. Rich text is
 * laid out by the TextMeasurer and scaled from its units to device dots. The painter's state is
 * saved and restored, so callers get it back unchanged.
 */
#include "platform/report/PagePainter.h"

#include "platform/report/DisplayList.h"
#include "platform/report/TextMeasurer.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPaintDevice>
#include <QTextDocument>

namespace {

QPen penFor(const QColor& color, double widthMm, double dotsPerMm)
{
    QPen pen(color);
    // The width is kept at one device dot or more so that hairlines stay visible. Flat caps make
    // lines end exactly at their endpoints.
    pen.setWidthF(qMax(1.0, widthMm * dotsPerMm));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

QRectF scaled(const QRectF& r, double k)
{
    // Converts millimetres to device dots by scaling position and size alike.
    return QRectF(r.left() * k, r.top() * k, r.width() * k, r.height() * k);
}

void paintBorders(QPainter& painter, const DisplayItem& item, double k)
{
    // Borders need at least one side bit and a positive pen width.
    if (!item.borders || item.penWidth <= 0)
        return;
    const QRectF r = scaled(item.rect, k);
    painter.setPen(penFor(item.color, item.penWidth, k));
    if (item.borders & DisplayItem::Left) painter.drawLine(r.topLeft(), r.bottomLeft());
    if (item.borders & DisplayItem::Top) painter.drawLine(r.topLeft(), r.topRight());
    if (item.borders & DisplayItem::Right) painter.drawLine(r.topRight(), r.bottomRight());
    if (item.borders & DisplayItem::Bottom) painter.drawLine(r.bottomLeft(), r.bottomRight());
}

} // namespace

PagePainter::PagePainter(const TextMeasurer& measurer) : m_measurer(measurer) {}

void PagePainter::paint(QPainter& painter, const DisplayList& list, int pageIndex, double k, int highlight) const
{
    const DisplayPage& page = list.pages.at(pageIndex);
    const double deviceDpi = painter.device()->logicalDpiY();
    // Qt sizes fonts by the device's dots per inch; the page may be drawn larger or smaller.
    const double fontScale = k * 25.4 / deviceDpi;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int i = 0; i < page.items.size(); ++i) {
        const DisplayItem& item = page.items[i];
        const QRectF box = scaled(item.rect, k);
        // The fill comes first, then the highlight over it, then the content on top of both. Lines
        // have no box to fill.
        if (item.fill.isValid() && item.kind != DisplayItem::Kind::Line)
            painter.fillRect(box, item.fill);
        if (i == highlight)
            painter.fillRect(box, QColor(255, 255, 128));

        switch (item.kind) {
        case DisplayItem::Kind::Text: {
            const QString text = list.textOf(item);
            const QStringList lines = text.split(QLatin1Char('\n'));
            double top = item.rect.top();
            // The text top is found from the line count exactly as LaidOutBand's textTop finds it,
            // so split bands draw where they were measured.
            const double used = lines.size() * item.lineHeight;
            if (item.alignment & Qt::AlignBottom)
                top = item.rect.bottom() - used;
            else if (item.alignment & Qt::AlignVCenter)
                top = item.rect.top() + (item.rect.height() - used) / 2;
            painter.setFont(item.font.toQFont(item.font.size * fontScale));
            painter.setPen(item.color);
            // Each line is drawn in its own box one lineHeight high. TextDontClip lets glyphs
            // reach past that box rather than be cut off.
            const int flags = int(item.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
            for (int l = 0; l < lines.size(); ++l) {
                const QRectF lineBox(item.rect.left() + item.padding, top + l * item.lineHeight,
                                     item.rect.width() - 2 * item.padding, item.lineHeight);
                painter.drawText(scaled(lineBox, k), flags, lines[l]);
            }
            paintBorders(painter, item, k);
            break;
        }
        case DisplayItem::Kind::RichText: {
            auto document = m_measurer.richDocument(item.html, item.font, item.rect.width());
            painter.save();
            painter.translate(box.topLeft());
            // The document is measured in TextMeasurer dots. Scaling by k over the dots per
            // millimetre turns those into device dots.
            const double s = k / TextMeasurer::toDots(1.0);
            painter.scale(s, s);
            QAbstractTextDocumentLayout::PaintContext context;
            // The clip keeps the rich text within the item's rectangle, measured in the document's
            // own units.
            context.clip = QRectF(0, 0, TextMeasurer::toDots(item.rect.width()), TextMeasurer::toDots(item.rect.height()));
            document->documentLayout()->draw(&painter, context);
            painter.restore();
            break;
        }
        case DisplayItem::Kind::Line:
            painter.setPen(penFor(item.color, item.penWidth, k));
            painter.drawLine(QLineF(item.line.p1() * k, item.line.p2() * k));
            break;
        case DisplayItem::Kind::Rect:
            // A rectangle's outline is drawn only with a positive pen width. Its fill was already
            // painted above.
            if (item.penWidth > 0) {
                painter.setPen(penFor(item.color, item.penWidth, k));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(box);
            }
            break;
        case DisplayItem::Kind::Picture:
            painter.drawImage(box, item.image);
            break;
        }
    }
    painter.restore();
}
