/*
 * Paints a BankRecSheet onto a paged device such as a printer. It first measures each column at a
 * 9-point font and sums the widths. When the sheet is wider than the page inside 15 mm margins, it
 * scales the whole sheet down by one factor. It then draws the rows page by page. Column 0 is
 * never drawn: its width stays zero and every loop starts at column 1.
 */
#include "accounting/BankRecPrint.h"

#include "accounting/BankRecSheet.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {
constexpr double FontPoints = 9;
constexpr double MarginMm = 15;
} // namespace

bool BankRecPrint::paint(const BankRecSheet& sheet, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    QFont font = painter.font();
    font.setPointSizeF(FontPoints);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &device);
    const double padding = metrics.averageCharWidth();
    // Rows get 1.4 times the font height so that text does not touch the cell borders.
    const double rowHeight = metrics.height() * 1.4;

    // Each column as wide as its widest text, as a person widens a spreadsheet column to print it.
    std::array<double, BankRecSheet::ColumnCount> widths{};
    for (int column = 1; column < BankRecSheet::ColumnCount; ++column) {
        // The date-shaped sample sets a minimum width, so even an empty column has room for a
        // dd/MM/yyyy date.
        widths[column] = metrics.horizontalAdvance(QStringLiteral("00/00/0000"));
        for (int row = 1; row <= sheet.rowCount(); ++row)
            widths[column] = std::max(widths[column], metrics.horizontalAdvance(sheet.displayText(row, column)));
        widths[column] += 2 * padding;
    }
    double sheetWidth = 0;
    for (double w : widths)
        sheetWidth += w;

    // Converts millimetres to device units: at 600 dpi, 15 mm gives 15 * 600 / 25.4 ≈ 354.
    const double margin = MarginMm * device.logicalDpiX() / 25.4;
    const QRectF page(margin, margin, device.width() - 2 * margin, device.height() - 2 * margin);
    // Capped at 1, so a narrow sheet is never enlarged. With a page 4000 units wide and a sheet
    // 5000 wide, the scale is 0.8.
    const double scale = std::min(1.0, page.width() / sheetWidth);
    // Rows per page is counted in scaled height. It is at least 1, so the page loop always
    // advances even when one row is taller than the page.
    const int rowsPerPage = std::max(1, int(page.height() / (rowHeight * scale)));

    for (int first = 1; first <= sheet.rowCount(); first += rowsPerPage) {
        // A new page is started only between pages, never before the first one.
        if (first > 1)
            device.newPage();
        // Saving and restoring keeps the translate and scale from piling up from one page to the
        // next.
        painter.save();
        painter.translate(page.topLeft());
        painter.scale(scale, scale);
        const int last = std::min(sheet.rowCount(), first + rowsPerPage - 1);
        for (int row = first; row <= last; ++row) {
            double x = 0;
            const double y = (row - first) * rowHeight;
            for (int column = 1; column < BankRecSheet::ColumnCount; ++column) {
                const QRectF cellRect(x, y, widths[column], rowHeight);
                const BankRecCell& cell = sheet.cell(row, column);
                const QColor colour = BankRecCell::colour(cell.kind);
                // Only kinds with a colour get a fill and a light outline; plain cells are drawn
                // as bare text.
                if (colour.isValid()) {
                    painter.fillRect(cellRect, colour);
                    painter.setPen(Qt::lightGray);
                    painter.drawRect(cellRect);
                }
                painter.setPen(Qt::black);
                painter.drawText(cellRect.adjusted(padding, 0, -padding, 0), cell.alignment | Qt::AlignVCenter,
                                 sheet.displayText(row, column));
                x += widths[column];
            }
        }
        painter.restore();
    }
    return painter.end();
}
