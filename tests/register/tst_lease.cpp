/*
 * Opens a lease with three monthly rent items, the first one paid, and checks its display, changes
 * to the rent schedule, the checks made on save, cancelling, the bank-file fields and printing the
 * agreement. Tests begin a TransactionGuard in open before OpenLease and call finish once the
 * window has closed; finish commits only if the window set Saved. Item changes are written to the
 * database at once, so that commit, or its absence, decides whether they last. ScriptedResponder
 * records every message, and cleanup fails the test on any it was not told to expect.
 */
#include "register/LeaseForm.h"

#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "platform/widgets/BsbEdit.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/GridMarks.h"
#include "platform/widgets/MoneyEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPreview.h"
#include "register/RentItemModel.h"
#include "reporting/ReportForm.h"
#include "support/ConnectedDataModule.h"
#include "support/Fixture.h"
#include "support/ReportTemplates.h"
#include "support/ScriptedResponder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// Heading of every schedule message; each problem follows on its own line starting with " - ".
const QString NeedsCorrecting = QStringLiteral("Rent items need correcting\n");

} // namespace

// The lease window inside the transaction its opener owns, as the main window opens it.
class tst_Lease : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensTheLeaseAndItsItems();
    void missingLease();
    void splittingAnItemKeepsTheTotal();
    void changedScheduleMustKeepItsShape_data();
    void changedScheduleMustKeepItsShape();
    void paidItemsStayAsTheyAre();
    void everyItemDeleted();
    void cancelThrowsEverythingAway();
    void closesOnlyThroughSaveOrCancel();
    void otherChangesSaveWithoutScheduleCheck();
    void bankDetailsNeededForTheBankFile();
    void printsTheAgreement();

private:
    // The guard has to exist before OpenLease, because the window writes item changes as soon as
    // they are made.
    void open(qint64 leaseID)
    {
        m_transaction = std::make_unique<TransactionGuard>(m_data->db());
        QVERIFY(m_window->OpenLease(leaseID));
        m_window->show();
    }
    // What the opener does once the window has closed.
    void finish()
    {
        // Dropping an uncommitted guard is expected to leave the database as it was, which
        // cancelThrowsEverythingAway checks.
        if (m_window->Saved)
            m_transaction->Commit();
        m_transaction.reset();
    }
    // The window hands out its model as const, and the tests need setData on it.
    RentItemModel* items() { return const_cast<RentItemModel*>(m_window->items()); }
    // The current index goes to FromColumn of the row; Add and Delete act on the current row.
    void select(int row) { m_window->PaymentGrid->setCurrentIndex(items()->index(row, RentItemModel::FromColumn)); }
    // setCell requires the edit to be accepted, so the tests of refused edits call setData
    // directly.
    void setCell(int row, int column, const QVariant& value) { QVERIFY(items()->setData(items()->index(row, column), value)); }
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    QStringList storedRent()
    {
        // rentID breaks ties, so two items starting on the same day, as after a split, stay in
        // insertion order.
        Query q(m_data->db().connection(), QStringLiteral(
            "SELECT datefrom, dateto, rentdue, status FROM rent WHERE leaseID = ? ORDER BY datefrom, rentID"));
        q.bind(m_lease);
        q.exec();
        QStringList rows;
        // Values come back raw: ISO dates, rentdue in ten-thousandths of a dollar (10000000 for
        // $1000) and status 1 for paid.
        while (q.next())
            rows << QStringLiteral("%1 %2 %3 %4").arg(q.text(0), q.text(1), q.text(2), q.text(3));
        return rows;
    }
    QStringList gridRows() const
    {
        QStringList rows;
        // Grid rows in display form, with two-decimal amounts and " paid" marking paid items.
        for (const RentItem& item : m_window->items()->items())
            rows << QStringLiteral("%1 %2 %3%4").arg(item.row.from.toString(Qt::ISODate), item.row.to.toString(Qt::ISODate),
                                                     item.row.rentDue.toString2(), item.paid ? QStringLiteral(" paid") : QString());
        return rows;
    }

    std::unique_ptr<ConnectedDataModule> m_data;
    std::unique_ptr<ScriptedResponder> m_boxes;
    std::unique_ptr<TLease> m_window;
    std::unique_ptr<TransactionGuard> m_transaction;
    // m_schedule is the stored schedule straight after init, the baseline for the checks that
    // nothing changed.
    qint64 m_lease = 0;
    QStringList m_schedule;
};

// January to March 2024 at $1000.00 a month, January paid by receipt 17.
void tst_Lease::init()
{
    m_data = std::make_unique<ConnectedDataModule>();
    Fixture::insertProperty(m_data->db(), {.ownerID = Fixture::insertOwner(m_data->db())});
    m_lease = Fixture::insertLease(m_data->db(), {.leasefrom = QDate(2024, 1, 1), .leaseto = QDate(2024, 3, 31),
                                                  .payperiod = "C", .payamount = Money::fromDollars(1000)});
    // January gets status 1 and receipt reference 17, which makes it the paid item; February and
    // March are left unpaid.
    Fixture::insertRent(m_data->db(), {.leaseID = m_lease, .rentdue = Money::fromDollars(1000), .datefrom = QDate(2024, 1, 1),
                                       .dateto = QDate(2024, 1, 31), .status = 1, .ref = "17"});
    Fixture::insertRent(m_data->db(), {.leaseID = m_lease, .rentdue = Money::fromDollars(1000), .datefrom = QDate(2024, 2, 1),
                                       .dateto = QDate(2024, 2, 29)});
    Fixture::insertRent(m_data->db(), {.leaseID = m_lease, .rentdue = Money::fromDollars(1000), .datefrom = QDate(2024, 3, 1),
                                       .dateto = QDate(2024, 3, 31)});
    m_schedule = storedRent();
    m_boxes = std::make_unique<ScriptedResponder>();
    // The window is built here but not opened; each test opens it through open or calls OpenLease
    // itself.
    m_window = std::make_unique<TLease>();
}

void tst_Lease::cleanup()
{
    m_window.reset();
    m_transaction.reset();
    QVERIFY2(m_boxes->unexpected.isEmpty(), qPrintable(m_boxes->unexpected.join(QLatin1Char('|'))));
    m_boxes.reset();
    m_data.reset();
}

void tst_Lease::opensTheLeaseAndItsItems()
{
    open(m_lease);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Lease Details"));
    QCOMPARE(m_window->PageControlLease->currentIndex(), 0);
    QCOMPARE(m_window->LeaseIDLabel->text(), QString::number(m_lease));
    QCOMPARE(m_window->PayPeriodDBRadioGroup->value(), QStringLiteral("C"));
    // In an opened lease the pay period and start date are disabled and the amount is read-only.
    QVERIFY(!m_window->PayPeriodDBRadioGroup->isEnabled() && !m_window->LeaseFromPicker->isEnabled());
    QVERIFY(m_window->AmountDBEdit->isReadOnly());
    QCOMPARE(m_window->LeaseStatusDBRadioGroup->value(), QStringLiteral("1"));
    QCOMPARE(m_window->findChild<QLineEdit*>(QStringLiteral("property_street"))->text(), QStringLiteral("10 River Road"));
    QVERIFY(m_window->findChild<QLineEdit*>(QStringLiteral("owner_lastname"))->isReadOnly());
    QCOMPARE(m_window->CountryComboBox->currentText(), QStringLiteral("Australia"));
    // The country combo holds one entry per row of the country table.
    QCOMPARE(m_window->CountryComboBox->count(), m_data->scalar(QStringLiteral("SELECT COUNT(*) FROM country")).toInt());
    QCOMPARE(m_window->TenantDOB[0]->date(), QDate(1990, 1, 1));
    // The second tenant has no date of birth, so its picker shows blank text rather than a date.
    QCOMPARE(m_window->TenantDOB[1]->text().trimmed(), QString());

    QCOMPARE(gridRows(), (QStringList{"2024-01-01 2024-01-31 1000.00 paid", "2024-02-01 2024-02-29 1000.00",
                                      "2024-03-01 2024-03-31 1000.00"}));
    // The model keeps rent id, status and receipt reference, but the grid hides them.
    for (int column : {RentItemModel::RentIDColumn, RentItemModel::StatusColumn, RentItemModel::ReceiptRefColumn})
        QVERIFY(m_window->PaymentGrid->isColumnHidden(column));
    QCOMPARE(m_window->TotalRentItemsLabel->text(), QStringLiteral("Total Rent Items: 3"));
    // Three $1000 items total $3,000.00, of which the paid January is $1,000.00 and $2,000.00 is
    // left. LeaseTotal holds the loaded total that the save check compares against.
    QCOMPARE(m_window->TotalLabel->text(), QStringLiteral("$3,000.00"));
    QCOMPARE(m_window->PaidLabel->text(), QStringLiteral("$1,000.00"));
    QCOMPARE(m_window->LeftLabel->text(), QStringLiteral("$2,000.00"));
    QCOMPARE(m_window->LeaseTotal, Money::fromDollars(3000));
    QVERIFY(!m_window->ItemsChanged);

    // A paid item is struck out and cannot be edited; its balloon names the receipt.
    const QModelIndex paid = items()->index(0, RentItemModel::AmountColumn);
    QVERIFY(paid.data(Qt::FontRole).value<QFont>().strikeOut());
    QVERIFY(!(paid.flags() & Qt::ItemIsEditable));
    QVERIFY(items()->index(1, RentItemModel::AmountColumn).flags() & Qt::ItemIsEditable);
    // Status is not editable even on an unpaid item.
    QVERIFY(!(items()->index(1, RentItemModel::StatusColumn).flags() & Qt::ItemIsEditable));
    // The receipt line appears only on paid items, as the next check confirms for row 1.
    QCOMPARE(paid.data(Qt::ToolTipRole).toString(),
             QStringLiteral("Rent item\n\nRent $1000.00\n\nFrom: 01/01/2024\nTo: 31/01/2024\n\nReceipt no. 17"));
    QVERIFY(!items()->index(1, 1).data(Qt::ToolTipRole).toString().contains(QStringLiteral("Receipt")));
}

void tst_Lease::missingLease()
{
    TransactionGuard transaction(m_data->db());
    QVERIFY(!m_window->OpenLease(m_lease + 100));
}

void tst_Lease::splittingAnItemKeepsTheTotal()
{
    open(m_lease);
    select(1);
    // Add on February inserts a $0.00 copy of its period before it and makes that copy current, so
    // the total is unchanged. The copy is inserted into the database at once, with the highest
    // rentID.
    click(m_window->AddItemBtn);
    QVERIFY(m_window->ItemsChanged);
    QCOMPARE(gridRows(), (QStringList{"2024-01-01 2024-01-31 1000.00 paid", "2024-02-01 2024-02-29 0.00",
                                      "2024-02-01 2024-02-29 1000.00", "2024-03-01 2024-03-31 1000.00"}));
    QCOMPARE(m_window->PaymentGrid->currentIndex().row(), 1);
    const qint64 added = items()->item(1).rentID;
    QCOMPARE(added, m_data->scalar(QStringLiteral("SELECT MAX(rentID) FROM rent")).toLongLong());
    // The database already holds four items before any save.
    QCOMPARE(storedRent().size(), 4);

    // The amount typed into the grid's editor, as the user would.
    const QModelIndex amount = items()->index(1, RentItemModel::AmountColumn);
    m_window->PaymentGrid->setCurrentIndex(amount);
    m_window->PaymentGrid->edit(amount);
    // The grid's editor for amounts is a MoneyEdit, found as a child of the view once edit() has
    // opened it.
    auto* editor = m_window->PaymentGrid->findChild<MoneyEdit*>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("400.5"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Return commits the typed value; QTRY_COMPARE waits in case the commit arrives through the
    // event loop.
    QTRY_COMPARE(items()->item(1).row.rentDue, *Money::parse(u"400.5"));
    // Splitting February at the 14th and 15th into 400.50 and 599.50 keeps the month at $1000.00
    // with no gap in the dates, so the save check passes.
    setCell(1, RentItemModel::ToColumn, QDate(2024, 2, 14));
    setCell(2, RentItemModel::FromColumn, QDate(2024, 2, 15));
    setCell(2, RentItemModel::AmountColumn, QVariant::fromValue(*Money::parse(u"599.5")));
    // Each edit is written at once; the labels keep the totals as loaded.
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT rentdue FROM rent WHERE rentID = %1").arg(added)).toLongLong(), 4005000);
    QCOMPARE(m_window->TotalLabel->text(), QStringLiteral("$3,000.00"));

    // Save passes without a message, sets Saved and hides the window; finish then commits.
    click(m_window->SaveBtn);
    QVERIFY(m_boxes->requests.isEmpty());
    QVERIFY(m_window->Saved);
    QVERIFY(!m_window->isVisible());
    finish();
    // 400.5 and 599.5 are stored as 4005000 and 5995000, and the paid January keeps status 1.
    QCOMPARE(storedRent(), (QStringList{"2024-01-01 2024-01-31 10000000 1", "2024-02-01 2024-02-14 4005000 0",
                                        "2024-02-15 2024-02-29 5995000 0", "2024-03-01 2024-03-31 10000000 0"}));
}

void tst_Lease::changedScheduleMustKeepItsShape_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QList<int>>("marked");   // row * 10 + column
    // original is the value that setCell writes back afterwards to make the schedule valid again.
    QTest::addColumn<QVariant>("original");

    // Raising March by $5 breaks only the total, and no cell is marked for it.
    QTest::newRow("total raised") << 2 << int(RentItemModel::AmountColumn) << QVariant::fromValue(Money::fromDollars(1005))
        << "\n - Total Lease value must be $3000.00 but it's currently $3005.00, a difference of $5.00" << QList<int>()
        << QVariant::fromValue(Money::fromDollars(1000));
    // Starting March on the 2nd leaves a one-day gap, and only the moved From cell is marked, as
    // 21.
    QTest::newRow("gap") << 2 << int(RentItemModel::FromColumn) << QVariant(QDate(2024, 3, 2))
        << "\n - There are 1 incorrect Date or Amount fields (see yellow highlighted cells)" << QList<int>{21}
        << QVariant(QDate(2024, 3, 1));
    // Ending on the 30th misses the lease end date as well, so both lines appear and that To cell
    // is marked.
    QTest::newRow("ends early") << 2 << int(RentItemModel::ToColumn) << QVariant(QDate(2024, 3, 30))
        << "\n - End of lease date is incorrect!\n - There are 1 incorrect Date or Amount fields (see yellow highlighted cells)"
        << QList<int>{22} << QVariant(QDate(2024, 3, 31));
    // A zero amount counts as an incorrect cell and also lowers the total by $1000.
    QTest::newRow("under a cent")  << 1 << int(RentItemModel::AmountColumn) << QVariant::fromValue(Money())
        << "\n - Total Lease value must be $3000.00 but it's currently $2000.00, a difference of -$1000.00"
           "\n - There are 1 incorrect Date or Amount fields (see yellow highlighted cells)" << QList<int>{13}
        << QVariant::fromValue(Money::fromDollars(1000));
}

void tst_Lease::changedScheduleMustKeepItsShape()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QVariant, value);
    QFETCH(QString, lines);
    QFETCH(QList<int>, marked);
    QFETCH(QVariant, original);

    open(m_lease);
    setCell(row, column, value);
    click(m_window->SaveBtn);
    // Exactly one message appears, made of the heading and the expected lines, and the window
    // stays open and unsaved.
    QCOMPARE(m_boxes->texts(), QStringList{NeedsCorrecting + lines});
    QVERIFY(!m_window->Saved);
    QVERIFY(m_window->isVisible());
    QList<int> painted;
    // Scans the three date and amount columns of every row, row by row, and encodes each marked
    // cell as row * 10 + column for comparison with the expected list.
    for (int r = 0; r < items()->rowCount(); ++r)
        for (int c : {RentItemModel::FromColumn, RentItemModel::ToColumn, RentItemModel::AmountColumn})
            if (GridMarks::isMarked(items()->index(r, c)))
                painted << r * 10 + c;
    QCOMPARE(painted, marked);

    // Put right, the marks go and the save goes through.
    setCell(row, column, original);
    click(m_window->SaveBtn);
    QVERIFY(m_window->Saved);
    QVERIFY(!GridMarks::isMarked(items()->index(row, column)));
}

void tst_Lease::paidItemsStayAsTheyAre()
{
    open(m_lease);
    // On the paid January, Add before it and Delete are both refused with one message each, and
    // setData on its amount returns false.
    select(0);
    click(m_window->AddItemBtn);
    click(m_window->DeleteItemBtn);
    QCOMPARE(m_boxes->texts(), (QStringList{"You can't insert an item prior to a PAID rent item.", "This item cannot be deleted."}));
    QVERIFY(!items()->setData(items()->index(0, RentItemModel::AmountColumn), QVariant::fromValue(Money::fromDollars(1))));
    // Refused actions leave ItemsChanged false and write nothing.
    QVERIFY(!m_window->ItemsChanged);
    QCOMPARE(storedRent(), m_schedule);
}

void tst_Lease::everyItemDeleted()
{
    // Marking every item unpaid makes all of them deletable.
    m_data->exec(QStringLiteral("UPDATE rent SET status = 0, ref = NULL"));
    open(m_lease);
    // Each Delete removes one item, and the deletions are written at once.
    for (int i = 0; i < 3; ++i)
        click(m_window->DeleteItemBtn);
    QCOMPARE(items()->rowCount(), 0);
    QCOMPARE(storedRent(), QStringList());
    // With nothing left, adding or deleting does nothing.
    click(m_window->AddItemBtn);
    click(m_window->DeleteItemBtn);
    QVERIFY(m_boxes->requests.isEmpty());
    QCOMPARE(storedRent(), QStringList());

    // With no items left, the check reports both the start and the end date and the whole $3000
    // difference.
    click(m_window->SaveBtn);
    QCOMPARE(m_boxes->texts(), QStringList{NeedsCorrecting + QStringLiteral(
        "\n - Start of lease date is incorrect!\n - End of lease date is incorrect!"
        "\n - Total Lease value must be $3000.00 but it's currently $0.00, a difference of -$3000.00")});
    QVERIFY(!m_window->Saved);
}

void tst_Lease::cancelThrowsEverythingAway()
{
    open(m_lease);
    // Deletes March, splits February and renames the tenant, then cancels with CloseBtn. After
    // finish, the stored schedule and tenant name are as before, even though the item changes had
    // been written.
    select(2);
    click(m_window->DeleteItemBtn);
    select(1);
    click(m_window->AddItemBtn);
    m_window->TenantName[0]->setText(QStringLiteral("Someone Else"));
    click(m_window->CloseBtn);
    QVERIFY(!m_window->Saved);
    QVERIFY(!m_window->isVisible());
    finish();
    QCOMPARE(storedRent(), m_schedule);
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT tenantname1 FROM lease")).toString(), QStringLiteral("Tess Tenant"));
}

void tst_Lease::closesOnlyThroughSaveOrCancel()
{
    open(m_lease);
    // Both close() and Escape are ignored without any message; the window closes only through
    // CloseBtn or Save.
    m_window->close();
    QVERIFY(m_window->isVisible());
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    QVERIFY(m_window->isVisible());
    QVERIFY(m_boxes->requests.isEmpty());
    click(m_window->CloseBtn);
    QVERIFY(!m_window->isVisible());
}

void tst_Lease::otherChangesSaveWithoutScheduleCheck()
{
    // A schedule that no longer adds up is left alone when no item is touched.
    m_data->exec(QStringLiteral("UPDATE rent SET rentdue = 5000000 WHERE status = 0 AND datefrom = '2024-03-01'"));
    // March was lowered to $500 (5000000) before opening, so the stored schedule totals $2500
    // instead of the lease's $3000.
    open(m_lease);
    m_window->LeaseStatusDBRadioGroup->setValue(QStringLiteral("2"));
    m_window->TenantName[1]->setText(QStringLiteral("Sam Tenant"));
    m_window->TenantDOB[1]->setDate(QDate(1992, 2, 29));
    m_window->findChild<QCheckBox*>(QStringLiteral("pay_gas"))->setChecked(true);
    m_window->findChild<QLineEdit*>(QStringLiteral("owner_phone"))->setText(QStringLiteral("07 3999 9999"));
    m_window->BondPaidEdit->setText(QStringLiteral("1600"));
    // Since no item changed, Save skips the schedule check and saves without a message.
    click(m_window->SaveBtn);
    QVERIFY(m_boxes->requests.isEmpty());
    QVERIFY(m_window->Saved);
    finish();

    Query q(m_data->db().connection(), QStringLiteral(
        "SELECT status, tenantname2, dob2, dob3, pay_gas, owner_phone, bondpaid, leasefrom, payamount, property_street FROM lease"));
    QVERIFY(q.execFirst());
    QStringList values;
    // Null columns read as NULL. dob3 was never set, the 1600 bond is stored as 16000000, and the
    // untouched start date, amount and street show that the other fields survive.
    for (int c = 0; c < 10; ++c)
        values << (q.isNull(c) ? QStringLiteral("NULL") : q.text(c));
    QCOMPARE(values, (QStringList{"2", "Sam Tenant", "1992-02-29", "NULL", "1", "07 3999 9999", "16000000", "2024-01-01",
                                  "10000000", "10 River Road"}));
}

void tst_Lease::bankDetailsNeededForTheBankFile()
{
    open(m_lease);
    m_window->PageControlLease->setCurrentIndex(3);
    m_window->findChild<QCheckBox*>(QStringLiteral("tenantABA"))->setChecked(true);
    m_window->findChild<QLineEdit*>(QStringLiteral("tenantaccname"))->setText(QStringLiteral("T Tenant"));
    // With ABA ticked and only the account name filled, Save lists all three missing fields in one
    // message.
    click(m_window->SaveBtn);
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral(
        "When you tick 'Include in Tenants ABA file' the following fields must be entered:\n"
        "\n - BSB\n - Account no.\n - Lodge ref")});
    QVERIFY(!m_window->Saved);

    // Six digits are typed into BSBEdit, and the field is saved as 123-456.
    QTest::keyClicks(m_window->BSBEdit, QStringLiteral("123456"));
    m_window->findChild<QLineEdit*>(QStringLiteral("tenantaccountnum"))->setText(QStringLiteral("12345678"));
    m_window->findChild<QLineEdit*>(QStringLiteral("tenantlodgeref"))->setText(QStringLiteral("RIV"));
    click(m_window->SaveBtn);
    QVERIFY(m_window->Saved);
    finish();
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT tenantABA || ' ' || tenantBSB || ' ' || tenantaccountnum FROM lease")).toString(),
             QStringLiteral("1 123-456 12345678"));
}

void tst_Lease::printsTheAgreement()
{
    // Links the report templates into the data folder and sets the options' leasetype before
    // printing.
    linkReportTemplates(m_data->folder());
    m_data->exec(QStringLiteral("UPDATE options SET leasetype = 'Q'"));
    TReport report;
    // Report is the global that the lease window prints through; it points at this stack form
    // until it is cleared after the click.
    Report = &report;
    QStringList agreement;
    m_boxes->setModalDriver([&](QDialog* dialog) {
        // When the preview opens, its prepared pages are read into agreement; every dialog is
        // accepted.
        if (qobject_cast<ReportPreview*>(dialog))
            agreement = reportTexts(Report->frxReport1->preparedPages());
        return int(QDialog::Accepted);
    });
    open(m_lease);
    // The agreement shows the lease as stored, without the changes not saved yet.
    m_window->TenantName[0]->setText(QStringLiteral("Someone Else"));
    click(m_window->PrintLeaseBtn);
    // Report is cleared at once, so it never points at this stack form after the test.
    Report = nullptr;
    QVERIFY(agreement.contains(QStringLiteral("Tess Tenant")));
    QVERIFY(!agreement.contains(QStringLiteral("Someone Else")));
    QVERIFY(m_window->isVisible());
    QVERIFY(m_boxes->requests.isEmpty());
}

QTEST_MAIN(tst_Lease)
#include "tst_lease.moc"
