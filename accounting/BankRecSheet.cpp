/*
 * Holds the reconciliation sheet as a list of fixed-width rows and keeps its formulas evaluated.
 * Each public change, whether loading, setValue, fill, or adding or deleting a block row, ends in
 * recalculate. Recalculate evaluates every formula cell through SheetFormula and computes the
 * cells it depends on first. The block sizes m_deposits and m_cheques drive every derived row
 * position, so rows are inserted or removed together with a change to the matching counter. Files
 * are read and written through BankRecFile. The working sheet is a copy of the template kept under
 * misc/.
 */
#include "accounting/BankRecSheet.h"

#include "accounting/BankRecError.h"
#include "accounting/BankRecFile.h"
#include "accounting/SheetFormula.h"

#include <QFile>
#include <QHash>

#include <functional>

namespace {

const QString MoneyPattern = QStringLiteral("$#,##0.00;;");

// Cells made here start with whatever value is given (empty by default) and left alignment unless
// told otherwise.
BankRecCell newCell(BankRecCell::Kind kind, const QVariant& value = QVariant(), Qt::AlignmentFlag alignment = Qt::AlignLeft)
{
    BankRecCell cell;
    cell.kind = kind;
    cell.value = value;
    cell.alignment = alignment;
    return cell;
}

// Requires an exact meta-type match: a double, or a string holding a number, does not count as
// money.
bool holdsMoney(const QVariant& v) { return v.metaType() == QMetaType::fromType<Money>(); }

} // namespace

// appDir is joined without adding a separator, so it must already end in one.
QString BankRecSheet::templatePath(const QString& appDir) { return appDir + QStringLiteral("misc/blank_rec.bkr"); }
QString BankRecSheet::workingPath(const QString& appDir) { return appDir + QStringLiteral("misc/current.bkr"); }
QString BankRecSheet::exportPath(const QString& appDir) { return appDir + QStringLiteral("misc/current.xlsx"); }

bool BankRecSheet::resetWorkingFile(const QString& appDir)
{
    const QString working = workingPath(appDir);
    // The old working file is removed first because QFile::copy does not overwrite an existing
    // file.
    QFile::remove(working);
    if (!QFile::copy(templatePath(appDir), working))
        return false;
    // The template may be installed read-only; the working copy is saved on every close.
    return QFile::setPermissions(working, QFile::permissions(working) | QFileDevice::WriteOwner);
}

void BankRecSheet::load(const QString& path)
{
    // A file that fails leaves the sheet as it was.
    BankRecSheet loaded;
    // setRows counts the blocks before the check below, so resultRow reflects this file's block
    // sizes. A file with 1 deposit and 1 cheque row needs at least 1 + 1 + 24 = 26 rows.
    loaded.setRows(BankRecFile::read(path));
    if (loaded.rowCount() < loaded.resultRow())
        throw BankRecError(QStringLiteral("%1 has no result row: it is no bank reconciliation sheet.").arg(path));
    *this = std::move(loaded);
}

void BankRecSheet::save(const QString& path) const
{
    BankRecFile::write(path, *this);
}

void BankRecSheet::setRows(QList<Row> rows)
{
    m_rows = std::move(rows);
    countBlocks();
    recalculate();
}

// Column 0 and any column at or past ColumnCount fall outside the sheet, as do rows outside
// 1..rowCount. Such positions get the shared default cell.
const BankRecCell& BankRecSheet::cell(int row, int column) const
{
    static const BankRecCell outside;
    if (row < 1 || row > rowCount() || column < 1 || column >= ColumnCount)
        return outside;
    return m_rows.at(row - 1).at(column);
}

// Uses the same bounds as cell(), but returns nullptr so that writers can skip positions outside
// the sheet.
BankRecCell* BankRecSheet::cellAt(int row, int column)
{
    if (row < 1 || row > rowCount() || column < 1 || column >= ColumnCount)
        return nullptr;
    return &m_rows[row - 1][column];
}

QString BankRecSheet::displayText(int row, int column) const
{
    const BankRecCell& c = cell(row, column);
    // A failed formula shows as "Error" whatever value it held. Otherwise money, dates and any
    // other value are tried in that order; an empty cell shows an empty string.
    if (c.failed)
        return QStringLiteral("Error");
    if (holdsMoney(c.value))
        return c.value.value<Money>().toString2();
    if (c.value.metaType() == QMetaType::fromType<QDate>())
        return c.value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return c.value.toString();
}

bool BankRecSheet::setValue(int row, int column, const QVariant& value)
{
    BankRecCell* c = cellAt(row, column);
    if (!c || !c->isEditable())
        return false;
    QVariant stored;
    // An invalid QVariant clears the cell. A Text cell given an empty string is also cleared
    // rather than storing "".
    if (value.isValid()) {
        switch (c->kind) {
        case BankRecCell::Kind::Money:
            // A value of the wrong type returns false before anything is stored, so the cell and
            // the totals stay as they were.
            if (!holdsMoney(value))
                return false;
            stored = value;
            break;
        case BankRecCell::Kind::Date:
            if (value.metaType() != QMetaType::fromType<QDate>() || !value.toDate().isValid())
                return false;
            stored = value;
            break;
        case BankRecCell::Kind::Text:
            if (value.metaType() != QMetaType::fromType<QString>())
                return false;
            if (!value.toString().isEmpty())
                stored = value;
            break;
        case BankRecCell::Kind::ReadOnly:
            return false;
        }
    }
    c->value = stored;
    recalculate();
    return true;
}

// Writes without any kind check and without recalculating; fill recalculates once after all its
// writes.
void BankRecSheet::write(int row, int column, const QVariant& value)
{
    if (BankRecCell* c = cellAt(row, column))
        c->value = value;
}

// The derived rows follow the current block sizes. With 3 deposit and 2 cheque rows, the opening
// figures go to row 20, and the period totals to rows 22 and 23.
void BankRecSheet::fill(const BankRecFigures& f, bool afterReset)
{
    const QVariant today = f.today;
    write(1, 1, today);
    write(1, 2, f.agencyCompany);
    write(2, 2, f.agencySite);
    write(3, 2, QStringLiteral("ABN: ") + f.agencyABN);
    write(4, 3, QStringLiteral("BSB: ") + f.trustBSB);
    write(4, 4, QStringLiteral("Acc No: ") + f.trustAccountNo);
    write(6, 3, today);
    // Only after a reset do the first deposit and cheque rows get today's date, so the dates of a
    // kept working sheet are not overwritten.
    if (afterReset) {
        write(FirstDepositRow, 3, today);
        write(firstChequeRow(), 1, today);
    }
    write(openingRow(), 3, f.openingDate);
    write(openingRow(), 4, QVariant::fromValue(f.openingBalance));
    write(depositsTotalRow(), 4, QVariant::fromValue(f.totalDeposits));
    write(paymentsTotalRow(), 4, QVariant::fromValue(f.totalPayments));
    recalculate();
}

bool BankRecSheet::addDeposit(const QDate& today)
{
    // The row is taken before the counter moves: with 3 deposit rows it is row 11, just below the
    // last deposit, and every later row moves down one.
    const int row = depositRowToAdd();
    if (!row)
        return false;
    insertRow(row);
    Row& r = m_rows[row - 1];
    r[3] = newCell(BankRecCell::Kind::Date, today);
    r[4] = newCell(BankRecCell::Kind::Text);
    r[5] = newCell(BankRecCell::Kind::Money, QVariant::fromValue(Money()), Qt::AlignRight);
    ++m_deposits;
    recalculate();
    return true;
}

bool BankRecSheet::deleteDeposit()
{
    const int row = depositRowToDelete();
    if (!row)
        return false;
    // Removes the block's last row: with 3 deposit rows, that is row 10.
    removeRow(row);
    --m_deposits;
    recalculate();
    return true;
}

bool BankRecSheet::addCheque(const QDate& today)
{
    const int row = chequeRowToAdd();
    if (!row)
        return false;
    insertRow(row);
    Row& r = m_rows[row - 1];
    r[1] = newCell(BankRecCell::Kind::Date, today);
    r[2] = newCell(BankRecCell::Kind::Text);
    r[3] = newCell(BankRecCell::Kind::Text);
    r[4] = newCell(BankRecCell::Kind::Money, QVariant::fromValue(Money()), Qt::AlignRight);
    ++m_cheques;
    recalculate();
    return true;
}

bool BankRecSheet::deleteCheque()
{
    const int row = chequeRowToDelete();
    if (!row)
        return false;
    removeRow(row);
    --m_cheques;
    recalculate();
    return true;
}

void BankRecSheet::insertRow(int row)
{
    // Inserting at index row - 1 makes the new, all-default row become sheet row `row`. Every
    // formula in the sheet is then passed through SheetFormula with that row number.
    m_rows.insert(row - 1, Row());
    for (Row& r : m_rows)
        for (BankRecCell& c : r)
            if (!c.formula.isEmpty())
                c.formula = SheetFormula::afterRowInserted(c.formula, row);
}

void BankRecSheet::removeRow(int row)
{
    m_rows.removeAt(row - 1);
    for (Row& r : m_rows)
        for (BankRecCell& c : r)
            if (!c.formula.isEmpty())
                c.formula = SheetFormula::afterRowRemoved(c.formula, row);
}

void BankRecSheet::countBlocks()
{
    // Counts consecutive Money-kind cells down from a block's first row, and reports at least 1
    // even when none is found. Positions past the end give the default cell, which stops the
    // count.
    auto count = [this](int first, int column) {
        int n = 0;
        while (cell(first + n, column).kind == BankRecCell::Kind::Money)
            ++n;
        return std::max(n, 1);
    };
    // Deposits are counted first because firstChequeRow depends on m_deposits.
    m_deposits = count(FirstDepositRow, 5);
    m_cheques = count(firstChequeRow(), 4);
}

std::optional<Money> BankRecSheet::result() const
{
    const BankRecCell& c = cell(resultRow(), ResultColumn);
    if (c.failed)
        return std::nullopt;
    // An empty result cell counts as zero money. A failed formula or a value that is not money
    // gives nothing.
    if (!c.value.isValid())
        return Money();
    if (holdsMoney(c.value))
        return c.value.value<Money>();
    return std::nullopt;
}

bool BankRecSheet::balanced() const
{
    const std::optional<Money> r = result();
    // Needs exact equality with zero; a result that cannot be read is never balanced.
    return r && r->isZero();
}

QString BankRecSheet::resultText() const
{
    const std::optional<Money> r = result();
    return r ? r->format(MoneyPattern) : QStringLiteral("Error");
}

// Evaluates formulas depth-first with memoisation. Done cells are not evaluated again. Busy marks
// the cells on the current chain, so a cycle yields an Error operand instead of endless recursion.
// The key row * 7 + column is unique because column is always below 7.
void BankRecSheet::recalculate()
{
    enum class State { Pending, Busy, Done };
    QHash<int, State> state;
    auto key = [](int row, int column) { return row * ColumnCount + column; };

    m_rows.detach();   // references into the rows are held across the writes below
    std::function<void(int, int)> compute;
    // A formula cell is computed on demand before it is read. Other cells map to Empty, to Number
    // for money, or to Other for text and dates.
    const SheetFormula::Lookup operand = [&](int row, int column) -> SheetFormula::Operand {
        using Type = SheetFormula::Operand::Type;
        const BankRecCell& c = cell(row, column);
        if (!c.formula.isEmpty()) {
            const State s = state.value(key(row, column), State::Pending);
            if (s == State::Busy)
                return {Type::Error, Money()};   // a formula that depends on itself
            if (s == State::Pending)
                compute(row, column);
            return c.failed ? SheetFormula::Operand{Type::Error, Money()} : SheetFormula::Operand{Type::Number, c.value.value<Money>()};
        }
        if (!c.value.isValid())
            return {Type::Empty, Money()};
        if (holdsMoney(c.value))
            return {Type::Number, c.value.value<Money>()};
        return {Type::Other, Money()};
    };
    compute = [&](int row, int column) {
        // The cell is marked Busy before it is evaluated, so nested lookups that reach it again
        // see the cycle.
        state.insert(key(row, column), State::Busy);
        BankRecCell& c = m_rows[row - 1][column];
        const std::optional<Money> value = SheetFormula::evaluate(c.formula, operand);
        c.failed = !value;
        // A failing formula leaves an empty value with failed set. result() and displayText read
        // that pair.
        c.value = value ? QVariant::fromValue(*value) : QVariant();
        state.insert(key(row, column), State::Done);
    };
    // This loop catches every formula that was not already computed as another formula's
    // dependency.
    for (int row = 1; row <= rowCount(); ++row)
        for (int column = 1; column < ColumnCount; ++column)
            if (!m_rows.at(row - 1).at(column).formula.isEmpty() && state.value(key(row, column), State::Pending) == State::Pending)
                compute(row, column);
}
