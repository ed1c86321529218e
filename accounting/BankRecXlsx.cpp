/*
 * Exports a BankRecSheet to an .xlsx workbook with libxlsxwriter. A cell is written according to
 * what it holds: a formula with its cached computed value, money as a number, a date as a date,
 * any other value as text, and an empty editable cell as a formatted blank. Formats are shared for
 * each combination of kind, alignment and number type. The workbook is first written to path plus
 * ".part" and moved to path only after it closes without error. A failed export removes the
 * partial file and raises BankRecError.
 */
#include "accounting/BankRecXlsx.h"

#include "accounting/BankRecError.h"
#include "accounting/BankRecSheet.h"

#include <QFile>
#include <QHash>
#include <QString>

#include <xlsxwriter.h>

#include <cstdio>

namespace {

// Money leaves exact arithmetic only here, as the spreadsheet's own number.
double spreadsheetNumber(Money m) { return double(m.count()) / double(Money::Scale); }

// Packs the 8-bit channels as 0xRRGGBB.
lxw_color_t rgb(const QColor& c) { return lxw_color_t((c.red() << 16) | (c.green() << 8) | c.blue()); }

class Formats {
public:
    explicit Formats(lxw_workbook* workbook) : m_workbook(workbook) {}

    lxw_format* get(const BankRecCell& cell, bool money, bool date)
    {
        // Packs kind in the low bits, alignment from bit 4, the money flag at bit 12 and the date
        // flag at bit 13. Equal combinations then reuse one format instead of adding a new one per
        // cell.
        const int key = int(cell.kind) | (int(cell.alignment) << 4) | (money ? 1 << 12 : 0) | (date ? 1 << 13 : 0);
        if (lxw_format* f = m_cache.value(key))
            return f;
        lxw_format* f = workbook_add_format(m_workbook);
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        // Only right and horizontal-centre alignments are recognised; every other alignment is
        // written as left.
        format_set_align(f, cell.alignment == Qt::AlignRight ? LXW_ALIGN_RIGHT
                            : cell.alignment == Qt::AlignHCenter ? LXW_ALIGN_CENTER : LXW_ALIGN_LEFT);
        if (money)
            format_set_num_format(f, "0.00");
        if (date)
            format_set_num_format(f, "dd/mm/yyyy");
        const QColor colour = BankRecCell::colour(cell.kind);
        if (colour.isValid())
            format_set_bg_color(f, rgb(colour));
        m_cache.insert(key, f);
        return f;
    }

private:
    lxw_workbook* m_workbook;
    QHash<int, lxw_format*> m_cache;
};

void check(lxw_error error, const QString& path)
{
    // Turns a libxlsxwriter error code into a BankRecError carrying the library's own message.
    if (error != LXW_NO_ERROR)
        throw BankRecError(QStringLiteral("The spreadsheet %1 could not be written: %2").arg(path, QString::fromUtf8(lxw_strerror(error))));
}

} // namespace

void BankRecXlsx::write(const BankRecSheet& sheet, const QString& path)
{
    const QString part = path + QStringLiteral(".part");
    const QByteArray partName = QFile::encodeName(part);
    lxw_workbook* workbook = workbook_new(partName.constData());
    if (!workbook)
        throw BankRecError(QStringLiteral("The spreadsheet %1 could not be written.").arg(path));
    lxw_worksheet* ws = workbook_add_worksheet(workbook, SheetName);
    Formats formats(workbook);
    // Widths are in character units: column A is 14, B to D are 22, and E to F are 14.
    worksheet_set_column(ws, 0, 0, 14, nullptr);
    worksheet_set_column(ws, 1, 3, 22, nullptr);
    worksheet_set_column(ws, 4, 5, 14, nullptr);

    lxw_error error = LXW_NO_ERROR;
    // Both loops stop at the first write error, so the error reported is the first one that
    // happened.
    for (int row = 1; row <= sheet.rowCount() && error == LXW_NO_ERROR; ++row) {
        for (int column = 1; column < BankRecSheet::ColumnCount && error == LXW_NO_ERROR; ++column) {
            const BankRecCell& cell = sheet.cell(row, column);
            const lxw_row_t r = lxw_row_t(row - 1);
            const lxw_col_t c = lxw_col_t(column - 1);
            const bool money = cell.value.metaType() == QMetaType::fromType<Money>();
            const bool date = cell.value.metaType() == QMetaType::fromType<QDate>();
            // Formula cells always get the money number format, even when their formula failed.
            lxw_format* format = formats.get(cell, money || !cell.formula.isEmpty(), date);
            if (!cell.formula.isEmpty()) {
                const QByteArray formula = cell.formula.toUtf8();
                // The cached result lets the file show values before the spreadsheet recalculates;
                // a failed formula caches 0.
                error = worksheet_write_formula_num(ws, r, c, formula.constData(), format,
                                                    money ? spreadsheetNumber(cell.value.value<Money>()) : 0.0);
            } else if (money) {
                error = worksheet_write_number(ws, r, c, spreadsheetNumber(cell.value.value<Money>()), format);
            } else if (date) {
                const QDate d = cell.value.toDate();
                lxw_datetime when = {d.year(), d.month(), d.day(), 0, 0, 0.0};
                error = worksheet_write_datetime(ws, r, c, &when, format);
            } else if (cell.value.isValid()) {
                const QByteArray text = cell.value.toString().toUtf8();
                error = worksheet_write_string(ws, r, c, text.constData(), format);
            } else if (cell.kind != BankRecCell::Kind::ReadOnly) {
                error = worksheet_write_blank(ws, r, c, format);
            }
        }
    }
    // The workbook is closed even after a write error, so it is released. In that case the write
    // error is the one reported, not the close error.
    const lxw_error closed = workbook_close(workbook);
    if (error != LXW_NO_ERROR || closed != LXW_NO_ERROR) {
        QFile::remove(part);
        check(error != LXW_NO_ERROR ? error : closed, path);
    }
    // Only a workbook that closed cleanly reaches this point, so the target is never replaced by a
    // partial file.
    if (std::rename(partName.constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(part);
        throw BankRecError(QStringLiteral("The spreadsheet %1 could not be replaced.").arg(path));
    }
}
