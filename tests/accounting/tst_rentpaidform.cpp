/*
 * Drives the rent receipt window for one lease through its named child controls, the way a user
 * would. It runs against a fresh database that init fills with an owner, a property, a lease with
 * an ATS charge, three weekly rent periods of 400 and two completed task charges of 30 and 45.50.
 * Message boxes are answered by the scripted responder, and cleanup fails any test that raised a
 * box it had not scripted. Tests that alter the fixture rows do so before calling open. Saves are
 * checked through SQL on the data module, where money is stored in units of 0.0001, so 800 reads
 * back as 8000000.
 */
#include "support/ConnectedDataModule.h"
#include "support/Fixture.h"
#include "support/ScriptedResponder.h"

#include "accounting/RentPaidForm.h"
#include "reporting/ReportForm.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPreview.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/GridMarks.h"
#include "platform/widgets/MoneyEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <memory>

// The rent receipt window: what it shows for a lease, how it recomputes, and Accept.
class tst_RentPaidForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showsTheLeaseItsRentAndCharges();
    void acceptSavesAndCloses();
    void noKeepsTheWindowAndItsInput();
    void refusedAcceptPaintsTheFailedCells();
    void sixthChargeIsNotTicked();
    void laterPeriodPaidTakesOnePeriodAtATime();
    void leaseWithNothingLeftToPayCloses();
    void receiptPreviewedInTwoCopiesByTheReportHost();

private:
    // Finds a child by its object name and yields null when no child has that name; text() and the
    // test bodies dereference the result, so every name used here must exist in the window.
    template <class W>
    W* control(const char* name) { return m_window->findChild<W*>(QString::fromLatin1(name)); }
    QString text(const char* label) { return control<QLabel>(label)->text(); }
    // The model behind the charges grid, whose rows are the task charges loaded for the lease.
    QAbstractItemModel* grid() { return control<QTableView>("ATSGrid")->model(); }
    // Writes through the model with EditRole, and the window reacts to it: the tests below see the
    // total change after each such write.
    void setCell(int row, int column, const QVariant& value) { grid()->setData(grid()->index(row, column), value, Qt::EditRole); }
    // With ownPreview, previews are recorded in m_previewed; with false, the window previews
    // through the report host, which only the two-copy test needs.
    void open(bool ownPreview = true);

    std::unique_ptr<ConnectedDataModule> m_data;
    std::unique_ptr<ScriptedResponder> m_boxes;
    std::unique_ptr<TRentPaid> m_window;
    // Both IDs are set by init and used to check what the window shows and saves.
    qint64 m_lease = 0;
    qint64 m_task = 0;
    // The receipt refs passed to the preview callback, in call order.
    QStringList m_previewed;
};

namespace {

// The optional from parse is dereferenced without a check, so only valid money literals belong
// here.
Money m(const char* text)
{
    return *Money::parse(QString::fromLatin1(text));
}

// An open month that starts after today, so the payment date is its first day.
const QDate PeriodStart(2099, 1, 1);

} // namespace

void tst_RentPaidForm::init()
{
    // Each test gets a new data module, so each one starts from the same rows.
    m_data = std::make_unique<ConnectedDataModule>();
    m_boxes = std::make_unique<ScriptedResponder>();
    m_previewed.clear();
    Database& db = m_data->db();
    // This is the text CommentsEdit shows when the window opens.
    m_data->exec(QStringLiteral("UPDATE options SET receiptcomment = 'Rent is due weekly in advance'"));
    Fixture::setOpenPeriod(db, PeriodStart, PeriodStart.addDays(30));
    const qint64 owner = Fixture::insertOwner(db, {.commission = m("8.8")});
    Fixture::insertProperty(db, {.propertyID = QStringLiteral("PROP1"), .ownerID = owner});
    m_lease = Fixture::insertLease(db, {.tenantname2 = QStringLiteral("Tom Tenant"), .useATScharge = true,
                                        .ATSdetails = QStringLiteral("Water usage"), .ATSamount = m("25.5")});
    // Three 7-day periods from 1 July 2024 at 400 each (1-7, 8-14 and 15-21 July). They give the
    // spin box its maximum of 3 and the dates in the details.
    Fixture::insertRentSchedule(db, m_lease, QDate(2024, 7, 1), 3, 7, m("400"));
    m_task = Fixture::insertTask(db, {.tasktype = QStringLiteral("T"), .title = QStringLiteral("Lawn mowing"),
                                      .status = QStringLiteral("Completed")});
    // These become grid rows 0 and 1, with amounts 30 and 45.50.
    for (const char* amount : {"30", "45.5"})
        Fixture::insertTaskLink(db, {.taskID = m_task, .ID = m_lease, .amount = m(amount)});
}

void tst_RentPaidForm::cleanup()
{
    // The window is destroyed first, so any box it raises while closing is recorded before the
    // unexpected list is checked. The data module goes last, in reverse order of creation.
    m_window.reset();
    QVERIFY2(m_boxes->unexpected.isEmpty(), qPrintable(m_boxes->unexpected.join(QLatin1Char('|'))));
    m_boxes.reset();
    m_data.reset();
}

void tst_RentPaidForm::open(bool ownPreview)
{
    // Each call makes a new window and destroys the previous one, if any.
    m_window = std::make_unique<TRentPaid>();
    if (ownPreview)
        m_window->setPreview([this](const QString& ref) { m_previewed << ref; });
    // As the main window sets it.
    QVERIFY(m_window->setProperty("LeaseIDStr", QString::number(m_lease)));
    m_window->show();
}

void tst_RentPaidForm::showsTheLeaseItsRentAndCharges()
{
    open();
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Rent Paid"));
    QCOMPARE(text("LeaseLabel"), QString::number(m_lease));
    QCOMPARE(text("TenantLabel"), QStringLiteral("Tess Tenant, Tom Tenant"));
    QCOMPARE(text("PropertyLabel"), QStringLiteral("10 River Road, New Farm, Brisbane, QLD, 4005, Australia"));
    QCOMPARE(text("NumPeriodsLabel"), QStringLiteral("Weekly"));
    auto* date = control<DatePicker>("DatePaidPicker");
    QCOMPARE(date->date(), PeriodStart);
    QCOMPARE(date->minimumDate(), PeriodStart);
    auto* periods = control<QSpinBox>("NumPeriodsEdit");
    QVERIFY(periods->isEnabled());
    QCOMPARE(periods->value(), 1);
    QCOMPARE(periods->maximum(), 3);
    QCOMPARE(control<QLineEdit>("TransDetails")->text(), QStringLiteral("Rent Paid 01/07/2024 - 07/07/2024"));
    QCOMPARE(control<MoneyEdit>("AmountPaidEdit")->value(), m("400"));
    QCOMPARE(control<QComboBox>("PaymentTypeComboBox")->currentIndex(), -1);
    QCOMPARE(control<QComboBox>("PaymentTypeComboBox")->count(), 5);
    QVERIFY(control<QCheckBox>("ATSCheckBox")->isChecked());
    QVERIFY(control<QLineEdit>("ATSEdit")->isVisible());
    QCOMPARE(control<QLineEdit>("ATSEdit")->text(), QStringLiteral("Water usage"));
    QCOMPARE(control<MoneyEdit>("AmountATSEdit")->value(), m("25.5"));
    QCOMPARE(control<QLineEdit>("CommentsEdit")->text(), QStringLiteral("Rent is due weekly in advance"));
    QVERIFY(control<QTableView>("ATSGrid")->isVisible());
    QCOMPARE(grid()->rowCount(), 2);
    QCOMPARE(grid()->index(1, TRentPaid::DescriptionColumn).data().toString(), QStringLiteral("Lawn mowing"));
    QCOMPARE(grid()->index(1, TRentPaid::TaskColumn).data().toLongLong(), m_task);
    // Rent of 400 for one period plus the ATS 25.50; neither grid charge is ticked yet.
    QCOMPARE(text("TotalLabel"), QStringLiteral("425.50"));

    // Every change recomputes the rent, the details and the total.
    control<QLineEdit>("TransDetails")->setText(QStringLiteral("typed"));
    // Three periods run to 21 July, and the typed details text is replaced by the recomputed one.
    periods->setValue(3);
    QCOMPARE(control<QLineEdit>("TransDetails")->text(), QStringLiteral("Rent Paid 01/07/2024 - 21/07/2024"));
    QCOMPARE(m_window->PaidToDate, QDate(2024, 7, 21));
    // 3 × 400 + 25.50.
    QCOMPARE(text("TotalLabel"), QStringLiteral("1,225.50"));
    setCell(0, TRentPaid::TickColumn, true);
    // Ticking row 0 adds its 30.
    QCOMPARE(text("TotalLabel"), QStringLiteral("1,255.50"));
    setCell(0, TRentPaid::AmountColumn, QVariant::fromValue(m("12")));
    // The edited amount replaces the 30: 1,255.50 - 30 + 12 = 1,237.50.
    QCOMPARE(text("TotalLabel"), QStringLiteral("1,237.50"));
    control<QCheckBox>("ATSCheckBox")->click();
    QVERIFY(!control<QLineEdit>("ATSEdit")->isVisible());
    // Unticking ATS hides its edit and takes the 25.50 off the total.
    QCOMPARE(text("TotalLabel"), QStringLiteral("1,212.00"));
}

void tst_RentPaidForm::acceptSavesAndCloses()
{
    open();
    control<QSpinBox>("NumPeriodsEdit")->setValue(2);
    control<QComboBox>("PaymentTypeComboBox")->setCurrentText(QStringLiteral("Cash"));
    control<QComboBox>("ATSPaymentTypeComboBox")->setCurrentText(QStringLiteral("EFTPOS"));
    setCell(1, TRentPaid::TickColumn, true);
    setCell(1, TRentPaid::PaymentTypeColumn, QStringLiteral("Cheque"));
    m_boxes->answerQuestions({true});
    // Accept asks one question, and the scripted yes lets the save go ahead.
    QTest::mouseClick(control<QPushButton>("SaveBtn"), Qt::LeftButton);

    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Click YES to Save this Rent Receipt OR click NO to Cancel.")});
    // The receipt takes number 1, the value options.nextreceipt still holds when nothing has been
    // saved.
    QCOMPARE(m_previewed, QStringList{QStringLiteral("1")});
    QCOMPARE(m_window->result(), int(QDialog::Accepted));
    QVERIFY(!m_window->isVisible());
    // One rent row covers both periods (800), followed by separate A rows for the ATS 25.50 and
    // the ticked 45.50 charge.
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT group_concat(transtype || ':' || gross, ' ') FROM (SELECT * FROM trans ORDER BY transID)")).toString(),
             QStringLiteral("R:8000000 A:255000 A:455000"));
    // The first two periods are marked paid and the third stays open.
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT group_concat(status, '') FROM (SELECT status FROM rent ORDER BY datefrom)")).toString(), QStringLiteral("110"));
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT amount3 FROM receipt")).toLongLong(), 455000);
}

void tst_RentPaidForm::noKeepsTheWindowAndItsInput()
{
    open();
    control<QComboBox>("PaymentTypeComboBox")->setCurrentText(QStringLiteral("Cash"));
    // Unticking ATS drops its payment-type check, so with Cash chosen the entry passes and the
    // question is asked.
    control<QCheckBox>("ATSCheckBox")->click();
    m_boxes->answerQuestions({false});
    QTest::mouseClick(control<QPushButton>("SaveBtn"), Qt::LeftButton);
    QVERIFY(m_window->isVisible());
    QCOMPARE(control<QComboBox>("PaymentTypeComboBox")->currentText(), QStringLiteral("Cash"));
    // The answer was no: nothing is written and the receipt number is not used up.
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT COUNT(*) FROM trans")).toInt(), 0);
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT nextreceipt FROM options")).toInt(), 1);
}

void tst_RentPaidForm::refusedAcceptPaintsTheFailedCells()
{
    open();
    // The ATS payment type is given, so the only failures are the missing main payment type and
    // the missing type on ticked row 0.
    control<QComboBox>("ATSPaymentTypeComboBox")->setCurrentText(QStringLiteral("Cash"));
    setCell(0, TRentPaid::TickColumn, true);
    QTest::mouseClick(control<QPushButton>("SaveBtn"), Qt::LeftButton);
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("The Rent cannot be received because:\n"
                                                          "\n - A Payment Type must be selected"
                                                          "\n - ATS Payment type missing from line 1")});
    // Only the cells that failed are marked. Row 0 still has its amount of 30, so its amount cell
    // stays clear.
    QVERIFY(GridMarks::isMarked(grid()->index(0, TRentPaid::PaymentTypeColumn)));
    QVERIFY(!GridMarks::isMarked(grid()->index(0, TRentPaid::AmountColumn)));
    // Painting is no change of the input: the details stay as typed.
    QCOMPARE(control<QLineEdit>("TransDetails")->text(), QStringLiteral("Rent Paid 01/07/2024 - 07/07/2024"));

    control<QComboBox>("PaymentTypeComboBox")->setCurrentText(QStringLiteral("Cash"));
    setCell(0, TRentPaid::PaymentTypeColumn, QStringLiteral("Cash"));
    m_boxes->answerQuestions({true});
    QTest::mouseClick(control<QPushButton>("SaveBtn"), Qt::LeftButton);
    // An Accept that passes clears the marks left by the refused one.
    QVERIFY(!GridMarks::isMarked(grid()->index(0, TRentPaid::PaymentTypeColumn)));
    QCOMPARE(m_window->result(), int(QDialog::Accepted));
}

void tst_RentPaidForm::sixthChargeIsNotTicked()
{
    // Four more charges of 1 make six grid rows: 30, 45.50, 1, 1, 1 and 1.
    for (int i = 0; i < 4; ++i)
        Fixture::insertTaskLink(m_data->db(), {.taskID = m_task, .ID = m_lease, .amount = m("1")});
    open();
    control<QCheckBox>("ATSCheckBox")->click();
    for (int row = 0; row < 5; ++row)
        setCell(row, TRentPaid::TickColumn, true);
    const QString total = text("TotalLabel");
    // 400 rent with ATS off, plus the five ticked charges: 30 + 45.50 + 1 + 1 + 1 = 78.50.
    QCOMPARE(total, QStringLiteral("478.50"));
    // A sixth tick raises the limit box, the cell is set back to unticked and the total does not
    // move.
    setCell(5, TRentPaid::TickColumn, true);
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("You already have a maximum of 5 items checked!")});
    QVERIFY(!grid()->index(5, TRentPaid::TickColumn).data(Qt::EditRole).toBool());
    QCOMPARE(text("TotalLabel"), total);
}

void tst_RentPaidForm::laterPeriodPaidTakesOnePeriodAtATime()
{
    // Pays the second period (8-14 July) while the first is still open.
    m_data->exec(QStringLiteral("UPDATE rent SET status = 1, ref = '9' WHERE datefrom = '2024-07-08'"));
    open();
    // The period count is then fixed at one, so the amount stays at one period's 400.
    QVERIFY(!control<QSpinBox>("NumPeriodsEdit")->isEnabled());
    QCOMPARE(control<QSpinBox>("NumPeriodsEdit")->value(), 1);
    QCOMPARE(control<MoneyEdit>("AmountPaidEdit")->value(), m("400"));
}

void tst_RentPaidForm::leaseWithNothingLeftToPayCloses()
{
    m_data->exec(QStringLiteral("UPDATE rent SET status = 1"));
    open();
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("All rent on lease(%1) has been paid!").arg(m_lease)});
    // QTRY_VERIFY polls, which lets the window close after open has returned.
    QTRY_VERIFY(!m_window->isVisible());
    QCOMPARE(m_window->result(), int(QDialog::Rejected));
}

void tst_RentPaidForm::receiptPreviewedInTwoCopiesByTheReportHost()
{
    // Links the report definitions into the data folder, so the report host finds them there.
    QVERIFY(QFile::link(qEnvironmentVariable("QUORVALEN_SOURCE_DIR") + QStringLiteral("/reports"),
                        m_data->folder() + QStringLiteral("/reports")));
    TReport host;
    // Report is the global host through which the window previews here. It points at this stack
    // object and is cleared before host goes out of scope.
    Report = &host;
    QStringList shown;
    // Every modal dialog is answered Accepted. When the dialog is the report preview, the text
    // items of all prepared pages are collected first.
    m_boxes->setModalDriver([&](QDialog* dialog) {
        if (qobject_cast<ReportPreview*>(dialog)) {
            for (const DisplayPage& page : host.frxReport1->preparedPages().pages)
                for (const DisplayItem& item : page.items)
                    if (item.kind == DisplayItem::Kind::Text)
                        shown << host.frxReport1->preparedPages().textOf(item);
        }
        return int(QDialog::Accepted);
    });
    open(false);
    control<QComboBox>("PaymentTypeComboBox")->setCurrentText(QStringLiteral("Cash"));
    control<QCheckBox>("ATSCheckBox")->click();
    m_boxes->answerQuestions({true});
    QTest::mouseClick(control<QPushButton>("SaveBtn"), Qt::LeftButton);
    Report = nullptr;
    QCOMPARE(m_window->result(), int(QDialog::Accepted));
    // The receipt is printed in two copies, so each of its texts appears twice across the pages.
    QCOMPARE(shown.count(QStringLiteral("Receipt No. 1")), 2);
    QCOMPARE(shown.count(QStringLiteral("Rent Paid 01/07/2024 - 07/07/2024")), 2);
}

QTEST_MAIN(tst_RentPaidForm)
#include "tst_rentpaidform.moc"
