/*
 * Writes the prepared report as one HTML document. Each page becomes a relatively positioned
 * block, and each item an absolutely positioned element inside it, placed with the same millimetre
 * coordinates the painter uses. Text is HTML-escaped and pictures are embedded as PNG data URIs.
 * Rich-text items alone are copied in as markup. write sends the whole document through QSaveFile,
 * so an existing file is replaced only when the full output was written.
 */
#include "platform/report/HtmlExport.h"

#include "platform/report/DisplayList.h"
#include "platform/report/ReportError.h"

#include <QBuffer>
#include <QSaveFile>

namespace HtmlExport {
namespace {

QString mm(double v)
{
    // Two decimals with the unit attached, e.g. 12.5 gives "12.50mm".
    return QString::number(v, 'f', 2) + QStringLiteral("mm");
}

QString place(const QRectF& r)
{
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;").arg(mm(r.left()), mm(r.top()), mm(r.width()), mm(r.height()));
}

QString border(const char* side, double width, const QColor& color)
{
    return QStringLiteral("border-%1:%2 solid %3;").arg(QLatin1String(side), mm(width), color.name());
}

QString textItem(const DisplayList& list, const DisplayItem& item)
{
    QString style = place(item.rect);
    style += QStringLiteral("font-family:'%1';font-size:%2pt;").arg(item.font.family).arg(item.font.size);
    if (item.font.bold) style += QStringLiteral("font-weight:bold;");
    if (item.font.italic) style += QStringLiteral("font-style:italic;");
    if (item.font.underline) style += QStringLiteral("text-decoration:underline;");
    // The padding applies left and right only. border-box keeps the padding and borders inside the
    // item's width, as on paper. The line height equals lineHeight, so each text line takes the
    // same band as in the painted page.
    style += QStringLiteral("line-height:%1;padding:0 %2;box-sizing:border-box;color:%3;")
                 .arg(mm(item.lineHeight), mm(item.padding), item.color.name());
    style += item.alignment & Qt::AlignRight ? QStringLiteral("text-align:right;")
             : item.alignment & Qt::AlignHCenter ? QStringLiteral("text-align:center;") : QString();
    if (item.fill.isValid())
        style += QStringLiteral("background:%1;").arg(item.fill.name());
    // Borders use the text colour and the item's pen width.
    if (item.borders & DisplayItem::Left) style += border("left", item.penWidth, item.color);
    if (item.borders & DisplayItem::Top) style += border("top", item.penWidth, item.color);
    if (item.borders & DisplayItem::Right) style += border("right", item.penWidth, item.color);
    if (item.borders & DisplayItem::Bottom) style += border("bottom", item.penWidth, item.color);
    QString text = list.textOf(item).toHtmlEscaped();
    // Newlines become <br> after escaping, so these tags are not escaped themselves.
    text.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return QStringLiteral("<div style=\"%1\">%2</div>").arg(style, text);
}

QString pictureItem(const DisplayItem& item)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The image is encoded as PNG in memory and embedded as base64, so the HTML needs no side
    // files.
    item.image.save(&buffer, "PNG");
    return QStringLiteral("<img style=\"%1\" src=\"data:image/png;base64,%2\" alt=\"\">")
        .arg(place(item.rect), QString::fromLatin1(png.toBase64()));
}

QString lineItem(const DisplayItem& item)
{
    const QLineF& l = item.line;
    // A line with equal y values is drawn as a zero-height block with a top border. For example,
    // (50,10) to (20,10) gives left 20.00mm, top 10.00mm, width 30.00mm.
    if (qFuzzyCompare(l.y1(), l.y2()))
        return QStringLiteral("<div style=\"left:%1;top:%2;width:%3;height:0;%4\"></div>")
            .arg(mm(qMin(l.x1(), l.x2())), mm(l.y1()), mm(qAbs(l.dx())), border("top", item.penWidth, item.color));
    // Any other line becomes a zero-width block with a left border at x1, from the upper y down
    // the vertical distance.
    return QStringLiteral("<div style=\"left:%1;top:%2;width:0;height:%3;%4\"></div>")
        .arg(mm(l.x1()), mm(qMin(l.y1(), l.y2())), mm(qAbs(l.dy())), border("left", item.penWidth, item.color));
}

} // namespace

QString html(const DisplayList& list)
{
    // Items are placed absolutely, so their coordinates are measured from their page's top-left
    // corner. white-space:pre keeps spaces and stops wrapping; rich text below switches back to
    // normal. page-break-after starts each page on a new sheet when the HTML is printed.
    QString out = QStringLiteral(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><meta name=\"generator\" content=\"Quorvalen\">\n"
        "<style>.page{position:relative;overflow:hidden;border:1px solid #999;margin:0 0 8mm 0;page-break-after:always}"
        ".page>*{position:absolute;margin:0;white-space:pre}</style></head><body>\n");
    for (const DisplayPage& page : list.pages) {
        out += QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n").arg(mm(page.size.width()), mm(page.size.height()));
        for (const DisplayItem& item : page.items) {
            switch (item.kind) {
            case DisplayItem::Kind::Text:
                out += textItem(list, item);
                break;
            case DisplayItem::Kind::RichText:
                // The item's html is inserted unescaped, and it is allowed to wrap within its box.
                out += QStringLiteral("<div style=\"%1white-space:normal\">%2</div>").arg(place(item.rect), item.html);
                break;
            case DisplayItem::Kind::Line:
                out += lineItem(item);
                break;
            case DisplayItem::Kind::Rect:
                // The border is drawn inside the box because of border-box, and the background
                // appears only when the item has a fill.
                out += QStringLiteral("<div style=\"%1box-sizing:border-box;border:%2 solid %3;%4\"></div>")
                           .arg(place(item.rect), mm(item.penWidth), item.color.name(),
                                item.fill.isValid() ? QStringLiteral("background:%1;").arg(item.fill.name()) : QString());
                break;
            case DisplayItem::Kind::Picture:
                out += pictureItem(item);
                break;
            }
            out += QLatin1Char('\n');
        }
        out += QStringLiteral("</div>\n");
    }
    out += QStringLiteral("</body></html>\n");
    return out;
}

void write(const DisplayList& list, const QString& fileName)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so any failure
    // leaves an existing file untouched.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(html(list).toUtf8()) < 0 || !file.commit())
        throw ReportError(QStringLiteral("The file %1 could not be written.").arg(fileName));
}

} // namespace HtmlExport
