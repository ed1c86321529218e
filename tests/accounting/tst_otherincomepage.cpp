/*
 * Tests the "Other" page of the non-rental window through its item grid, as a user would drive it.
 * Each test gets a fresh connected database whose open period starts on PeriodStart, then opens
 * and sets up the page. Grid cells are written through the model's EditRole, except the category,
 * which goes through the column's own delegate editor. The last test runs the whole accept path
 * inside a TNonRental window, with a scripted lease picker and scripted answers, and then reads
 * the rows that saving wrote.
 */
#include "support/Fixture.h"
#include "support/WindowTest.h"

#include "accounting/ExpenseCategoryDelegate.h"
#include "accounting/NonRentalForm.h"
#include "accounting/OtherIncomePage.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/GridMarks.h"
#include "platform/widgets/MoneyEdit.h"
#include "register/LeaseSelectForm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>

#include <memory>

// The "Other" page's item grid: its limits, its category editor and what a line's changes do to
// the GST and the balance.
class tst_OtherIncomePage : public QObject, public WindowTest<OtherIncomePage> {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void oneToFiveItemLines();
    void categoryChosenOnExpenseLinesOnly();
    void leavingExpenseEmptiesTheCategory();
    void refusedAcceptPaintsTheFailedCells();
    void acceptThroughTheWindow();

private:
    // The page's item grid model. Every helper below reads or writes through it.
    QAbstractItemModel* grid() { return m_window->OtherGrid->model(); }
    QModelIndex cell(int row, int column) { return grid()->index(row, column); }
    // Writes a cell through the model alone, skipping any delegate, so a category set this way
    // would not pass through the combo box editor.
    void setCell(int row, int column, const QVariant& value) { grid()->setData(cell(row, column), value, Qt::EditRole); }
    // Chooses the category through the grid's own editor, as a user does.
    void chooseCategory(int row, const QString& text);
};

namespace {

Money m(const char* text)
{
    // Dereferences the parse result without checking it, so callers pass only literals that parse.
    return *Money::parse(QString::fromLatin1(text));
}

// An open month that starts after today, so the payment date is its first day.
const QDate PeriodStart(2099, 1, 1);

} // namespace

void tst_OtherIncomePage::init()
{
    // A new data module for each test, so rows inserted by one test never reach the next.
    m_data = std::make_unique<ConnectedDataModule>();
    // Opens a 31-day period from PeriodStart, so dates before 2099-01-01 fall outside the open
    // month.
    Fixture::setOpenPeriod(m_data->db(), PeriodStart, PeriodStart.addDays(30));
    openWindow();
    m_window->setup();
}

void tst_OtherIncomePage::cleanup()
{
    closeWindow();
    // The lease picker below is a local of acceptThroughTheWindow, so the global is cleared here
    // and never points at a destroyed object.
    LeaseSelect = nullptr;
}

void tst_OtherIncomePage::chooseCategory(int row, const QString& text)
{
    QAbstractItemDelegate* delegate = m_window->OtherGrid->itemDelegateForColumn(OtherIncomePage::CategoryColumn);
    // The editor is built as the view would build it for that cell, and the unique_ptr deletes it
    // when the helper returns.
    std::unique_ptr<QWidget> editor(delegate->createEditor(m_window->OtherGrid->viewport(), QStyleOptionViewItem(),
                                                           cell(row, OtherIncomePage::CategoryColumn)));
    QVERIFY(editor);
    auto* combo = qobject_cast<QComboBox*>(editor.get());
    QVERIFY(combo);
    // findText gives -1 for a text the combo box does not hold, and the check on the next line
    // then fails.
    combo->setCurrentIndex(combo->findText(text));
    QVERIFY(combo->currentIndex() >= 0);
    // Hands the chosen entry back to the delegate, which writes it into the model in its own
    // roles, as the letter check in the later tests shows.
    delegate->setModelData(combo, grid(), cell(row, OtherIncomePage::CategoryColumn));
}

void tst_OtherIncomePage::oneToFiveItemLines()
{
    // A freshly set up page starts with one item line.
    QCOMPARE(grid()->rowCount(), 1);
    for (int i = 0; i < 5; ++i)
        m_window->OtherAddItemBtn->click();
    QCOMPARE(grid()->rowCount(), 5);
    // A new line's date is the start of the open period.
    QCOMPARE(cell(4, OtherIncomePage::DateColumn).data(Qt::EditRole).toDate(), PeriodStart);

    setCell(2, OtherIncomePage::DetailsColumn, QStringLiteral("third"));
    m_window->OtherGrid->setCurrentIndex(cell(1, 0));
    m_window->OtherDeleteItemBtn->click();
    QCOMPARE(grid()->rowCount(), 4);
    // The lines below the deleted one move up, so "third" is now at row 1.
    QCOMPARE(cell(1, OtherIncomePage::DetailsColumn).data().toString(), QStringLiteral("third"));
    // Five deletes starting from four lines leave one, so the last line is never removed.
    for (int i = 0; i < 5; ++i) {
        m_window->OtherGrid->setCurrentIndex(cell(0, 0));
        m_window->OtherDeleteItemBtn->click();
    }
    QCOMPARE(grid()->rowCount(), 1);

    m_window->OtherAddItemBtn->click();
    // setup() puts the grid back to a single line, even with more than one line open.
    m_window->setup();
    QCOMPARE(grid()->rowCount(), 1);
}

void tst_OtherIncomePage::categoryChosenOnExpenseLinesOnly()
{
    QAbstractItemDelegate* delegate = m_window->OtherGrid->itemDelegateForColumn(OtherIncomePage::CategoryColumn);
    setCell(0, OtherIncomePage::TypeColumn, QStringLiteral("Payment"));
    // On a Payment line the category delegate gives no editor.
    QVERIFY(!delegate->createEditor(m_window->OtherGrid->viewport(), QStyleOptionViewItem(), cell(0, OtherIncomePage::CategoryColumn)));

    // Read afresh each time the editor opens, letter order; a hyphen in a title is harmless.
    setCell(0, OtherIncomePage::TypeColumn, QStringLiteral("Expense"));
    // Added after the page was set up, yet it shows in the list below, so the categories are read
    // when the editor is created.
    m_data->exec(QStringLiteral("INSERT INTO expensecategory (category, expensetitle, gst) VALUES ('G', 'Pest-control', 1)"));
    std::unique_ptr<QWidget> editor(
        delegate->createEditor(m_window->OtherGrid->viewport(), QStyleOptionViewItem(), cell(0, OtherIncomePage::CategoryColumn)));
    auto* combo = qobject_cast<QComboBox*>(editor.get());
    QVERIFY(combo);
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    // Each entry reads letter, title and GST flag joined by hyphens, sorted by letter.
    QCOMPARE(texts, (QStringList{"A-Repairs & Maintenance-True", "B-Council Rates-False", "C-Water Rates-False",
                                 "D-Insurance-True", "E-Body Corporate-False", "F-Sundries-True", "G-Pest-control-True",
                                 "P-Postage & Handling-True"}));

    m_window->OtherAmountPaidEdit->setValue(m("110"));
    setCell(0, OtherIncomePage::AmountColumn, QVariant::fromValue(m("110")));
    chooseCategory(0, QStringLiteral("G-Pest-control-True"));
    QCOMPARE(cell(0, OtherIncomePage::CategoryColumn).data(ExpenseCategoryDelegate::LetterRole).toString(), QStringLiteral("G"));
    // A GST category takes one eleventh of the amount, so 110.00 gives 10.00.
    QCOMPARE(cell(0, OtherIncomePage::GstColumn).data(Qt::EditRole).value<Money>(), m("10"));
    // The balance is the amount paid minus the item amounts: 110.00 − 110.00 = 0.00, which sets
    // the "balanced" property.
    QCOMPARE(m_window->OtherBalanceEdit->text(), QStringLiteral("0.00"));
    QVERIFY(m_window->OtherBalanceEdit->property("balanced").toBool());
}

void tst_OtherIncomePage::leavingExpenseEmptiesTheCategory()
{
    m_window->OtherAmountPaidEdit->setValue(m("100"));
    // Adds a second line, so the page now has rows 0 and 1.
    m_window->OtherAddItemBtn->click();
    setCell(0, OtherIncomePage::TypeColumn, QStringLiteral("Expense"));
    setCell(0, OtherIncomePage::AmountColumn, QVariant::fromValue(m("60")));
    chooseCategory(0, QStringLiteral("D-Insurance-True"));
    setCell(1, OtherIncomePage::AmountColumn, QVariant::fromValue(m("30")));
    // 60.00 / 11 = 5.4545…, which is stored to the cent as 5.45.
    QCOMPARE(cell(0, OtherIncomePage::GstColumn).data(Qt::EditRole).value<Money>(), m("5.45"));
    // 100.00 − 60.00 − 30.00 leaves 10.00, so the page is not balanced.
    QCOMPARE(m_window->OtherBalanceEdit->text(), QStringLiteral("10.00"));
    QVERIFY(!m_window->OtherBalanceEdit->property("balanced").toBool());

    // Changing the line away from Expense clears the category's text, its letter and its GST.
    setCell(0, OtherIncomePage::TypeColumn, QStringLiteral("Payment"));
    QCOMPARE(cell(0, OtherIncomePage::CategoryColumn).data().toString(), QString());
    QCOMPARE(cell(0, OtherIncomePage::CategoryColumn).data(ExpenseCategoryDelegate::LetterRole).toString(), QString());
    QCOMPARE(cell(0, OtherIncomePage::GstColumn).data(Qt::EditRole).value<Money>(), Money());
}

void tst_OtherIncomePage::refusedAcceptPaintsTheFailedCells()
{
    m_window->OtherAddItemBtn->click();
    setCell(1, OtherIncomePage::TypeColumn, QStringLiteral("Expense"));
    setCell(1, OtherIncomePage::DetailsColumn, QStringLiteral("Plumber"));
    setCell(1, OtherIncomePage::AmountColumn, QVariant::fromValue(m("10")));
    // Row 0 has no type and row 1 is an Expense with no category, so process() refuses and reports
    // it in a single message box.
    QVERIFY(!m_window->process());
    QCOMPARE(m_boxes->requests.size(), 1);
    // The message numbers item lines from 1, so row 1 is reported as item 2.
    QVERIFY(m_boxes->requests[0].text.contains(QStringLiteral(
        "\n - When a Trans Type of Expense is chosen a Category must also be selected 2")));
    QVERIFY(GridMarks::isMarked(cell(0, OtherIncomePage::TypeColumn)));
    // Row 0's date keeps its default, the start of the open period, so it is not marked.
    QVERIFY(!GridMarks::isMarked(cell(0, OtherIncomePage::DateColumn)));
    QVERIFY(GridMarks::isMarked(cell(1, OtherIncomePage::CategoryColumn)));
    QVERIFY(!GridMarks::isMarked(cell(1, OtherIncomePage::DetailsColumn)));
}

void tst_OtherIncomePage::acceptThroughTheWindow()
{
    Database& db = m_data->db();
    // The next receipt number is set here, and saving then uses 42 as the ref.
    m_data->exec(QStringLiteral("UPDATE options SET nextreceipt = 42"));
    const qint64 owner = Fixture::insertOwner(db);
    Fixture::insertProperty(db, {.propertyID = QStringLiteral("PROP1"), .ownerID = owner});
    const qint64 lease = Fixture::insertLease(db);
    TLeaseSelect picker;
    // The page's lease button reaches the picker through this global, and cleanup clears it again.
    LeaseSelect = &picker;
    // Stands in for the user: each modal dialog gets the picker filled with this property, lease,
    // tenants and owner, and is then accepted.
    m_boxes->setModalDriver([&](QDialog*) {
        picker.Accepted = true;
        picker.PropertyIDStr = QStringLiteral("PROP1");
        picker.LeaseIDStr = QString::number(lease);
        picker.TenantsStr = QStringLiteral("Tess Tenant");
        picker.OwnerIDStr = QString::number(owner);
        return int(QDialog::Accepted);
    });

    TNonRental window;
    QStringList previewed;
    // Collects the ref of each receipt that saving sends to preview.
    window.setPreview([&](const QString& ref) { previewed << ref; });
    window.show();
    // Choosing the Other function shows the Other page, which is found by its object name.
    window.FunctionComboBox->setCurrentIndex(TNonRental::Other);
    auto* page = window.findChild<OtherIncomePage*>(QStringLiteral("OtherTabSheet"));
    QVERIFY(page);
    QVERIFY(page->isVisible());
    page->OtherSelectLeaseBtn->click();
    page->OtherPaymentTypeComboBox->setCurrentText(QStringLiteral("Cash"));
    page->OtherTransDetails->setText(QStringLiteral("Insurance claim"));
    page->OtherAmountPaidEdit->setValue(m("75"));
    // The three fee choices are set to NO, so the saved income row carries no fees.
    for (QComboBox* fee : {page->OtherCommYNComboBox, page->OtherManagementYNComboBox, page->OtherUserDefinedYNComboBox})
        fee->setCurrentText(QStringLiteral("NO"));
    QAbstractItemModel* items = page->OtherGrid->model();
    items->setData(items->index(0, OtherIncomePage::TypeColumn), QStringLiteral("Owner Payment"));
    items->setData(items->index(0, OtherIncomePage::DetailsColumn), QStringLiteral("Paid to owner"));
    items->setData(items->index(0, OtherIncomePage::AmountColumn), QVariant::fromValue(m("75")));

    // Answers yes to the single question asked when saving.
    m_boxes->answerQuestions({true});
    window.SaveBtn->click();
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(previewed, QStringList{QStringLiteral("42")});
    // Saving writes two rows under ref 42. The income row "O" carries the lease, and the Owner
    // Payment item row "OP" has no lease and no payment type. The page's 75.00 is stored as the
    // count 750000.
    QCOMPARE(m_data->rows(QStringLiteral("SELECT ref, transtype, leaseID IS NULL, gross, paymenttype FROM trans ORDER BY transID")),
             (QStringList{"42|O|0|750000|Cash", "42|OP|1|750000|-"}));
}

QTEST_MAIN(tst_OtherIncomePage)
#include "tst_otherincomepage.moc"
