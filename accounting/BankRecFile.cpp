/*
 * Reads and writes the reconciliation sheet as JSON holding a format name, a version, a row count
 * and a list of cells, each with its address and at most one content. read() checks the header,
 * turns each cell object into a BankRecCell through readCell() and places it by address. write()
 * keeps only non-empty cells, turns each into an object through cellObject() and saves through
 * QSaveFile. The Kinds and Alignments tables serve both directions.
 */
#include "accounting/BankRecFile.h"

#include "accounting/BankRecError.h"
#include "accounting/SheetFormula.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

// Dates are stored as year-month-day digits, whatever the user's locale.
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
// read() refuses a row count above this before it builds the sheet.
constexpr int MaxRows = 1000;

// Read-only has no name here, so such cells are written without "kind" and read back as the
// default read-only kind.
const QList<std::pair<QString, BankRecCell::Kind>> Kinds = {
    {QStringLiteral("money"), BankRecCell::Kind::Money},
    {QStringLiteral("date"), BankRecCell::Kind::Date},
    {QStringLiteral("text"), BankRecCell::Kind::Text},
};
// Left is the default and cellObject does not write it, so a cell without "align" reads back
// left-aligned.
const QList<std::pair<QString, Qt::AlignmentFlag>> Alignments = {
    {QStringLiteral("left"), Qt::AlignLeft},
    {QStringLiteral("center"), Qt::AlignHCenter},
    {QStringLiteral("right"), Qt::AlignRight},
};

// Every stored digit, but no more zeros than "%.2f" shows.
QString moneyText(Money m)
{
    // Trailing zeros are chopped while more than two digits follow the point: "12.5000" gives
    // "12.50", and "12.3450" gives "12.345".
    QString s = m.toString4();
    while (s.endsWith(QLatin1Char('0')) && s.indexOf(QLatin1Char('.')) < s.size() - 3)
        s.chop(1);
    return s;
}

// where names the file and cell in messages. Every key must be known, "at" has already been read
// by the caller, and every other key must be a string. kind and align are optional. contents
// counts text, money, date and formula, so a cell with none of them stays empty.
BankRecCell readCell(const QJsonObject& o, const QString& where)
{
    static const QStringList known = {"at", "kind", "align", "text", "money", "date", "formula"};
    BankRecCell cell;
    int contents = 0;
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString key = it.key();
        if (!known.contains(key))
            throw BankRecError(QStringLiteral("%1: unknown entry \"%2\".").arg(where, key));
        if (key == QLatin1String("at"))
            continue;
        if (!it->isString())
            throw BankRecError(QStringLiteral("%1: \"%2\" must be text.").arg(where, key));
        const QString v = it->toString();
        if (key == QLatin1String("kind")) {
            auto k = std::find_if(Kinds.begin(), Kinds.end(), [&](const auto& p) { return p.first == v; });
            if (k == Kinds.end())
                throw BankRecError(QStringLiteral("%1: unknown kind \"%2\".").arg(where, v));
            cell.kind = k->second;
        } else if (key == QLatin1String("align")) {
            auto a = std::find_if(Alignments.begin(), Alignments.end(), [&](const auto& p) { return p.first == v; });
            if (a == Alignments.end())
                throw BankRecError(QStringLiteral("%1: unknown alignment \"%2\".").arg(where, v));
            cell.alignment = a->second;
        } else {
            ++contents;
            if (key == QLatin1String("text")) {
                cell.value = v;
            } else if (key == QLatin1String("money")) {
                const std::optional<Money> m = Money::parse(v);
                if (!m)
                    throw BankRecError(QStringLiteral("%1: \"%2\" is no amount.").arg(where, v));
                cell.value = QVariant::fromValue(*m);
            } else if (key == QLatin1String("date")) {
                const QDate d = QDate::fromString(v, DateFormat);
                if (!d.isValid())
                    throw BankRecError(QStringLiteral("%1: \"%2\" is no date.").arg(where, v));
                cell.value = d;
            } else {
                // A formula is kept as written and leaves the value invalid.
                if (!v.startsWith(QLatin1Char('=')))
                    throw BankRecError(QStringLiteral("%1: a formula starts with \"=\".").arg(where));
                cell.formula = v;
            }
        }
    }
    if (contents > 1)
        throw BankRecError(QStringLiteral("%1: a cell holds one of text, money, date or formula.").arg(where));
    return cell;
}

// A formula is saved in place of the value, which for such a cell holds only its last result. Any
// other valid value that is neither Money nor QDate is written as text.
QJsonObject cellObject(const BankRecCell& cell, int row, int column)
{
    QJsonObject o;
    o.insert(QStringLiteral("at"), SheetFormula::address(row, column));
    for (const auto& [name, kind] : Kinds)
        if (kind == cell.kind)
            o.insert(QStringLiteral("kind"), name);
    if (cell.alignment != Qt::AlignLeft)
        for (const auto& [name, alignment] : Alignments)
            if (alignment == cell.alignment)
                o.insert(QStringLiteral("align"), name);
    if (!cell.formula.isEmpty())
        o.insert(QStringLiteral("formula"), cell.formula);
    else if (cell.value.metaType() == QMetaType::fromType<Money>())
        o.insert(QStringLiteral("money"), moneyText(cell.value.value<Money>()));
    else if (cell.value.metaType() == QMetaType::fromType<QDate>())
        o.insert(QStringLiteral("date"), cell.value.toDate().toString(DateFormat));
    else if (cell.value.isValid())
        o.insert(QStringLiteral("text"), cell.value.toString());
    return o;
}

} // namespace

// A file that cannot be opened, JSON that does not parse, a wrong format or version, or a row
// count outside 1 to 1000 each raise BankRecError naming the path.
QList<BankRecSheet::Row> BankRecFile::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BankRecError(QStringLiteral("The bank reconciliation %1 cannot be opened: %2").arg(path, file.errorString()));
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!doc.isObject())
        throw BankRecError(QStringLiteral("The bank reconciliation %1 is damaged: %2").arg(path, parseError.errorString()));
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("format")).toString() != QLatin1String(Format))
        throw BankRecError(QStringLiteral("%1 is no bank reconciliation sheet.").arg(path));
    if (root.value(QStringLiteral("version")).toInt() != Version)
        throw BankRecError(QStringLiteral("%1 was written by another version of the program.").arg(path));
    const int rows = root.value(QStringLiteral("rows")).toInt();
    if (rows < 1 || rows > MaxRows)
        throw BankRecError(QStringLiteral("%1: the row count is missing or out of range.").arg(path));

    // Rows no cell mentions stay default, and a missing "cells" entry gives an empty sheet of the
    // stated size.
    QList<BankRecSheet::Row> sheet(rows);
    for (const QJsonValue& value : root.value(QStringLiteral("cells")).toArray()) {
        const QJsonObject o = value.toObject();
        const QString at = o.value(QStringLiteral("at")).toString();
        int row = 0, column = 0;
        // Rows in addresses start at 1, hence row - 1 below. A row past the count or a column past
        // the sheet is refused, and a later cell at the same address replaces an earlier one.
        if (!SheetFormula::parseAddress(at, row, column) || row > rows || column >= BankRecSheet::ColumnCount)
            throw BankRecError(QStringLiteral("%1: \"%2\" is no cell of the sheet.").arg(path, at));
        sheet[row - 1][column] = readCell(o, path + QStringLiteral(", cell ") + at);
    }
    return sheet;
}

void BankRecFile::write(const QString& path, const BankRecSheet& sheet)
{
    QJsonArray cells;
    // Column 0 is never written, only columns 1 onward and only cells that are not empty.
    for (int row = 1; row <= sheet.rowCount(); ++row)
        for (int column = 1; column < BankRecSheet::ColumnCount; ++column)
            if (!sheet.cell(row, column).isEmpty())
                cells.append(cellObject(sheet.cell(row, column), row, column));
    QJsonObject root;
    root.insert(QStringLiteral("format"), QLatin1String(Format));
    root.insert(QStringLiteral("version"), Version);
    root.insert(QStringLiteral("rows"), sheet.rowCount());
    root.insert(QStringLiteral("cells"), cells);

    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old sheet file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw BankRecError(QStringLiteral("The bank reconciliation %1 cannot be written: %2").arg(path, file.errorString()));
    file.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    if (!file.commit())
        throw BankRecError(QStringLiteral("The bank reconciliation %1 cannot be written: %2").arg(path, file.errorString()));
}
