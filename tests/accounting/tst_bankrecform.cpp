/*
 * Drives the bank reconciliation window through its sheet model and buttons. Dialogs are answered
 * by a ScriptedResponder, and figures are read back as the text the cells show. Each test gets a
 * fresh data module with the template copied in, an open July 2024 period, and the wizard set as
 * the EndOfMonth global before the window is made. Closing the window writes current.bkr and
 * current.xlsx in misc and passes the difference to the wizard's balance label.
 */
#include "tests/support/ConnectedDataModule.h"
#include "tests/support/Fixture.h"
#include "tests/support/ProgramFiles.h"
#include "tests/support/ScriptedResponder.h"

#include "accounting/BankRecForm.h"
#include "accounting/BankRecPrint.h"
#include "accounting/BankRecSheet.h"
#include "accounting/EndOfMonthForm.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/MoneyEdit.h"
#include "shell/HelpContext.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

// The bank reconciliation window on an agency whose ledger opened July 2024 at 1000.00 and took
// 400.00 in and paid 150.00 out in the month; the end-of-month wizard waits for its result.
class tst_BankRecForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstShowStartsFromTheTemplate();
    void editorsByKind_data();
    void editorsByKind();
    void closeAndReopenKeepsTheWork();
    void blockLimits_data();
    void blockLimits();
    void resetAsksFirst();
    void missingTemplate();
    void failedWriteOnClose_data();
    void failedWriteOnClose();
    void exportAndPrint();
    void zoom();

private:
    QString misc(const QString& name) const { return dm->dm.AppDir + QStringLiteral("misc/") + name; }
    QString templatePath() const { return BankRecSheet::templatePath(dm->dm.AppDir); }
    QTableView* grid() { return window->findChild<QTableView*>(QStringLiteral("AdvSpreadGrid1")); }
    // Sheet coordinates are 1-based and the model's are 0-based, so cell(17, 4) reads model row
    // 16, column 3.
    QModelIndex at(int row, int column) { return grid()->model()->index(row - 1, column - 1); }
    QString cell(int row, int column) { return at(row, column).data().toString(); }
    // setData bypasses the editors, so no widget is needed; a rejected value records a failure.
    void type(int row, int column, const QVariant& value) { QVERIFY(grid()->model()->setData(at(row, column), value)); }
    void click(const char* name) { window->findChild<QPushButton*>(QString::fromLatin1(name))->click(); }
    QString balance() const { return wizard->BankRecBalanceLabel->text(); }

    std::unique_ptr<ConnectedDataModule> dm;
    std::unique_ptr<ScriptedResponder> responder;
    std::unique_ptr<TEndOfMonth> wizard;
    std::unique_ptr<TBankRec> window;
};

namespace {

// Read once, in the same day/month/year form the sheet shows.
const QString Today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));

// Only for texts that parse as money.
QVariant money(const char* text) { return QVariant::fromValue(*Money::parse(QString::fromLatin1(text))); }

} // namespace

void tst_BankRecForm::init()
{
    dm = std::make_unique<ConnectedDataModule>();
    responder = std::make_unique<ScriptedResponder>();
    // The window starts from this template, so every test needs it copied first.
    QVERIFY(copyProgramFile(dm->dm.AppDir, QStringLiteral("misc/blank_rec.bkr")));
    TDM& data = dm->dm;
    data.AgencyCompany = QStringLiteral("Harbour Property Pty Ltd");
    data.AgencySite = QStringLiteral("Harbour Realty");
    data.AgencyABN = QStringLiteral("12 345 678 901");
    // These two values appear on sheet row 4 as "BSB: ..." and "Acc No: ...".
    dm->exec(QStringLiteral("UPDATE options SET trust_BSB = '062-000', trust_accountno = '1234 5678'"));
    Database& db = dm->db();
    Fixture::setOpenPeriod(db, QDate(2024, 7, 1), QDate(2024, 7, 31));
    data.GetCurrentEOMDates();
    Fixture::insertClosedMonth(db, QDate(2024, 6, 1), QDate(2024, 6, 30), Money::fromDollars(1000));
    Fixture::insertTrans(db, {.date = QDate(2024, 7, 5), .gross = Money::fromDollars(400)});
    // A receipt of 400.00 and a payment (type P) of 150.00 on a 1000.00 opening leave the ledger
    // at 1250.00. Every difference expected below is the bank side minus this figure.
    Fixture::insertTrans(db, {.date = QDate(2024, 7, 10), .ref = QStringLiteral("2"), .gross = Money::fromDollars(150),
                              .transtype = QStringLiteral("P")});
    wizard = std::make_unique<TEndOfMonth>();
    // The window reaches the wizard through this global, so it is set before the window exists.
    EndOfMonth = wizard.get();
    window = std::make_unique<TBankRec>();
}

void tst_BankRecForm::cleanup()
{
    // Teardown runs in reverse order: the window goes before the global and the wizard it reports
    // to. Any dialog the responder did not expect fails the test.
    window.reset();
    EndOfMonth = nullptr;
    wizard.reset();
    QVERIFY2(responder->unexpected.isEmpty(), qPrintable(responder->unexpected.join(QLatin1Char('\n'))));
    responder.reset();
    dm.reset();
}

void tst_BankRecForm::firstShowStartsFromTheTemplate()
{
    QVERIFY(!QFile::exists(misc(QStringLiteral("current.bkr"))));
    window->show();
    // The first show copies the template without any dialog.
    QCOMPARE(responder->texts(), QStringList());
    QVERIFY(QFile::exists(misc(QStringLiteral("current.bkr"))));
    QCOMPARE(window->windowTitle(), QStringLiteral("Bank Reconciliation"));
    QCOMPARE(HelpContext::of(window.get()), 360);
    for (const char* name : {"ZoomEdit", "PrintBtn", "ExportExcelBtn", "ResetBankRecBtn", "DepRecAddItemBtn",
                             "DepRecDeleteItemBtn", "ChqAddItemBtn", "ChqDeleteItemBtn", "CloseBtn"})
        QVERIFY2(window->findChild<QWidget*>(QString::fromLatin1(name)), name);
    QCOMPARE(grid()->verticalHeader()->width(), 40);
    // Column headers are spreadsheet letters.
    QCOMPARE(grid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("A"));

    // The template holds one deposit row and one cheque row; with that layout the sheet has 26
    // rows.
    QCOMPARE(window->DepositRows(), 1);
    QCOMPARE(window->ChequeRows(), 1);
    // Row 26, column 5 holds the difference: 0.00 in the bank less the ledger's 1250.00.
    const struct {
        int row, column;
        QString shown;
    } cells[] = {
        {1, 1, Today},
        {1, 2, QStringLiteral("Harbour Property Pty Ltd")},
        {2, 2, QStringLiteral("Harbour Realty")},
        {3, 2, QStringLiteral("ABN: 12 345 678 901")},
        {4, 3, QStringLiteral("BSB: 062-000")},
        {4, 4, QStringLiteral("Acc No: 1234 5678")},
        {6, 3, Today},
        {8, 3, QString()},   // the first rows are dated only by a reset
        {12, 1, QString()},
        {17, 3, QStringLiteral("30/06/2024")},
        {17, 4, QStringLiteral("1000.00")},
        {19, 4, QStringLiteral("400.00")},
        {20, 4, QStringLiteral("150.00")},
        {26, 5, QStringLiteral("-1250.00")},
    };
    for (const auto& c : cells)
        QVERIFY2(cell(c.row, c.column) == c.shown, qPrintable(QStringLiteral("row %1 column %2: %3").arg(c.row).arg(c.column).arg(cell(c.row, c.column))));
}

void tst_BankRecForm::editorsByKind_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QByteArray>("editor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("bank balance") << 6 << 5 << QByteArray("MoneyEdit") << "1225.5" << "1225.50";
    // Clearing an amount leaves the cell empty rather than showing 0.00.
    QTest::newRow("amount cleared") << 8 << 5 << QByteArray("MoneyEdit") << "" << "";
    QTest::newRow("deposit date") << 8 << 3 << QByteArray("DatePicker") << "2024-07-30" << "30/07/2024";
    QTest::newRow("payee") << 12 << 3 << QByteArray("QLineEdit") << "Water Board" << "Water Board";
    // Formula, label and ledger cells give no editor and are not editable.
    QTest::newRow("formula") << 9 << 5 << QByteArray() << "" << "0.00";
    QTest::newRow("label") << 7 << 4 << QByteArray() << "" << "Description";
    QTest::newRow("opening balance") << 17 << 4 << QByteArray() << "" << "1000.00";
}

void tst_BankRecForm::editorsByKind()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QByteArray, editor);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    window->show();
    QAbstractItemDelegate* delegate = grid()->itemDelegate();
    // The delegate is asked directly, so each cell's editor kind is checked without the view
    // opening one.
    QWidget* edit = delegate->createEditor(grid()->viewport(), QStyleOptionViewItem(), at(row, column));
    if (editor.isEmpty()) {
        QVERIFY(!edit);
        QVERIFY(!(at(row, column).flags() & Qt::ItemIsEditable));
    } else {
        QVERIFY(edit);
        QCOMPARE(QByteArray(edit->metaObject()->className()), editor);
        // setEditorData runs first, as the view would run it, and then the typed value replaces
        // what it loaded.
        delegate->setEditorData(edit, at(row, column));
        if (auto* date = qobject_cast<DatePicker*>(edit))
            date->setDate(QDate::fromString(typed, Qt::ISODate));
        else
            static_cast<QLineEdit*>(edit)->setText(typed);
        delegate->setModelData(edit, grid()->model(), at(row, column));
        // Editors made this way belong to no view, so the test deletes them.
        delete edit;
    }
    QCOMPARE(cell(row, column), shown);
}

// Bank 1225.00 + outstanding deposits 10.00 and 20.00 - an unpresented cheque of 5.00 against the
// ledger's 1000.00 + 400.00 - 150.00.
void tst_BankRecForm::closeAndReopenKeepsTheWork()
{
    window->show();
    click("DepRecAddItemBtn");
    click("DepRecAddItemBtn");
    click("ChqAddItemBtn");
    QCOMPARE(window->DepositRows(), 3);
    QCOMPARE(window->ChequeRows(), 2);
    // With two more deposit rows, every row below 10 moves down by two, so the first cheque row is
    // now 14.
    type(6, 5, money("1225"));
    type(8, 5, money("10"));
    type(9, 4, QStringLiteral("Late banking"));
    type(9, 5, money("20"));
    type(14, 2, QStringLiteral("000123"));
    type(14, 4, money("5"));
    click("CloseBtn");
    QVERIFY(!window->isVisible());
    QVERIFY(QFile::exists(misc(QStringLiteral("current.bkr"))));
    QVERIFY(QFile::exists(misc(QStringLiteral("current.xlsx"))));
    // On close the window reported 1225.00 + 10.00 + 20.00 - 5.00 - 1250.00 = 0.00.
    QCOMPARE(balance(), QStringLiteral("$0.00"));

    window->show();
    QCOMPARE(window->DepositRows(), 3);
    QCOMPARE(window->ChequeRows(), 2);
    QCOMPARE(cell(8, 5), QStringLiteral("10.00"));
    QCOMPARE(cell(9, 4), QStringLiteral("Late banking"));
    QCOMPARE(cell(10, 3), Today);   // added rows are dated
    QCOMPARE(cell(14, 2), QStringLiteral("000123"));
    QCOMPARE(cell(14, 4), QStringLiteral("5.00"));
    // Three added rows move the ledger block down three rows, from 17 to 20, and the difference
    // moves from row 26 to 29.
    QCOMPARE(cell(20, 4), QStringLiteral("1000.00"));   // the figures move down with the rows
    QCOMPARE(cell(22, 4), QStringLiteral("400.00"));
    QCOMPARE(cell(23, 4), QStringLiteral("150.00"));
    QCOMPARE(cell(29, 5), QStringLiteral("0.00"));

    type(6, 5, money("1225.5"));
    window->close();
    // close() reports again: 1225.50 + 30.00 - 5.00 - 1250.00 = 0.50. Below, a bank figure of 1200
    // gives -25.00.
    QCOMPARE(balance(), QStringLiteral("$0.50"));
    type(6, 5, money("1200"));
    window->reject();   // Escape closes as well
    QCOMPARE(balance(), QStringLiteral("-$25.00"));
    QCOMPARE(responder->texts(), QStringList());
}

void tst_BankRecForm::blockLimits_data()
{
    QTest::addColumn<QByteArray>("add");
    QTest::addColumn<QByteArray>("remove");
    QTest::addColumn<bool>("cheques");
    QTest::newRow("deposits") << QByteArray("DepRecAddItemBtn") << QByteArray("DepRecDeleteItemBtn") << false;
    QTest::newRow("cheques") << QByteArray("ChqAddItemBtn") << QByteArray("ChqDeleteItemBtn") << true;
}

void tst_BankRecForm::blockLimits()
{
    QFETCH(QByteArray, add);
    QFETCH(QByteArray, remove);
    QFETCH(bool, cheques);
    window->show();
    auto rows = [&] { return cheques ? window->ChequeRows() : window->DepositRows(); };
    // Removing the only row is refused, since one row is the minimum.
    click(remove);
    QCOMPARE(rows(), 1);
    // Twenty-one adds stop at 20 rows, the maximum.
    for (int i = 0; i < 21; ++i)
        click(add);
    QCOMPARE(rows(), 20);
    // Each row in a block adds one sheet row: 26 + 19 = 45.
    QCOMPARE(grid()->model()->rowCount(), 45);
    for (int i = 0; i < 20; ++i)
        click(remove);
    QCOMPARE(rows(), 1);
    // Removals shrink the sheet back, and the other block keeps its one row.
    QCOMPARE(grid()->model()->rowCount(), 26);
    QCOMPARE(cheques ? window->DepositRows() : window->ChequeRows(), 1);
}

void tst_BankRecForm::resetAsksFirst()
{
    const QString question = QStringLiteral("Are you sure you want to CLEAR the Bank Reconciliation?");
    window->show();
    click("DepRecAddItemBtn");
    type(6, 5, money("99"));

    // A declined question leaves the added row and the bank figure as they were.
    responder->answerQuestions({false});
    click("ResetBankRecBtn");
    QCOMPARE(responder->texts(), QStringList{question});
    QCOMPARE(window->DepositRows(), 2);
    QCOMPARE(cell(6, 5), QStringLiteral("99.00"));

    responder->answerQuestions({true});
    click("ResetBankRecBtn");
    QCOMPARE(responder->texts(), QStringList({question, question}));
    QCOMPARE(window->DepositRows(), 1);
    QCOMPARE(cell(6, 5), QStringLiteral("0.00"));
    // A confirmed reset reloads the template, dates the first rows and fills in the ledger opening
    // figure again.
    QCOMPARE(cell(8, 3), Today);   // the reset dates the first rows
    QCOMPARE(cell(12, 1), Today);
    QCOMPARE(cell(17, 4), QStringLiteral("1000.00"));
}

// The template is missing: the first show says so and leaves no working file behind; a reset
// says so and keeps the sheet, which the next close saves again.
void tst_BankRecForm::missingTemplate()
{
    QVERIFY(QFile::rename(templatePath(), templatePath() + QStringLiteral(".away")));
    window->show();
    // Request 0 is an error naming the missing template; the window still opens.
    QCOMPARE(responder->requests.size(), 1);
    QCOMPARE(responder->requests[0].kind, Dialogs::Kind::Error);
    QVERIFY2(responder->texts()[0].contains(templatePath()), qPrintable(responder->texts()[0]));
    window->close();
    QVERIFY(!QFile::exists(misc(QStringLiteral("current.bkr"))));
    QVERIFY(!QFile::exists(misc(QStringLiteral("current.xlsx"))));
    // Nothing was saved, so the wizard gets no figure.
    QCOMPARE(balance(), QStringLiteral("$ n/a"));

    QVERIFY(QFile::rename(templatePath() + QStringLiteral(".away"), templatePath()));
    window->show();
    // With the template back and no current.bkr, the show loads the template without a dialog.
    QCOMPARE(responder->requests.size(), 1);
    type(6, 5, money("42"));
    QVERIFY(QFile::remove(templatePath()));
    responder->answerQuestions({true});
    click("ResetBankRecBtn");
    // Requests 1 and 2 are the reset question and then a warning naming the missing template; the
    // sheet with 42.00 is kept.
    QCOMPARE(responder->requests.size(), 3);
    QCOMPARE(responder->requests[2].kind, Dialogs::Kind::Warning);
    QVERIFY2(responder->texts()[2].contains(templatePath()), qPrintable(responder->texts()[2]));
    QCOMPARE(cell(6, 5), QStringLiteral("42.00"));
    window->close();
    window->show();
    // The reopen reads the current.bkr that this close saved, so the template is not needed and no
    // dialog appears.
    QCOMPARE(responder->requests.size(), 3);
    QCOMPARE(cell(6, 5), QStringLiteral("42.00"));
}

void tst_BankRecForm::failedWriteOnClose_data()
{
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<QString>("written");
    QTest::newRow("sheet") << "current.bkr" << "current.xlsx";
    QTest::newRow("spreadsheet") << "current.xlsx" << "current.bkr";
}

// A file that cannot be written is reported; the other is still written and the wizard still
// learns the result.
void tst_BankRecForm::failedWriteOnClose()
{
    QFETCH(QString, blocked);
    QFETCH(QString, written);
    window->show();
    QFile::remove(misc(blocked));
    // A folder at the file's path makes writing that file fail.
    QVERIFY(QDir().mkpath(misc(blocked) + QStringLiteral("/in-the-way")));
    window->close();
    QCOMPARE(responder->requests.size(), 1);
    QCOMPARE(responder->requests[0].kind, Dialogs::Kind::Error);
    QVERIFY2(responder->texts()[0].contains(misc(blocked)), qPrintable(responder->texts()[0]));
    QVERIFY(QFileInfo(misc(written)).isFile());
    // The wizard still gets 0.00 - 1250.00.
    QCOMPARE(balance(), QStringLiteral("-$1,250.00"));
}

void tst_BankRecForm::exportAndPrint()
{
    window->show();
    const QString chosen = dm->folder() + QStringLiteral("/july");
    // The first answer is an empty path, which the window takes as a cancelled choice; the second
    // path has no extension.
    responder->choosePaths({QString(), chosen});
    click("ExportExcelBtn");   // cancelled
    QCOMPARE(responder->texts(), QStringList());
    click("ExportExcelBtn");
    // .xlsx is appended to the chosen path.
    QCOMPARE(responder->texts(), QStringList{QStringLiteral("Your data has been exported to:\n\n") + chosen + QStringLiteral(".xlsx")});
    QCOMPARE(responder->requests[0].kind, Dialogs::Kind::Warning);
    QVERIFY(QFileInfo(chosen + QStringLiteral(".xlsx")).size() > 0);

    responder->setPrintDialogAnswer(false);
    click("PrintBtn");
    // A declined print dialog prints nothing and adds no message.
    QCOMPARE(responder->printDialogs, 1);
    QCOMPARE(responder->requests.size(), 1);

    // What a confirmed print paints: the sheet as closed, on PDF pages.
    for (int i = 0; i < 19; ++i)
        click("DepRecAddItemBtn");
    // Nineteen more deposit rows make twenty, rows 8 to 27. The printout must show 1234.56 -
    // 1250.00 = -15.44 as the difference.
    type(27, 5, money("1234.56"));   // the last deposit row
    window->close();
    BankRecSheet sheet;
    sheet.load(misc(QStringLiteral("current.bkr")));
    const QString pdf = dm->folder() + QStringLiteral("/printed.pdf");
    {
        // The writer is scoped so the PDF is finished before pdftotext reads it; this test needs
        // the pdftotext command installed.
        QPdfWriter writer(pdf);
        QVERIFY(BankRecPrint::paint(sheet, writer));
    }
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished());
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString& expected : {QStringLiteral("BANK RECONCILIATION"), QStringLiteral("Harbour Property Pty Ltd"),
                                    QStringLiteral("1234.56"), QStringLiteral("(must be 0.00)"),
                                    QStringLiteral("-15.44")})
        QVERIFY2(printed.contains(expected), qPrintable(expected));
}

void tst_BankRecForm::zoom()
{
    window->show();
    auto* zoom = window->findChild<QSpinBox*>(QStringLiteral("ZoomEdit"));
    QCOMPARE(zoom->minimum(), -3);
    QCOMPARE(zoom->maximum(), 3);
    QCOMPARE(zoom->value(), 0);
    const double normal = grid()->font().pointSizeF();
    const int normalRow = grid()->rowHeight(0);
    zoom->setValue(3);
    const double large = grid()->font().pointSizeF();
    const int largeRow = grid()->rowHeight(0);
    zoom->setValue(-3);
    QVERIFY(large > normal);
    QVERIFY(grid()->font().pointSizeF() < normal);
    QVERIFY(grid()->rowHeight(0) < largeRow);
    // Back at 0, the font size and row height return to exactly their first values.
    zoom->setValue(0);
    QCOMPARE(grid()->font().pointSizeF(), normal);
    QCOMPARE(grid()->rowHeight(0), normalRow);
}

QTEST_MAIN(tst_BankRecForm)
#include "tst_bankrecform.moc"
