/*
 * Drives the four-page TLeaseWizard through its widgets against a fresh database for each test.
 * Page 0 picks a rent-roll property, page 1 takes tenants, page 2 the terms and rent schedule, and
 * page 3 shows the review. Each Next click checks the current page and stays put with a box
 * listing every problem. On the review page it asks for confirmation, then writes the lease row
 * and its rent rows together or not at all. init seeds one owner and three properties and shows
 * the window, cleanup fails on any unscripted box, and fillToReview is the shared path to page 3.
 */
#include "register/LeaseWizardForm.h"

#include "platform/widgets/BsbEdit.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/MoneyEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "register/RentSchedule.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPreview.h"
#include "reporting/ReportForm.h"
#include "support/ConnectedDataModule.h"
#include "support/Fixture.h"
#include "support/ReportTemplates.h"
#include "support/ScriptedResponder.h"

#include "platform/db/Query.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// Heading of every page-check box; the bank-file check uses its own wording.
const QString Heading = QStringLiteral("You need to correct the following:\n");

} // namespace

class tst_LeaseWizard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensOnAnEmptyFirstPage();
    void pageChecksInOrder();
    void changingTheTermsEmptiesTheSchedule();
    void finishWritesLeaseAndSchedule();
    void finishPreviewsTheAgreement();
    void answeringNoWritesNothing();
    void failureWritesNothing();
    void bankDetailsNeededForTheBankFile();
    void showingAgainStartsAfresh();

private:
    void next() { QTest::mouseClick(m_window->NextBtn, Qt::LeftButton); }
    void back() { QTest::mouseClick(m_window->BackBtn, Qt::LeftButton); }
    // Zero-based page index: 0 property, 1 tenants, 2 terms, 3 review.
    int page() const { return m_window->Wizard->GetPageIndex(); }
    void selectProperty(int row) { m_window->PropertyGrid->setCurrentIndex(m_window->PropertyGrid->model()->index(row, 0)); }
    // Fills every page for a calendar-month lease of RIV2 and moves on to the review.
    void fillToReview();
    // Text of the most recent box, or an empty string when none was raised, since value()
    // tolerates the index -1.
    QString lastText() const { return m_boxes->texts().value(m_boxes->texts().size() - 1); }
    // Row count of a table. The name is spliced into the SQL, so only fixed table names are
    // passed.
    qint64 count(const char* table) { return m_data->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toLongLong(); }

    std::unique_ptr<ConnectedDataModule> m_data;
    std::unique_ptr<ScriptedResponder> m_boxes;
    std::unique_ptr<TLeaseWizard> m_window;
    qint64 m_owner = 0;
};

void tst_LeaseWizard::init()
{
    m_data = std::make_unique<ConnectedDataModule>();
    m_owner = Fixture::insertOwner(m_data->db(), {.firstname = "Olive", .lastname = "Owner", .phone = "07 3000 0000"});
    Fixture::insertProperty(m_data->db(), {.propertyID = "HILL1", .ownerID = m_owner});
    // RIV2 overrides street and pay_gas so the finish test can see both copied onto the lease.
    // OFF9 is off the rent roll and never listed.
    Fixture::insertProperty(m_data->db(), {.propertyID = "RIV2", .ownerID = m_owner, .street = "2 River Road", .pay_gas = true});
    Fixture::insertProperty(m_data->db(), {.propertyID = "OFF9", .ownerID = m_owner, .rentroll = false});
    m_boxes = std::make_unique<ScriptedResponder>();
    m_window = std::make_unique<TLeaseWizard>();
    m_window->show();
}

void tst_LeaseWizard::cleanup()
{
    m_window.reset();
    QVERIFY2(m_boxes->unexpected.isEmpty(), qPrintable(m_boxes->unexpected.join(QLatin1Char('|'))));
    m_boxes.reset();
    m_data.reset();
}

void tst_LeaseWizard::fillToReview()
{
    // Row 1 is RIV2, since the grid lists HILL1 first.
    selectProperty(1);
    next();
    m_window->TenantName[0]->setText(QStringLiteral("Tess Tenant"));
    m_window->TenantDOB[0]->setDate(QDate(1990, 5, 17));
    m_window->Contact[0]->setText(QStringLiteral("0400 111 222"));
    // Tenant 3 is ticked while tenant 2 is not, so the name typed into the second slot must be
    // ignored when saving. The third DOB is a leap day.
    m_window->Tenant3CheckBox->setChecked(true);
    m_window->TenantName[2]->setText(QStringLiteral("Sam Tenant"));
    m_window->TenantDOB[2]->setDate(QDate(1992, 2, 29));
    m_window->TenantName[1]->setText(QStringLiteral("Not ticked"));
    m_window->TenantEmailEdit->setText(QStringLiteral("tess@example.com"));
    next();
    // From 15 Jan to 10 Apr in calendar months at 1000, PaymentsBtn builds four periods: two part
    // months and two whole ones.
    m_window->StartOfLease->setDate(QDate(2024, 1, 15));
    m_window->EndOfLease->setDate(QDate(2024, 4, 10));
    m_window->PeriodComboBox->setCurrentIndex(int(PayPeriod::CalendarMonths));
    m_window->Amount->setText(QStringLiteral("1000"));
    m_window->LeaseStatusRadioGroup->setValue(QStringLiteral("1"));
    QTest::mouseClick(m_window->PaymentsBtn, Qt::LeftButton);
    next();
    QCOMPARE(page(), 3);
}

void tst_LeaseWizard::opensOnAnEmptyFirstPage()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Lease Wizard (Step 1)"));
    QCOMPARE(m_window->NextBtn->text(), QStringLiteral("Start"));
    QVERIFY(!m_window->BackBtn->isEnabled());
    QCOMPARE(m_window->StaticText1->text(), QStringLiteral("Lease Property"));
    QCOMPARE(m_window->StaticText2->text(), QStringLiteral("Select property for lease"));
    // The rent roll only, every column but the code hidden, and nothing chosen yet.
    const QAbstractItemModel* grid = m_window->PropertyGrid->model();
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->index(0, 0).data().toString(), QStringLiteral("HILL1"));
    // Column 13 of RIV2 reads True, so boolean columns display as words.
    QCOMPARE(grid->index(1, 13).data().toString(), QStringLiteral("True"));
    QCOMPARE(grid->columnCount(), 16);
    for (int column = 1; column < 16; ++column)
        QVERIFY(m_window->PropertyGrid->isColumnHidden(column));
    QVERIFY(!m_window->PropertyGrid->currentIndex().isValid());
    QCOMPARE(m_window->TotalLabel->text(), QStringLiteral("$0.00"));

    // A lease added after the window opened is still counted, so the details are built when a row
    // is selected.
    Fixture::insertLease(m_data->db(), {.propertyID = "RIV2"});
    selectProperty(1);
    QVERIFY(m_window->HTMLPropertyDetails->text().startsWith(QStringLiteral("<u><b>Property</b></u><br>\nRIV2<br><br>")));
    QVERIFY(m_window->HTMLPropertyDetails->text().contains(QStringLiteral("<u><b>Current Leases:</b></u> 1")));
}

void tst_LeaseWizard::pageChecksInOrder()
{
    // With no property chosen, Next stays on page 0 and keeps its Start caption.
    next();
    QCOMPARE(page(), 0);
    QCOMPARE(lastText(), Heading + QStringLiteral("\n - A Property must be selected"));
    QCOMPARE(m_window->NextBtn->text(), QStringLiteral("Start"));

    selectProperty(0);
    next();
    QCOMPARE(page(), 1);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Lease Wizard (Step 2)"));
    QCOMPARE(m_window->NextBtn->text(), QStringLiteral("&Next >"));
    // Tenant 2's fields stay disabled, and the notice memo stays hidden, until their boxes are
    // ticked.
    QVERIFY(!m_window->TenantName[1]->isEnabled());
    QVERIFY(m_window->NoticeAddressMemo->isHidden());

    m_window->Tenant2CheckBox->setChecked(true);
    QVERIFY(m_window->TenantName[1]->isEnabled() && m_window->TenantDOB[1]->isEnabled() && m_window->Contact[1]->isEnabled());
    // The comma check reports the third name even though its box is not ticked.
    m_window->TenantName[2]->setText(QStringLiteral("Lee, Sam"));
    m_window->DifferentAddressCheckBox->setChecked(true);
    QVERIFY(!m_window->NoticeAddressMemo->isHidden());
    m_window->ATSChargeCheckBox->setChecked(true);
    next();
    QCOMPARE(page(), 1);
    // Every problem on the page is listed at once, in this fixed order, and the page does not
    // change.
    QCOMPARE(lastText(), Heading + QStringLiteral("\n - At least 1 Tenant must be entered"
                                                  "\n - Tenant 2 has been checked but nothing entered"
                                                  "\n - Tenant 3 name cannot contain a comma!"
                                                  "\n - Use a different address for notices has not been entered"
                                                  "\n - When 'Use ATS default charge' is checked you must enter valid details and amount"));

    m_window->TenantName[0]->setText(QStringLiteral("Tess"));
    m_window->Tenant2CheckBox->setChecked(false);
    m_window->TenantName[2]->clear();
    m_window->DifferentAddressCheckBox->setChecked(false);
    m_window->ATSChargeCheckBox->setChecked(false);
    next();
    QCOMPARE(page(), 2);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Lease Wizard (Step 3)"));

    next();
    QCOMPARE(page(), 2);
    // Page 2 reports status, period, amount and schedule together.
    QCOMPARE(lastText(), Heading + QStringLiteral("\n - Lease Status must be selected\n - Payment Period must be selected"
                                                  "\n - Amount per period must be greater than $0.00"
                                                  "\n - No Rent Due Payments have been created"));
    m_window->StartOfLease->setDate(QDate(2024, 7, 1));
    m_window->EndOfLease->setDate(QDate(2024, 7, 20));
    m_window->PeriodComboBox->setCurrentIndex(int(PayPeriod::Weekly));
    m_window->Amount->setText(QStringLiteral("350"));
    m_window->LeaseStatusRadioGroup->setValue(QStringLiteral("0"));
    QTest::mouseClick(m_window->PaymentsBtn, Qt::LeftButton);
    // Weekly from 1 to 20 July fits two full weeks at $350 plus a six-day remainder at 350 × 6 / 7
    // = $300. That gives three rows totalling $1,000.00.
    QCOMPARE(m_window->LeaseGrid->model()->rowCount(), 3);
    QCOMPARE(m_window->TotalLabel->text(), QStringLiteral("$1,000.00"));
    next();
    QCOMPARE(page(), 3);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Lease Wizard (Review)"));
    QCOMPARE(m_window->NextBtn->text(), QStringLiteral("&Finish"));
    // The review ends with the only ticked tenant.
    QVERIFY(m_window->HTMLReview->text().endsWith(QStringLiteral("\n<br><u><b>Tenant1:</b></u>Tess")));

    // Back to the first page: the buttons' own captions from now on.
    back();
    back();
    back();
    QCOMPARE(page(), 0);
    QCOMPARE(m_window->NextBtn->text(), QStringLiteral("&Next >"));
    QVERIFY(!m_window->BackBtn->isEnabled());
    // Three refusal boxes in all, one per failed page check.
    QCOMPARE(m_boxes->requests.size(), 3);
}

void tst_LeaseWizard::changingTheTermsEmptiesTheSchedule()
{
    fillToReview();
    // Going back keeps the schedule: 548.39 for 15–31 Jan (1000 × 17 / 31), 1000 each for February
    // and March, and 333.33 for 1–10 Apr (1000 × 10 / 30). Together these total 2,881.72.
    back();
    QCOMPARE(m_window->LeaseGrid->model()->rowCount(), 4);
    QCOMPARE(m_window->TotalLabel->text(), QStringLiteral("$2,881.72"));

    // Any change of the terms empties the schedule.
    m_window->PeriodComboBox->setCurrentIndex(int(PayPeriod::DayOfMonth));
    QCOMPARE(m_window->LeaseGrid->model()->rowCount(), 0);
    m_window->PeriodComboBox->setCurrentIndex(int(PayPeriod::Weekly));
    QTest::mouseClick(m_window->PaymentsBtn, Qt::LeftButton);
    const int weeks = m_window->LeaseGrid->model()->rowCount();
    QVERIFY(weeks > 0);
    // An end date before the start is refused once a rebuild is asked for.
    m_window->EndOfLease->setDate(QDate(2024, 1, 1));
    QCOMPARE(m_window->LeaseGrid->model()->rowCount(), 0);
    QTest::mouseClick(m_window->PaymentsBtn, Qt::LeftButton);
    QCOMPARE(lastText(), Heading + QStringLiteral("\n - Lease cannot end before Start of Lease"));

    m_window->EndOfLease->setDate(QDate(2024, 4, 10));
    QTest::mouseClick(m_window->PaymentsBtn, Qt::LeftButton);
    // Next is then refused on page 2 until the schedule is built again.
    m_window->Amount->setText(QStringLiteral("900"));
    QCOMPARE(m_window->LeaseGrid->model()->rowCount(), 0);
    next();
    QCOMPARE(page(), 2);
    QCOMPARE(lastText(), Heading + QStringLiteral("\n - No Rent Due Payments have been created"));
}

void tst_LeaseWizard::finishWritesLeaseAndSchedule()
{
    fillToReview();
    m_window->RentPaidOnEdit->setText(QStringLiteral("Monday"));
    m_window->MethodOfEdit->setText(QStringLiteral("Bank transfer"));
    m_window->AccNumEdit->setText(QStringLiteral("1234"));
    // Scripts a yes to the confirmation question that Finish asks.
    m_boxes->answerQuestions({true});
    next();

    QCOMPARE(m_boxes->texts().last(), QStringLiteral("Are you sure you wish to create the Lease?"));
    QVERIFY(m_window->Saved);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(count("lease"), 1);

    Query lease(m_data->db().connection(), QStringLiteral(
        "SELECT leaseID, propertyID, ownerID, status, leasefrom, leaseto, payperiod, payamount, property_street, pay_gas,"
        " owner_firstname, owner_phone, tenantname1, dob1, contact1, tenantname2, dob2, tenantname3, dob3, tenant_email,"
        " notice_address, useATScharge, rentpaidon, methodofrent, tenantABA, tenantBSB, tenantaccountnum FROM lease"));
    QVERIFY(lease.execFirst());
    const qint64 leaseID = lease.integer(0);
    QStringList values;
    for (int column = 1; column < 27; ++column)
        values << (lease.isNull(column) ? QStringLiteral("NULL") : lease.text(column));
    // The lease keeps its own copies of property and owner details, and payperiod C stands for
    // calendar months. Money is stored scaled by 10000, so $1000 becomes 10000000. The unticked
    // tenant 2 and the unused notice address are NULL, and the blank BSB is stored as its mask
    // text.
    QCOMPARE(values, (QStringList{"RIV2", QString::number(m_owner), "1", "2024-01-15", "2024-04-10", "C", "10000000",
                                  "2 River Road", "1", "Olive", "07 3000 0000", "Tess Tenant", "1990-05-17",
                                  "0400 111 222", "NULL", "NULL", "Sam Tenant", "1992-02-29", "tess@example.com", "NULL",
                                  "0", "Monday", "Bank transfer", "0", "   -   ", "1234"}));

    Query rent(m_data->db().connection(), QStringLiteral("SELECT leaseID, datefrom, dateto, rentdue, status FROM rent ORDER BY datefrom"));
    rent.exec();
    QStringList rows;
    while (rent.next()) {
        QCOMPARE(rent.integer(0), leaseID);
        rows << QStringLiteral("%1 %2 %3 %4").arg(rent.text(1), rent.text(2), rent.text(3), rent.text(4));
    }
    // One rent row per period, each with status 0. 1000 × 17 / 31 = 548.387 rounds to 548.39 and
    // is stored as 5483900; 1000 × 10 / 30 gives 333.33.
    QCOMPARE(rows, (QStringList{"2024-01-15 2024-01-31 5483900 0", "2024-02-01 2024-02-29 10000000 0",
                                "2024-03-01 2024-03-31 10000000 0", "2024-04-01 2024-04-10 3333300 0"}));
}

void tst_LeaseWizard::finishPreviewsTheAgreement()
{
    // The report templates are linked into the database folder and a lease type is set in options,
    // so printing has an agreement to prepare.
    linkReportTemplates(m_data->folder());
    m_data->exec(QStringLiteral("UPDATE options SET leasetype = 'Q'"));
    TReport report;
    // The global Report points at this local report and is cleared after Next, so it never
    // outlives it.
    Report = &report;
    QStringList agreement;
    qint64 rentRowsSeen = 0;
    // The driver answers every dialog with Accepted. When the preview opens, it captures the
    // agreement text and how many rent rows exist at that moment.
    m_boxes->setModalDriver([&](QDialog* dialog) {
        if (qobject_cast<ReportPreview*>(dialog)) {
            agreement = reportTexts(Report->frxReport1->preparedPages());
            rentRowsSeen = count("rent");
        }
        return int(QDialog::Accepted);
    });
    fillToReview();
    m_window->PrintLeaseCheckBox->setChecked(true);
    m_boxes->answerQuestions({true});
    next();
    Report = nullptr;

    QVERIFY(m_window->Saved);
    // Previewed inside the transaction, once the lease and its schedule were written.
    QVERIFY(agreement.contains(QStringLiteral("Tess Tenant")));
    QCOMPARE(rentRowsSeen, 4);
    QCOMPARE(count("lease"), 1);
}

void tst_LeaseWizard::answeringNoWritesNothing()
{
    // A no answer leaves the window on the review page and writes nothing.
    fillToReview();
    m_boxes->answerQuestions({false});
    next();
    QVERIFY(!m_window->Saved);
    QVERIFY(m_window->isVisible());
    QCOMPARE(page(), 3);
    QCOMPARE(count("lease"), 0);
    QCOMPARE(count("rent"), 0);
}

void tst_LeaseWizard::failureWritesNothing()
{
    // The trigger aborts the fourth rent insert, after the lease and three rent rows were written,
    // so all of them must be rolled back.
    m_data->exec(QStringLiteral("CREATE TRIGGER fail_rent BEFORE INSERT ON rent WHEN (SELECT COUNT(*) FROM rent) = 3 "
                                "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
    fillToReview();
    m_boxes->answerQuestions({true});
    next();
    // The database error reaches the user as a warning box. The window stays on the review,
    // unsaved, with no transaction left open.
    QVERIFY(lastText().contains(QStringLiteral("disk I/O error")));
    QCOMPARE(m_boxes->requests.last().kind, Dialogs::Kind::Warning);
    QVERIFY(!m_window->Saved);
    QVERIFY(m_window->isVisible());
    QCOMPARE(page(), 3);
    QCOMPARE(count("lease"), 0);
    QCOMPARE(count("rent"), 0);
    QVERIFY(!m_data->db().InTransaction());

    // Put right, the same inputs go through.
    m_data->exec(QStringLiteral("DROP TRIGGER fail_rent"));
    // Each attempt consumes one scripted answer, so a fresh yes is queued.
    m_boxes->answerQuestions({true});
    next();
    QVERIFY(m_window->Saved);
    QCOMPARE(count("rent"), 4);
}

void tst_LeaseWizard::bankDetailsNeededForTheBankFile()
{
    fillToReview();
    // Ticking the bank-file box with only an account name brings up its own box listing the
    // missing BSB, account number and lodge reference, and nothing is written.
    m_window->ABACheckBox->setChecked(true);
    m_window->AccNameEdit->setText(QStringLiteral("T Tenant"));
    next();
    QCOMPARE(lastText(), QStringLiteral("When you tick 'Include in Tenants ABA file' the following fields must be entered:\n"
                                        "\n - BSB.\n - Account No.\n - Lodge Ref"));
    QCOMPARE(count("lease"), 0);

    // The BSB edit is typed into key by key. The saved value carries the dash, 123-456, and
    // tenantABA is 1.
    QTest::keyClicks(m_window->BSBEdit, QStringLiteral("123456"));
    m_window->AccNumEdit->setText(QStringLiteral("12345678"));
    m_window->LodgeRefEdit->setText(QStringLiteral("RIV2"));
    m_boxes->answerQuestions({true});
    next();
    QVERIFY(m_window->Saved);
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT tenantABA || ' ' || tenantBSB FROM lease")).toString(), QStringLiteral("1 123-456"));
}

void tst_LeaseWizard::showingAgainStartsAfresh()
{
    fillToReview();
    m_window->PrintLeaseCheckBox->setChecked(true);
    m_window->AccNumEdit->setText(QStringLiteral("1234"));
    m_boxes->answerQuestions({true});
    next();
    QVERIFY(m_window->Saved);

    // Showing again resets every page and clears Saved: selection, tenants (DOB back to today),
    // terms, schedule, review, print and bank fields.
    m_window->show();
    QVERIFY(!m_window->Saved);
    QCOMPARE(page(), 0);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Lease Wizard (Step 1)"));
    QCOMPARE(m_window->NextBtn->text(), QStringLiteral("Start"));
    QVERIFY(!m_window->BackBtn->isEnabled());
    QVERIFY(!m_window->PropertyGrid->currentIndex().isValid());
    QVERIFY(m_window->HTMLPropertyDetails->text().isEmpty());
    QVERIFY(m_window->TenantName[0]->text().isEmpty());
    QCOMPARE(m_window->TenantDOB[0]->date(), QDate::currentDate());
    QVERIFY(!m_window->Tenant3CheckBox->isChecked());
    QVERIFY(!m_window->TenantName[2]->isEnabled());
    QVERIFY(m_window->TenantName[2]->text().isEmpty());
    QCOMPARE(m_window->PeriodComboBox->currentIndex(), -1);
    QCOMPARE(m_window->LeaseStatusRadioGroup->value(), QString());
    QCOMPARE(m_window->LeaseGrid->model()->rowCount(), 0);
    QCOMPARE(m_window->TotalLabel->text(), QStringLiteral("$0.00"));
    QVERIFY(m_window->HTMLReview->text().isEmpty());
    QVERIFY(!m_window->PrintLeaseCheckBox->isChecked());
    QVERIFY(m_window->AccNumEdit->text().isEmpty());
    QVERIFY(m_window->BSBEdit->isBlank());

    // With the selection cleared, Next is refused again on page 0.
    next();
    QCOMPARE(lastText(), Heading + QStringLiteral("\n - A Property must be selected"));
}

// QTEST_MAIN creates the application object the widgets and dialogs need.
QTEST_MAIN(tst_LeaseWizard)
#include "tst_leasewizard.moc"
