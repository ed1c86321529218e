/*
 * Drives the Journal page through WindowTest against a fresh ConnectedDataModule with two owners,
 * each with one property and one lease, inside an open period starting at PeriodStart. A real
 * TLeaseSelect is installed in the global LeaseSelect before the window opens. pickNext then
 * scripts the next modal run through m_boxes, so a click on a pick button yields a chosen lease or
 * a cancel without showing a dialog. The tests cover each pick filling only its own side, the
 * balance tracking From minus To, and Accept writing a JC row and a JD row to trans.
 */
#include "support/Fixture.h"
#include "support/WindowTest.h"

#include "accounting/JournalPage.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/MoneyEdit.h"
#include "register/LeaseSelectForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// The "Journal" page: the two picks, the balance that follows the amounts, and Accept.
class tst_JournalPage : public QObject, public WindowTest<JournalPage> {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void picksFillTheirOwnSideOnly();
    void balanceFollowsTheAmounts();
    void acceptMovesTheMoney();

private:
    // The next pick answers with this lease, or is cancelled for 0.
    void pickNext(qint64 lease);

    // Owns the picker; the global LeaseSelect points at it only between init and cleanup.
    std::unique_ptr<TLeaseSelect> m_picker;
    // Filled in init from the fixture's inserts.
    qint64 m_owner1 = 0, m_owner2 = 0, m_lease1 = 0, m_lease2 = 0;
};

namespace {

// Turns a literal amount into Money; every literal used here parses.
Money m(const char* text)
{
    return *Money::parse(QString::fromLatin1(text));
}

// The open period runs 30 days from this date, and the page's date pickers default to it.
const QDate PeriodStart(2099, 1, 1);

} // namespace

void tst_JournalPage::init()
{
    m_data = std::make_unique<ConnectedDataModule>();
    Database& db = m_data->db();
    Fixture::setOpenPeriod(db, PeriodStart, PeriodStart.addDays(30));
    m_owner1 = Fixture::insertOwner(db);
    m_owner2 = Fixture::insertOwner(db, {.firstname = QStringLiteral("Tara")});
    Fixture::insertProperty(db, {.propertyID = QStringLiteral("PROP1"), .ownerID = m_owner1});
    // The street carries HTML tags so the test can check that the lease label escapes them.
    Fixture::insertProperty(db, {.propertyID = QStringLiteral("PROP2"), .ownerID = m_owner2, .street = QStringLiteral("2 <b>Bay</b> St")});
    m_lease1 = Fixture::insertLease(db, {.propertyID = QStringLiteral("PROP1")});
    m_lease2 = Fixture::insertLease(db, {.propertyID = QStringLiteral("PROP2")});
    m_picker = std::make_unique<TLeaseSelect>();
    // Set before openWindow so the page has a picker when it is built.
    LeaseSelect = m_picker.get();
    openWindow();
    m_window->setup();
}

void tst_JournalPage::cleanup()
{
    // The order mirrors init: the window closes before the picker it uses is cleared and
    // destroyed.
    closeWindow();
    LeaseSelect = nullptr;
    m_picker.reset();
}

void tst_JournalPage::pickNext(qint64 lease)
{
    // The driver stands in for the dialog's run and fills the picker's fields as a real pick
    // would; the page reads them after the dialog returns.
    m_boxes->setModalDriver([this, lease](QDialog*) {
        // Lease 0 means cancel: Accepted is false and the dialog reports Rejected.
        LeaseSelect->Accepted = lease != 0;
        if (lease == 0)
            return int(QDialog::Rejected);
        const bool first = lease == m_lease1;
        LeaseSelect->PropertyIDStr = first ? QStringLiteral("PROP1") : QStringLiteral("PROP2");
        LeaseSelect->AddressStr = first ? QStringLiteral("10 River Road") : QStringLiteral("2 <b>Bay</b> St");
        LeaseSelect->LeaseIDStr = QString::number(lease);
        LeaseSelect->TenantsStr = QStringLiteral("Tess Tenant");
        LeaseSelect->OwnerIDStr = QString::number(first ? m_owner1 : m_owner2);
        return int(QDialog::Accepted);
    });
}

void tst_JournalPage::picksFillTheirOwnSideOnly()
{
    // setup leaves the picker in mode 0.
    QCOMPARE(LeaseSelect->SelectMode, 0);
    pickNext(m_lease2);
    m_window->JournalLeaseToBtn->click();
    QCOMPARE(m_window->ToLeaseIDStr, QString::number(m_lease2));
    QCOMPARE(m_window->ToPropertyIDStr, QStringLiteral("PROP2"));
    QCOMPARE(m_window->ToOwnerIDStr, QString::number(m_owner2));
    QCOMPARE(m_window->JournalLeaseToEdit->text(), QString::number(m_lease2));
    // The page's own labels stay bold while the address's tags are escaped to &lt;b&gt;.
    QCOMPARE(m_window->JournalSelectedLeaseTo->text(),
             QStringLiteral("<b>Property code:</b> PROP2<br><b>Address:</b> 2 &lt;b&gt;Bay&lt;/b&gt; St<br><b>Tenant(s):</b> Tess Tenant"));
    // Picking the To lease leaves the From side empty.
    QVERIFY(m_window->FromLeaseIDStr.isEmpty());
    QVERIFY(m_window->JournalLeaseFromEdit->text().isEmpty());

    // A cancelled pick changes nothing.
    pickNext(0);
    m_window->JournalLeaseToBtn->click();
    QCOMPARE(m_window->ToLeaseIDStr, QString::number(m_lease2));
    QCOMPARE(m_window->JournalLeaseToEdit->text(), QString::number(m_lease2));

    // Calling setup again clears the picked lease, its edit and its label.
    m_window->setup();
    QVERIFY(m_window->ToLeaseIDStr.isEmpty());
    QVERIFY(m_window->JournalLeaseToEdit->text().isEmpty());
    QVERIFY(m_window->JournalSelectedLeaseTo->text().isEmpty());
}

void tst_JournalPage::balanceFollowsTheAmounts()
{
    // The From date starts at PeriodStart, and the To picker allows nothing earlier.
    QCOMPARE(m_window->JournalDatePaidPickerFrom->date(), PeriodStart);
    QCOMPARE(m_window->JournalDatePaidPickerTo->minimumDate(), PeriodStart);
    // A zero balance at start does not count as balanced: the property is false and image 18
    // shows.
    QCOMPARE(m_window->JournalBalanceEdit->text(), QStringLiteral("0.00"));
    QVERIFY(!m_window->JournalBalanceEdit->property("balanced").toBool());
    QCOMPARE(m_window->JournalBalanceImage->pixmap().toImage(), DM->ImageList32X32.pixmap(18).toImage());

    // The edits are cleared first because key clicks add to any text already there.
    m_window->JournalAmountPaidFromEdit->clear();
    m_window->JournalAmountPaidToEdit->clear();
    QTest::keyClicks(m_window->JournalAmountPaidFromEdit, QStringLiteral("200"));
    QTest::keyClicks(m_window->JournalAmountPaidToEdit, QStringLiteral("150"));
    // 200 from minus 150 to gives 50.00.
    QCOMPARE(m_window->JournalBalanceEdit->text(), QStringLiteral("50.00"));
    QVERIFY(!m_window->JournalBalanceEdit->property("balanced").toBool());
    // setValue updates the balance just as typing does.
    m_window->JournalAmountPaidToEdit->setValue(m("200"));
    QCOMPARE(m_window->JournalBalanceEdit->text(), QStringLiteral("0.00"));
    QVERIFY(m_window->JournalBalanceEdit->property("balanced").toBool());
    QCOMPARE(m_window->JournalBalanceImage->pixmap().toImage(), DM->ImageList32X32.pixmap(19).toImage());
    // Without distinct icons, the image checks above would pass whatever the state.
    QVERIFY(DM->ImageList32X32.pixmap(18).toImage() != DM->ImageList32X32.pixmap(19).toImage());
}

void tst_JournalPage::acceptMovesTheMoney()
{
    QTest::keyClicks(m_window->JournalRefEdit, QStringLiteral("J-1 x/23456789"));
    // The edit drops the hyphen, space and slash and keeps eight characters, so "J-1 x/23456789"
    // becomes "J1x23456".
    QCOMPARE(m_window->JournalRefEdit->text(), QStringLiteral("J1x23456"));
    pickNext(m_lease1);
    m_window->JournalLeaseFromBtn->click();
    pickNext(m_lease2);
    m_window->JournalLeaseToBtn->click();
    m_window->JournalTransDetailsFrom->setText(QStringLiteral("To the new lease"));
    m_window->JournalTransDetailsTo->setText(QStringLiteral("From the old lease"));
    m_window->JournalAmountPaidFromEdit->setValue(m("80"));
    m_window->JournalAmountPaidToEdit->setValue(m("80"));

    // process asks one question, which is answered yes here.
    m_boxes->answerQuestions({true});
    QVERIFY(m_window->process());
    // Gross is stored in ten-thousandths, so 80 becomes 800000; the JC row uses the From lease and
    // owner, and the JD row uses the To lease and owner.
    QCOMPARE(m_data->rows(QStringLiteral("SELECT ref, transtype, leaseID, ownerID, gross, detail FROM trans ORDER BY transID")),
             (QStringList{QStringLiteral("J1x23456|JC|%1|%2|800000|To the new lease").arg(m_lease1).arg(m_owner1),
                          QStringLiteral("J1x23456|JD|%1|%2|800000|From the old lease").arg(m_lease2).arg(m_owner2)}));
}

QTEST_MAIN(tst_JournalPage)
#include "tst_journalpage.moc"
