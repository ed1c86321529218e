/*
 * Tests the bank reconciliation sheet against a copy of the installed blank template. The tests
 * load it, grow and shrink the deposit and cheque blocks, fill in the ledger figures, type values
 * and read back the computed result. They also cover saving and reloading, refusing malformed
 * files, resetting the working file, and writing an xlsx workbook whose XML parts are read back
 * through libzip. QtTest runs init before each test function, so each test starts from an unedited
 * template in a private temporary directory. The helpers loadedTemplate and growTo build most
 * starting sheets.
 */
#include "accounting/BankRecError.h"
#include "accounting/BankRecSheet.h"
#include "accounting/BankRecXlsx.h"
#include "accounting/SheetFormula.h"
#include "tests/support/ProgramFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

namespace {

// A fixed day, so that dates written by fill and by added rows can be compared exactly.
const QDate Today(2024, 5, 31);

// The ledger side of every reconciliation here works out to 1000 + 500 - 200 = 1300, which the
// bank side has to match.
BankRecFigures figures()
{
    BankRecFigures f;
    f.today = Today;
    f.agencyCompany = QStringLiteral("Harbour Property Pty Ltd");
    f.agencySite = QStringLiteral("Harbour Realty");
    f.agencyABN = QStringLiteral("12 345 678 901");
    f.trustBSB = QStringLiteral("062-000");
    f.trustAccountNo = QStringLiteral("12345678");
    f.openingDate = QDate(2024, 4, 30);
    f.openingBalance = Money::fromDollars(1000);
    f.totalDeposits = Money::fromDollars(500);
    f.totalPayments = Money::fromDollars(200);
    return f;
}

// Dereferences the parsed optional without a check, so it must only be given amount text that
// Money::parse accepts.
QVariant money(const char* text) { return QVariant::fromValue(*Money::parse(QString::fromLatin1(text))); }

// Returns the bytes of one archive entry, or an empty array when the archive cannot be opened or
// the entry is absent, so a later contains check fails instead of the test crashing.
QByteArray zipEntry(const QString& archive, const char* name)
{
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return QByteArray();
    QByteArray bytes;
    zip_stat_t stat;
    if (zip_stat(zip, name, 0, &stat) == 0) {
        if (zip_file_t* file = zip_fopen(zip, name, 0)) {
            // Sizes the buffer from the entry's stat record, then trims it to the count zip_fread
            // actually reports.
            bytes.resize(qsizetype(stat.size));
            bytes.resize(qsizetype(zip_fread(file, bytes.data(), stat.size)));
            zip_fclose(file);
        }
    }
    // The entry handle is closed before the archive that owns it.
    zip_close(zip);
    return bytes;
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows that QFETCH reads in the
// slot of the same name.
class tst_BankRecSheet : public QObject {
    Q_OBJECT
private slots:
    void init();
    void layout_data();
    void layout();
    void limits_data();
    void limits();
    void reconciles();
    void balancedOnlyAtExactlyZero();
    void deletingARowShrinksItsTotal();
    void failedResult();
    void typedValues_data();
    void typedValues();
    void saveAndReload();
    void badFiles_data();
    void badFiles();
    void reset();
    void spreadsheet();

private:
    BankRecSheet loadedTemplate();
    void growTo(BankRecSheet& sheet, int deposits, int cheques);

    // Removed with its contents when the test object is destroyed, so nothing written by the tests
    // outlives the run.
    QTemporaryDir m_program;
    QString m_appDir;
};

// Both files are removed before the copy, so a template edited by failedResult or deleted by reset
// cannot leak into the next test.
void tst_BankRecSheet::init()
{
    m_appDir = m_program.path() + QLatin1Char('/');
    QFile::remove(BankRecSheet::templatePath(m_appDir));
    QFile::remove(BankRecSheet::workingPath(m_appDir));
    QVERIFY(copyProgramFile(m_appDir, QStringLiteral("misc/blank_rec.bkr")));
}

// Errors from load are not caught here, so a template that does not load ends the calling test
// with an exception.
BankRecSheet tst_BankRecSheet::loadedTemplate()
{
    BankRecSheet sheet;
    sheet.load(BankRecSheet::templatePath(m_appDir));
    return sheet;
}

// Only ever adds rows, up to the given counts. A QVERIFY failure inside this helper returns from
// the helper alone, although QtTest still records it.
void tst_BankRecSheet::growTo(BankRecSheet& sheet, int deposits, int cheques)
{
    while (sheet.depositRows() < deposits)
        QVERIFY(sheet.addDeposit(Today));
    while (sheet.chequeRows() < cheques)
        QVERIFY(sheet.addCheque(Today));
}

// The template has deposits from row 8, its one cheque at row 12, the opening balance at 17 and
// the result at 26. Each added deposit moves all three down by one; each added cheque moves the
// opening and result rows. So 3 deposits and 2 cheques give 12+2 = 14, 17+2+1 = 20 and 26+3 = 29,
// and both blocks full give 31, 55 and 64.
void tst_BankRecSheet::layout_data()
{
    QTest::addColumn<int>("deposits");
    QTest::addColumn<int>("cheques");
    QTest::addColumn<int>("firstCheque");
    QTest::addColumn<int>("opening");
    QTest::addColumn<int>("result");
    QTest::newRow("template") << 1 << 1 << 12 << 17 << 26;
    QTest::newRow("three deposits, two cheques") << 3 << 2 << 14 << 20 << 29;
    QTest::newRow("full deposits") << 20 << 1 << 31 << 36 << 45;
    QTest::newRow("full cheques") << 1 << 20 << 12 << 36 << 45;
    QTest::newRow("both full") << 20 << 20 << 31 << 55 << 64;
}

// Grown rows keep their kinds, a saved and reloaded sheet counts its blocks again, and the
// program's cells land where the month end reads them.
void tst_BankRecSheet::layout()
{
    QFETCH(int, deposits);
    QFETCH(int, cheques);
    QFETCH(int, firstCheque);
    QFETCH(int, opening);
    QFETCH(int, result);
    BankRecSheet grown = loadedTemplate();
    // A freshly loaded template holds exactly one row in each block.
    QCOMPARE(grown.depositRows(), 1);
    QCOMPARE(grown.chequeRows(), 1);
    growTo(grown, deposits, cheques);
    // The counts checked below come from a second sheet loaded from this file, so they must be
    // recovered from the saved cells alone.
    grown.save(BankRecSheet::workingPath(m_appDir));

    BankRecSheet sheet;
    sheet.load(BankRecSheet::workingPath(m_appDir));
    QCOMPARE(sheet.depositRows(), deposits);
    QCOMPARE(sheet.chequeRows(), cheques);
    QCOMPARE(sheet.firstChequeRow(), firstCheque);
    QCOMPARE(sheet.openingRow(), opening);
    QCOMPARE(sheet.depositsTotalRow(), opening + 2);
    QCOMPARE(sheet.paymentsTotalRow(), opening + 3);
    QCOMPARE(sheet.resultRow(), result);
    QCOMPARE(sheet.rowCount(), result);
    // Deposit rows use columns C to E, with the amount right aligned; cheque rows use columns A to
    // D.
    for (int row = 8; row < 8 + deposits; ++row) {
        QCOMPARE(sheet.cell(row, 3).kind, BankRecCell::Kind::Date);
        QCOMPARE(sheet.cell(row, 4).kind, BankRecCell::Kind::Text);
        QCOMPARE(sheet.cell(row, 5).kind, BankRecCell::Kind::Money);
        QCOMPARE(sheet.cell(row, 5).alignment, Qt::AlignRight);
    }
    for (int row = firstCheque; row < firstCheque + cheques; ++row) {
        QCOMPARE(sheet.cell(row, 1).kind, BankRecCell::Kind::Date);
        QCOMPARE(sheet.cell(row, 2).kind, BankRecCell::Kind::Text);
        QCOMPARE(sheet.cell(row, 3).kind, BankRecCell::Kind::Text);
        QCOMPARE(sheet.cell(row, 4).kind, BankRecCell::Kind::Money);
    }

    // Passing false fills in the figures without resetting the rows, unlike reconciles, which
    // passes true.
    sheet.fill(figures(), false);
    QCOMPARE(sheet.cell(1, 1).value.toDate(), Today);
    QCOMPARE(sheet.cell(6, 3).value.toDate(), Today);
    QCOMPARE(sheet.displayText(1, 2), QStringLiteral("Harbour Property Pty Ltd"));
    QCOMPARE(sheet.displayText(2, 2), QStringLiteral("Harbour Realty"));
    QCOMPARE(sheet.displayText(3, 2), QStringLiteral("ABN: 12 345 678 901"));
    QCOMPARE(sheet.displayText(4, 3), QStringLiteral("BSB: 062-000"));
    QCOMPARE(sheet.displayText(4, 4), QStringLiteral("Acc No: 12345678"));
    QCOMPARE(sheet.cell(opening, 3).value.toDate(), QDate(2024, 4, 30));
    QCOMPARE(sheet.displayText(opening, 4), QStringLiteral("1000.00"));
    QCOMPARE(sheet.displayText(opening + 2, 4), QStringLiteral("500.00"));
    QCOMPARE(sheet.displayText(opening + 3, 4), QStringLiteral("200.00"));
    QVERIFY(!sheet.cell(result, 5).formula.isEmpty());
    // The bank balance in E6 is still empty, so the result is 0 - 1300 = -1300.
    QCOMPARE(sheet.result(), std::optional<Money>(Money::fromDollars(-1300)));
}

void tst_BankRecSheet::limits_data()
{
    QTest::addColumn<bool>("cheques");
    QTest::newRow("deposits") << false;
    QTest::newRow("cheques") << true;
}

void tst_BankRecSheet::limits()
{
    QFETCH(bool, cheques);
    BankRecSheet sheet = loadedTemplate();
    // The data row decides which block these three lambdas act on, so one body tests both limits.
    auto count = [&] { return cheques ? sheet.chequeRows() : sheet.depositRows(); };
    auto add = [&] { return cheques ? sheet.addCheque(Today) : sheet.addDeposit(Today); };
    auto remove = [&] { return cheques ? sheet.deleteCheque() : sheet.deleteDeposit(); };

    QVERIFY(!remove());   // the last row of a block stays
    QCOMPARE(count(), 1);
    while (count() < 20)
        QVERIFY(add());
    const int rows = sheet.rowCount();
    QVERIFY(!add());      // no 21st row
    QCOMPARE(count(), 20);
    QCOMPARE(sheet.rowCount(), rows);
    // Each block is capped at 20 rows, and 19 of them are added to the 26-row template.
    QCOMPARE(sheet.rowCount(), 26 + 19);
    while (count() > 1)
        QVERIFY(remove());
    QVERIFY(!remove());
    // Deleting back down returns the sheet to exactly the template's size.
    QCOMPARE(sheet.rowCount(), 26);
}

// Bank 1250 + outstanding deposits 30 + 40 - unpresented cheque 20 against the ledger's
// 1000 + 500 - 200: balanced. Every total follows what is typed and the rows that are added.
void tst_BankRecSheet::reconciles()
{
    BankRecSheet sheet = loadedTemplate();
    sheet.fill(figures(), true);
    QCOMPARE(sheet.cell(8, 3).value.toDate(), Today);    // the reset dates the first rows
    QCOMPARE(sheet.cell(12, 1).value.toDate(), Today);
    // E6 holds the bank statement balance.
    QVERIFY(sheet.setValue(6, 5, money("1250")));
    QVERIFY(sheet.setValue(8, 5, money("30")));
    // The new deposit row pushes the cheque block down one row, so the cheque amount now sits in
    // D13 and its total in E14.
    QVERIFY(sheet.addDeposit(Today));
    QCOMPARE(sheet.cell(9, 3).value.toDate(), Today);
    QCOMPARE(sheet.displayText(9, 5), QStringLiteral("0.00"));
    QVERIFY(sheet.setValue(9, 5, money("40")));
    QCOMPARE(sheet.displayText(10, 5), QStringLiteral("70.00"));
    QVERIFY(sheet.setValue(13, 4, money("20")));
    // The total's range follows the moved block.
    QCOMPARE(sheet.cell(14, 5).formula, QStringLiteral("=SUM(D13:D13)"));
    QCOMPARE(sheet.displayText(14, 5), QStringLiteral("20.00"));
    // Bank side: 1250 + 70 - 20 = 1300, the same as the ledger balance shown in row 22.
    QCOMPARE(sheet.displayText(15, 5), QStringLiteral("1300.00"));
    QCOMPARE(sheet.displayText(22, 5), QStringLiteral("1300.00"));
    QCOMPARE(sheet.result(), std::optional<Money>(Money()));
    QVERIFY(sheet.balanced());
    QCOMPARE(sheet.resultText(), QStringLiteral("$0.00"));

    QVERIFY(sheet.addCheque(Today));
    QVERIFY(sheet.setValue(14, 4, money("0.01")));
    // A second cheque of one cent makes the total 20.01 and the bank side 1299.99, so the result
    // is -0.01. The sign is written before the dollar sign.
    QCOMPARE(sheet.cell(15, 5).formula, QStringLiteral("=SUM(D13:D14)"));
    QCOMPARE(sheet.result(), std::optional<Money>(Money::fromCents(-1)));
    QVERIFY(!sheet.balanced());
    QCOMPARE(sheet.resultText(), QStringLiteral("-$0.01"));
}

// A difference that the two-decimal text hides is still a difference.
void tst_BankRecSheet::balancedOnlyAtExactlyZero()
{
    BankRecSheet sheet = loadedTemplate();
    BankRecFigures f = figures();
    // A four-decimal amount; bank 1300 minus ledger 1300.004 gives -0.004.
    f.totalDeposits = *Money::parse(u"500.0040");
    sheet.fill(f, false);
    QVERIFY(sheet.setValue(6, 5, money("1300")));
    QCOMPARE(sheet.result(), Money::parse(u"-0.0040"));
    QCOMPARE(sheet.resultText(), QStringLiteral("$0.00"));
    QVERIFY(!sheet.balanced());
}

void tst_BankRecSheet::deletingARowShrinksItsTotal()
{
    BankRecSheet sheet = loadedTemplate();
    growTo(sheet, 3, 1);
    QVERIFY(sheet.setValue(8, 5, money("1")));
    QVERIFY(sheet.setValue(9, 5, money("2")));
    QVERIFY(sheet.setValue(10, 5, money("4")));
    QCOMPARE(sheet.displayText(11, 5), QStringLiteral("7.00"));
    // Removes the last deposit row, the one holding 4, so the total moves up to row 10 and now
    // covers only rows 8 and 9.
    QVERIFY(sheet.deleteDeposit());
    QCOMPARE(sheet.cell(10, 5).formula, QStringLiteral("=SUM(E8:E9)"));
    QCOMPARE(sheet.displayText(10, 5), QStringLiteral("3.00"));
    // With two deposit rows the result is in row 27, and the cells its formula reads have been
    // renumbered to match.
    QCOMPARE(sheet.cell(sheet.resultRow(), 5).formula, QStringLiteral("=E24-E25"));
}

void tst_BankRecSheet::failedResult()
{
    QFile file(BankRecSheet::templatePath(m_appDir));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    // Edits the template bytes directly, turning the result formula into a division by E6, which
    // is empty in the template. If the old formula text were absent, the replace would change
    // nothing and the Error checks below would fail.
    text.replace("\"=E23-E24\"", "\"=E23/E6\"");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();

    BankRecSheet sheet = loadedTemplate();
    QCOMPARE(sheet.displayText(26, 5), QStringLiteral("Error"));   // E6 is 0
    QCOMPARE(sheet.result(), std::nullopt);
    QCOMPARE(sheet.resultText(), QStringLiteral("Error"));
    QVERIFY(!sheet.balanced());
    QVERIFY(sheet.setValue(6, 5, money("2")));
    QCOMPARE(sheet.displayText(26, 5), QStringLiteral("1.00"));   // E23 is E6 too
}

void tst_BankRecSheet::typedValues_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("shown");
    // Amounts are kept as typed but shown rounded to two places: 12.345 shows as 12.35.
    QTest::newRow("amount") << 8 << 5 << money("12.345") << true << "12.35";
    QTest::newRow("amount cleared") << 8 << 5 << QVariant() << true << "";
    // A string is refused in an amount cell even when its text is numeric, and the template's 0.00
    // stays.
    QTest::newRow("text into an amount") << 8 << 5 << QVariant(QStringLiteral("12")) << false << "0.00";
    QTest::newRow("date") << 8 << 3 << QVariant(QDate(2024, 5, 2)) << true << "02/05/2024";
    QTest::newRow("amount into a date") << 8 << 3 << money("1") << false << "";
    QTest::newRow("text") << 8 << 4 << QVariant(QStringLiteral("Rent, unit 4")) << true << "Rent, unit 4";
    // Row 7 holds the template's column headings, which cannot be edited.
    QTest::newRow("read-only label") << 7 << 4 << QVariant(QStringLiteral("x")) << false << "Description";
    // E9 is the template's deposit total, a formula cell, which refuses typed values.
    QTest::newRow("formula cell") << 9 << 5 << money("1") << false << "0.00";
    // Row 99 lies beyond the template's 26 rows; an address outside the sheet is refused and shows
    // as empty text.
    QTest::newRow("outside the sheet") << 99 << 5 << money("1") << false << "";
}

void tst_BankRecSheet::typedValues()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QVariant, value);
    QFETCH(bool, accepted);
    QFETCH(QString, shown);
    BankRecSheet sheet = loadedTemplate();
    QCOMPARE(sheet.setValue(row, column, value), accepted);
    QCOMPARE(sheet.displayText(row, column), shown);
}

void tst_BankRecSheet::saveAndReload()
{
    BankRecSheet sheet = loadedTemplate();
    sheet.fill(figures(), true);
    growTo(sheet, 3, 2);
    QVERIFY(sheet.setValue(6, 5, money("1234.5678")));
    // Quotes and a line break check that text survives the file's escaping.
    QVERIFY(sheet.setValue(9, 4, QVariant(QStringLiteral("Cash \"banked\" late\nline two"))));
    QVERIFY(sheet.setValue(10, 3, QVariant(QDate(2024, 5, 30))));
    // After three deposits the cheque block starts at row 14, so D15 is the second cheque. The
    // negative sub-cent amount checks precision and sign.
    QVERIFY(sheet.setValue(15, 4, money("-0.0001")));
    const QString path = BankRecSheet::workingPath(m_appDir);
    sheet.save(path);

    BankRecSheet reloaded;
    reloaded.load(path);
    QCOMPARE(reloaded.rowCount(), sheet.rowCount());
    QCOMPARE(reloaded.depositRows(), 3);
    QCOMPARE(reloaded.chequeRows(), 2);
    // Compares every cell's kind, alignment, formula and value, and names the failing cell by its
    // address.
    for (int row = 1; row <= sheet.rowCount(); ++row)
        for (int column = 1; column < BankRecSheet::ColumnCount; ++column) {
            const BankRecCell& a = sheet.cell(row, column);
            const BankRecCell& b = reloaded.cell(row, column);
            const QByteArray where = SheetFormula::address(row, column).toLatin1();
            QVERIFY2(a.kind == b.kind && a.alignment == b.alignment && a.formula == b.formula && a.value == b.value, where);
        }
    // The four decimal places survive the round trip, not just the two that are shown.
    QCOMPARE(reloaded.cell(6, 5).value.value<Money>(), *Money::parse(u"1234.5678"));
}

void tst_BankRecSheet::badFiles_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("reason");
    // A valid header for a 26-row sheet; each row below appends one bad cell and expects a
    // fragment of the error message.
    const QByteArray head = R"({"format": "quorvalen-bank-reconciliation", "version": 1, "rows": 26, "cells": [)";
    QTest::newRow("not JSON") << QByteArray("rows=26") << "is damaged";
    QTest::newRow("another format") << QByteArray(R"({"format": "x", "version": 1, "rows": 26, "cells": []})") << "is no bank reconciliation sheet";
    QTest::newRow("another version") << QByteArray(R"({"format": "quorvalen-bank-reconciliation", "version": 2, "rows": 26})") << "another version";
    QTest::newRow("unknown entry") << head + R"({"at": "A1", "colour": "red"}]})" << "unknown entry \"colour\"";
    QTest::newRow("two values") << head + R"({"at": "A1", "text": "a", "money": "1"}]})" << "holds one of";
    // Column G is past the sheet's columns, and row 27 is past the declared 26 rows.
    QTest::newRow("outside the sheet") << head + R"({"at": "G1", "text": "a"}]})" << "\"G1\" is no cell";
    QTest::newRow("below the last row") << head + R"({"at": "A27", "text": "a"}]})" << "\"A27\" is no cell";
    QTest::newRow("bad amount") << head + R"({"at": "E8", "kind": "money", "money": "1.23456"}]})" << "is no amount";
    QTest::newRow("bad date") << head + R"({"at": "C8", "date": "2024-02-30"}]})" << "is no date";
    QTest::newRow("formula without =") << head + R"j({"at": "E9", "formula": "SUM(E8:E8)"}]})j" << "starts with";
    // Declaring only 10 rows leaves no room for the result row.
    QTest::newRow("too short") << QByteArray(R"({"format": "quorvalen-bank-reconciliation", "version": 1, "rows": 10, "cells": []})")
                               << "has no result row";
}

void tst_BankRecSheet::badFiles()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, reason);
    const QString path = BankRecSheet::workingPath(m_appDir);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.close();
    // The failed load is made into a sheet that already holds the template, so the checks after
    // the catch prove that a rejected file leaves the sheet unchanged.
    BankRecSheet sheet = loadedTemplate();
    try {
        sheet.load(path);
        QFAIL("the file was accepted");
    } catch (const BankRecError& e) {
        // The message must name both the reason and the file's path.
        QVERIFY2(e.message().contains(reason) && e.message().contains(path), qPrintable(e.message()));
    }
    QCOMPARE(sheet.rowCount(), 26);   // the sheet as it was
    QCOMPARE(sheet.cell(26, 5).formula, QStringLiteral("=E23-E24"));
}

void tst_BankRecSheet::reset()
{
    BankRecSheet sheet = loadedTemplate();
    growTo(sheet, 4, 4);
    sheet.save(BankRecSheet::workingPath(m_appDir));
    // A read-only template checks that the reset copy comes out writable.
    QFile::setPermissions(BankRecSheet::templatePath(m_appDir), QFileDevice::ReadOwner);   // installed read-only

    QVERIFY(BankRecSheet::resetWorkingFile(m_appDir));
    BankRecSheet fresh;
    fresh.load(BankRecSheet::workingPath(m_appDir));
    QCOMPARE(fresh.depositRows(), 1);
    QCOMPARE(fresh.chequeRows(), 1);
    QVERIFY(QFile::permissions(BankRecSheet::workingPath(m_appDir)) & QFileDevice::WriteOwner);   // saved on every close

    // Write permission is restored before the removal.
    QFile::setPermissions(BankRecSheet::templatePath(m_appDir), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::remove(BankRecSheet::templatePath(m_appDir));
    // With no template the reset reports failure, and the load below shows that it also leaves no
    // loadable working file.
    QVERIFY(!BankRecSheet::resetWorkingFile(m_appDir));
    QVERIFY_THROWS_EXCEPTION(BankRecError, fresh.load(BankRecSheet::workingPath(m_appDir)));
}

void tst_BankRecSheet::spreadsheet()
{
    BankRecSheet sheet = loadedTemplate();
    sheet.fill(figures(), true);
    growTo(sheet, 2, 1);
    QVERIFY(sheet.setValue(6, 5, money("1250.5")));
    QVERIFY(sheet.setValue(9, 4, QVariant(QStringLiteral("Late & <banked>"))));
    const QString path = BankRecSheet::exportPath(m_appDir);
    // The second write runs over an existing file; afterwards no .part file may be left beside the
    // export.
    BankRecXlsx::write(sheet, path);
    BankRecXlsx::write(sheet, path);   // an existing file is replaced without a question

    QVERIFY(!QFile::exists(path + QStringLiteral(".part")));
    const QByteArray workbook = zipEntry(path, "xl/workbook.xml");
    // The workbook must hold exactly one sheet, named BankRec.
    QVERIFY2(workbook.contains("name=\"BankRec\""), workbook.constData());
    QCOMPARE(workbook.count("<sheet "), 1);
    const QByteArray cells = zipEntry(path, "xl/worksheets/sheet1.xml");
    QVERIFY(cells.contains("<c r=\"E6\""));
    // Amounts are written as plain numbers without padding zeros, and formulas without their
    // leading "=".
    QVERIFY(cells.contains("<v>1250.5</v>"));
    QVERIFY(cells.contains("<f>SUM(E8:E9)</f>"));
    QVERIFY(cells.contains("<f>E24-E25</f>"));
    const QByteArray strings = zipEntry(path, "xl/sharedStrings.xml");
    // Typed text is XML-escaped in the shared strings part.
    QVERIFY(strings.contains("Late &amp; &lt;banked&gt;"));
    QVERIFY(strings.contains("BSB: 062-000"));
}

// Runs the tests with a core application only, without a GUI.
QTEST_GUILESS_MAIN(tst_BankRecSheet)
#include "tst_bankrecsheet.moc"
