/*
 * Turns a DisplayList into a one-sheet .xlsx workbook through libxlsxwriter. TextGrid lays the
 * report's texts out as rows of cells, gives each column a width and each row a page number. Every
 * non-empty cell is written as a string, and a change of page number between two rows becomes a
 * horizontal page break. The file is only written at workbook_close, so a failure there raises
 * ReportError just as a failure to create the workbook does.
 */
#include "platform/report/XlsxExport.h"

#include "platform/report/ReportError.h"
#include "platform/report/TextGrid.h"

#include <xlsxwriter.h>

#include <vector>

namespace XlsxExport {

void write(const DisplayList& list, const QString& fileName)
{
    const TextGrid grid(list);
    const QByteArray path = fileName.toUtf8();
    lxw_workbook* workbook = workbook_new(path.constData());
    if (!workbook)
        throw ReportError(QStringLiteral("The file %1 could not be written.").arg(fileName));

    QByteArray author("Quorvalen");
    lxw_doc_properties properties{};
    properties.author = author.data();
    workbook_set_properties(workbook, &properties);

    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Report");
    lxw_format* wrap = workbook_add_format(workbook);
    format_set_text_wrap(wrap);
    format_set_align(wrap, LXW_ALIGN_VERTICAL_TOP);

    // Excel's column width unit is roughly one character of its default font, about 2 mm.
    for (int c = 0; c < grid.columnWidths.size(); ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), qMax(2.0, grid.columnWidths[c] / 2.0), nullptr);

    std::vector<lxw_row_t> breaks;
    int previousPage = 0;
    for (int r = 0; r < grid.rows.size(); ++r) {
        const TextGrid::Row& row = grid.rows[r];
        // The first row never starts a break, even when its page number is not 0.
        if (row.page != previousPage && r > 0)
            breaks.push_back(lxw_row_t(r));
        previousPage = row.page;
        for (int c = 0; c < row.cells.size(); ++c) {
            if (row.cells[c].isEmpty())
                continue;
            // The UTF-8 bytes stay alive in this local until the write call has returned.
            const QByteArray text = row.cells[c].toUtf8();
            // Only cells holding a line break get the wrapping, top-aligned format, so their lines
            // show one under another.
            worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), text.constData(),
                                   row.cells[c].contains(QLatin1Char('\n')) ? wrap : nullptr);
        }
    }
    // Breaks are set only when there are some and fewer than 1023 of them; with more, the sheet
    // gets none at all.
    if (!breaks.empty() && breaks.size() < 1023) {
        // The library reads the break list up to a terminating zero, which row 0 can never be
        // confused with because breaks start after the first row.
        breaks.push_back(0);
        worksheet_set_h_pagebreaks(sheet, breaks.data());
    }
    if (workbook_close(workbook) != LXW_NO_ERROR)
        throw ReportError(QStringLiteral("The file %1 could not be written.").arg(fileName));
}

} // namespace XlsxExport
