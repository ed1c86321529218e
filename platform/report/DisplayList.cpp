/*
 * Turns the prepared report into plain text and answers text searches over it. textOf replaces the
 * total-pages mark with the real page count. find and the text lines of dump both go through
 * textOf, so they see the numbers a reader sees. dump writes one line per page and per item. The
 * small formatters above it keep each line stable: positions are rounded to a tenth and written
 * the same way each time, and attributes are added only when they differ from the plain case.
 */
#include "platform/report/DisplayList.h"

#include <QStringList>

namespace {

QString mm(double v)
{
    QString s = QString::number(v, 'f', 1);
    // Rounding a small negative value gives "-0.0". It is written as "0.0" so that two dumps
    // cannot differ by the sign alone.
    return s == QLatin1String("-0.0") ? QStringLiteral("0.0") : s;
}

QString box(const QRectF& r)
{
    // Left,top then width x height. For example, a 20x5 box at (10, 12.4) gives "10.0,12.4
    // 20.0x5.0".
    return QStringLiteral("%1,%2 %3x%4").arg(mm(r.left()), mm(r.top()), mm(r.width()), mm(r.height()));
}

QString quoted(QString text)
{
    // Backslashes are doubled first. If they were doubled after the quote and newline escapes, the
    // backslashes those escapes add would be doubled too.
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('"'), QLatin1String("\\\""));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString alignmentName(Qt::Alignment a)
{
    // Right wins over centre, and anything else reads as left. Likewise bottom wins over middle,
    // which wins over top. So AlignRight|AlignVCenter gives "right/middle".
    const QString h = a & Qt::AlignRight ? QStringLiteral("right") : a & Qt::AlignHCenter ? QStringLiteral("center") : QStringLiteral("left");
    const QString v = a & Qt::AlignBottom ? QStringLiteral("bottom") : a & Qt::AlignVCenter ? QStringLiteral("middle") : QStringLiteral("top");
    return h + QLatin1Char('/') + v;
}

QString sides(int borders)
{
    // Sides come out in the fixed order L, T, R, B. The result is empty when no border bit is set.
    QString out;
    if (borders & DisplayItem::Left) out += QLatin1Char('L');
    if (borders & DisplayItem::Top) out += QLatin1Char('T');
    if (borders & DisplayItem::Right) out += QLatin1Char('R');
    if (borders & DisplayItem::Bottom) out += QLatin1Char('B');
    return out;
}

QString extras(const DisplayItem& item)
{
    QString out;
    if (item.fill.isValid())
        out += QStringLiteral(" fill=") + item.fill.name();
    if (item.borders)
        out += QStringLiteral(" border=") + sides(item.borders) + QLatin1Char('/') + mm(item.penWidth);
    // The colour is written only for text, and only when it is not black, so the common case adds
    // nothing to the line.
    if (item.kind == DisplayItem::Kind::Text && item.color != QColor(Qt::black))
        out += QStringLiteral(" color=") + item.color.name();
    return out;
}

} // namespace

QString DisplayList::textOf(const DisplayItem& item) const
{
    // Every mark is replaced. For example, "Page 3 of <mark>" in a 12-page list reads "Page 3 of
    // 12".
    if (!item.text.contains(TotalPagesMark))
        return item.text;
    QString text = item.text;
    return text.replace(TotalPagesMark, QString::number(pageCount()));
}

QList<DisplayList::Hit> DisplayList::find(const QString& words) const
{
    QList<Hit> hits;
    // QString::contains is true for an empty needle. Without this return, an empty search would
    // hit every text item.
    if (words.isEmpty())
        return hits;
    for (int p = 0; p < pages.size(); ++p) {
        const auto& items = pages[p].items;
        for (int i = 0; i < items.size(); ++i) {
            const DisplayItem& item = items[i];
            // Only plain text items are searched, and through textOf, so the total page count can
            // be found. The item index in Hit is the position in the page's items list, the same
            // index PagePainter takes as its highlight.
            if (item.kind == DisplayItem::Kind::Text && textOf(item).contains(words, Qt::CaseInsensitive))
                hits.append({p, i});
        }
    }
    return hits;
}

QString DisplayList::dump() const
{
    QStringList lines;
    for (int p = 0; p < pages.size(); ++p) {
        const DisplayPage& page = pages[p];
        // Pages are numbered from 1 here, while Hit uses indexes counted from 0.
        lines << QStringLiteral("page %1 %2x%3").arg(p + 1).arg(mm(page.size.width()), mm(page.size.height()));
        for (const DisplayItem& item : page.items) {
            switch (item.kind) {
            case DisplayItem::Kind::Text:
                lines << QStringLiteral("  text %1 [%2] %3%4 %5")
                             .arg(box(item.rect), item.font.describe(), alignmentName(item.alignment), extras(item),
                                  quoted(textOf(item)));
                break;
            case DisplayItem::Kind::RichText:
                lines << QStringLiteral("  rich %1%2 %3").arg(box(item.rect), extras(item), quoted(item.html));
                break;
            case DisplayItem::Kind::Line:
                lines << QStringLiteral("  line %1,%2 %3,%4 width %5")
                             .arg(mm(item.line.x1()), mm(item.line.y1()), mm(item.line.x2()), mm(item.line.y2()), mm(item.penWidth));
                break;
            case DisplayItem::Kind::Rect:
                lines << QStringLiteral("  rect %1 width %2%3").arg(box(item.rect), mm(item.penWidth), extras(item));
                break;
            case DisplayItem::Kind::Picture:
                // The picture's size is given in image pixels, not millimetres.
                lines << QStringLiteral("  picture %1 image %2x%3")
                             .arg(box(item.rect)).arg(item.image.width()).arg(item.image.height());
                break;
            }
        }
    }
    // The trailing newline makes the dump end with one, like the checked-in files it is compared
    // with.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
