/*
 * Turns the display list into RTF text. Each item becomes a frame placed absolutely on its page,
 * measured in twips from the paper's corner. Texts carry their alignment, borders, exact line
 * spacing and font size, and pictures are embedded as hex PNG. Pages are separated by page breaks,
 * and the paper size comes from the first page with zero margins, because every frame carries its
 * own position. write stores the text through QSaveFile, so an existing file is replaced only when
 * all of it was written.
 */
#include "platform/report/RtfExport.h"

#include "platform/report/DisplayList.h"
#include "platform/report/ReportError.h"

#include <QBuffer>
#include <QSaveFile>
#include <QTextDocumentFragment>

#include <cmath>

namespace RtfExport {
namespace {

int twips(double mm)
{
    // A twip is 1/1440 inch, so 10 mm gives 10 × 1440 / 25.4 ≈ 566.9, rounded to 567, and 210 mm
    // gives 8268.
    return int(std::lround(mm * 1440.0 / 25.4));
}

QString escaped(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\line ");
        else if (u < 128)
            out += c;
        else
            out += QStringLiteral("\\u%1?").arg(qint16(u));
    }
    return out;
}

QString frame(const QRectF& r)
{
    // The minus sign on \absh asks for exactly that height; width and height are kept at one twip
    // or more.
    return QStringLiteral("\\pard\\plain\\pvpg\\phpg\\posx%1\\posy%2\\absw%3\\absh-%4\\nowrap")
        .arg(twips(r.left())).arg(twips(r.top())).arg(qMax(1, twips(r.width()))).arg(qMax(1, twips(r.height())));
}

QString side(const char* which, double width)
{
    // The pen width is bounded to 1 to 75 twips; a 0.2 mm pen gives 11 twips.
    return QStringLiteral("\\brdr%1\\brdrs\\brdrw%2").arg(QLatin1String(which)).arg(qBound(1, twips(width), 75));
}

QString textItem(const DisplayList& list, const DisplayItem& item)
{
    QString out = frame(item.rect);
    // Right alignment is checked before centring, and anything else is written left-aligned.
    out += item.alignment & Qt::AlignRight ? QStringLiteral("\\qr") : item.alignment & Qt::AlignHCenter ? QStringLiteral("\\qc") : QStringLiteral("\\ql");
    if (item.borders & DisplayItem::Top) out += side("t", item.penWidth);
    if (item.borders & DisplayItem::Bottom) out += side("b", item.penWidth);
    if (item.borders & DisplayItem::Left) out += side("l", item.penWidth);
    if (item.borders & DisplayItem::Right) out += side("r", item.penWidth);
    // The minus sign on \sl together with \slmult0 fixes the spacing at the item's line height.
    // \fs counts half-points, so a 9.5 pt font gives 19.
    out += QStringLiteral("\\sl-%1\\slmult0\\f0\\fs%2").arg(twips(item.lineHeight)).arg(int(std::lround(item.font.size * 2)));
    if (item.font.bold) out += QStringLiteral("\\b");
    if (item.font.italic) out += QStringLiteral("\\i");
    if (item.font.underline) out += QStringLiteral("\\ul");
    return out + QLatin1Char(' ') + escaped(list.textOf(item)) + QStringLiteral("\\par\n");
}

QString pictureItem(const DisplayItem& item)
{
    // The PNG bytes go in as hex. picw and pich give the image's pixels, while picwgoal and
    // pichgoal give the frame's size in twips, so the picture is scaled to its rectangle.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    item.image.save(&buffer, "PNG");
    return frame(item.rect)
        + QStringLiteral("{\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4 %5}\\par\n")
              .arg(item.image.width()).arg(item.image.height())
              .arg(twips(item.rect.width())).arg(twips(item.rect.height()))
              .arg(QString::fromLatin1(png.toHex()));
}

// Lines and rectangles become empty frames with borders.
QString ruleItem(const DisplayItem& item)
{
    if (item.kind == DisplayItem::Kind::Rect)
        return frame(item.rect) + side("t", item.penWidth) + side("b", item.penWidth) + side("l", item.penWidth)
            + side("r", item.penWidth) + QStringLiteral("\\fs2 \\par\n");
    // A line is drawn as the top border of its bounding box when it is more wide than tall, and as
    // the left border otherwise. A horizontal line's box has zero height, which frame raises to
    // one twip.
    const QLineF& l = item.line;
    const bool horizontal = std::abs(l.dy()) < std::abs(l.dx());
    const QRectF box = QRectF(l.p1(), l.p2()).normalized();
    return frame(box) + side(horizontal ? "t" : "l", item.penWidth) + QStringLiteral("\\fs2 \\par\n");
}

} // namespace

QString rtf(const DisplayList& list)
{
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\n"
                                 "{\\info{\\author Quorvalen}{\\operator Quorvalen}}\n");
    if (!list.isEmpty()) {
        // Paper size and orientation are taken from the first page alone; \landscape is added when
        // that page is wider than it is tall.
        const QSizeF size = list.pages.first().size;
        out += QStringLiteral("\\paperw%1\\paperh%2\\margl0\\margr0\\margt0\\margb0%3\n")
                   .arg(twips(size.width())).arg(twips(size.height()))
                   .arg(size.width() > size.height() ? QStringLiteral("\\landscape") : QString());
    }
    for (int p = 0; p < list.pageCount(); ++p) {
        // Every page after the first begins with a page break.
        if (p > 0)
            out += QStringLiteral("\\pard\\plain\\fs2\\page\n");
        for (const DisplayItem& item : list.pages[p].items) {
            switch (item.kind) {
            case DisplayItem::Kind::Text:
                out += textItem(list, item);
                break;
            case DisplayItem::Kind::RichText: {
                // Rich text keeps its words, not its markup.
                out += frame(item.rect) + QStringLiteral("\\f0\\fs%1 ").arg(int(std::lround(item.font.size * 2)))
                    + escaped(QTextDocumentFragment::fromHtml(item.html).toPlainText()) + QStringLiteral("\\par\n");
                break;
            }
            case DisplayItem::Kind::Line:
            case DisplayItem::Kind::Rect:
                out += ruleItem(item);
                break;
            case DisplayItem::Kind::Picture:
                out += pictureItem(item);
                break;
            }
        }
    }
    return out + QStringLiteral("}\n");
}

void write(const DisplayList& list, const QString& fileName)
{
    QSaveFile file(fileName);
    // QSaveFile leaves the target untouched when opening, writing or committing fails, and the
    // failure is raised as ReportError.
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf(list).toLatin1()) < 0 || !file.commit())
        throw ReportError(QStringLiteral("The file %1 could not be written.").arg(fileName));
}

} // namespace RtfExport
