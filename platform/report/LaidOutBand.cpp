/*
 * Splits a laid-out band across a page break. settle finds a cut height that crosses no text line
 * and no unbreakable item. splitAt then keeps the items above the cut and moves the rest, shifted
 * up by the cut, into a new band. Items that straddle the cut are split in two. The band itself
 * becomes the part above the cut, with its height set to the cut.
 */
#include "platform/report/LaidOutBand.h"

#include <cmath>

namespace {

// Tolerance in millimetres, so edges that touch the cut after floating-point arithmetic count as
// being on it.
constexpr double Epsilon = 0.001;

bool breakable(const DisplayItem& item)
{
    // Text, rectangles and lines can be cut; pictures and rich text cannot.
    return item.kind == DisplayItem::Kind::Text || item.kind == DisplayItem::Kind::Rect || item.kind == DisplayItem::Kind::Line;
}

double textTop(const DisplayItem& item)
{
    // This follows PagePainter's vertical alignment, so a cut is computed from where each text
    // line is actually drawn.
    const double used = item.lineCount() * item.lineHeight;
    if (item.alignment & Qt::AlignBottom)
        return item.rect.bottom() - used;
    if (item.alignment & Qt::AlignVCenter)
        return item.rect.top() + (item.rect.height() - used) / 2;
    return item.rect.top();
}

// The highest cut at or above `cut` that passes through no line of text and no unbreakable item.
double settle(const QList<DisplayItem>& items, double cut)
{
    // The loop repeats until no item moves the cut, because raising the cut for one item can make
    // it cross another item higher up.
    for (bool moved = true; moved;) {
        moved = false;
        for (const DisplayItem& item : items) {
            const QRectF r = item.kind == DisplayItem::Kind::Line ? QRectF(item.line.p1(), item.line.p2()).normalized() : item.rect;
            // Items wholly above or wholly below the cut, within the tolerance, do not limit it.
            if (r.top() >= cut - Epsilon || r.bottom() <= cut + Epsilon)
                continue;
            double better = cut;
            if (!breakable(item)) {
                better = r.top();
            } else if (item.kind == DisplayItem::Kind::Text && item.lineHeight > 0) {
                const double first = textTop(item);
                // This counts the whole lines that fit above the cut. For example, first=10,
                // lineHeight=5 and cut=22 give floor(2.4)=2, so the cut rises to 20. If all lines
                // fit, the cut only crosses the rectangle below the text and stays. If none fit,
                // it rises to the rectangle's top.
                const double lines = std::floor((cut - first) / item.lineHeight + Epsilon);
                if (lines < item.lineCount())
                    better = lines <= 0 ? r.top() : qMax(r.top(), first + lines * item.lineHeight);
            }
            if (better < cut - Epsilon) {
                cut = better;
                moved = true;
            }
        }
    }
    return cut;
}

} // namespace

void LaidOutBand::moveBy(double dx, double dy)
{
    for (DisplayItem& item : items) {
        item.rect.translate(dx, dy);
        item.line.translate(dx, dy);
    }
}

std::optional<LaidOutBand> LaidOutBand::splitAt(double available, bool force)
{
    double cut = settle(items, available);
    // A cut at or near zero means nothing fits above the first item that cannot be broken.
    if (cut <= Epsilon) {
        if (!force)
            return std::nullopt;
        // Nothing fits above the first unbreakable item: it goes whole, overrunning the page.
        cut = available;
        // The cut is extended to the bottom of every unbreakable item that starts above the
        // available height. settle then finds a valid cut there.
        for (const DisplayItem& item : items)
            if (!breakable(item) && item.rect.top() < available)
                cut = qMax(cut, item.rect.bottom());
        cut = settle(items, cut);
        // If even that gives no height, the cut falls back to the available height.
        if (cut <= Epsilon)
            cut = available;
    }

    LaidOutBand rest;
    rest.allowSplit = allowSplit;
    // The rest's height is never negative, even when a forced cut lies below the band's bottom.
    rest.height = qMax(0.0, height - cut);
    QList<DisplayItem> kept;
    for (DisplayItem& item : items) {
        const QRectF r = item.kind == DisplayItem::Kind::Line ? QRectF(item.line.p1(), item.line.p2()).normalized() : item.rect;
        if (r.bottom() <= cut + Epsilon) {
            kept.append(item);
            continue;
        }
        if (r.top() >= cut - Epsilon) {
            DisplayItem moved = item;
            moved.rect.translate(0, -cut);
            moved.line.translate(0, -cut);
            rest.items.append(moved);
            continue;
        }
        // Straddles the cut: a breakable item is shared between both parts.
        DisplayItem above = item;
        DisplayItem below = item;
        if (item.kind == DisplayItem::Kind::Line) {
            const QLineF l = item.line;
            // A line that straddles the cut cannot be horizontal, so y2 differs from y1. t is the
            // fraction along it where it meets the cut.
            const double t = (cut - l.y1()) / (l.y2() - l.y1());
            const QPointF at = l.pointAt(t);
            above.line = QLineF(l.p1(), at);
            below.line = QLineF(at, l.p2());
            // For a line drawn upwards, p2 is the upper end, so the two halves swap.
            if (l.y1() > l.y2()) {
                above.line = QLineF(at, l.p2());
                below.line = QLineF(l.p1(), at);
            }
            below.line.translate(0, -cut);
        } else {
            above.rect.setBottom(cut);
            below.rect.setTop(cut);
            below.rect.translate(0, -cut);
            if (item.kind == DisplayItem::Kind::Text) {
                const QStringList lines = item.text.split(QLatin1Char('\n'));
                // This keeps the text lines that fit above the cut, counted as in settle, and held
                // to between 0 and the number of lines. For example, 5 lines with 2 fitting leave
                // 2 above and 3 below.
                const int keep = qBound(0, int(std::floor((cut - textTop(item)) / item.lineHeight + Epsilon)), int(lines.size()));
                above.text = lines.mid(0, keep).join(QLatin1Char('\n'));
                below.text = lines.mid(keep).join(QLatin1Char('\n'));
                // Each half is aligned to its top, since each part now starts right where its own
                // text begins.
                above.alignment = (item.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
                below.alignment = above.alignment;
            }
        }
        // A text half with no lines is dropped. Rectangles and lines always appear on both sides
        // of the cut.
        if (item.kind != DisplayItem::Kind::Text || !above.text.isEmpty())
            kept.append(above);
        if (item.kind != DisplayItem::Kind::Text || !below.text.isEmpty())
            rest.items.append(below);
    }
    items = kept;
    height = cut;
    return rest;
}
