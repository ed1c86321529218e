#include "support/ConnectedDataModule.h"
#include "support/Fixture.h"
#include "support/ScriptedResponder.h"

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
class tst_JournalPage : public QObject {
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

    std::unique_ptr<ConnectedDataModule> m_data;
    std::unique_ptr<ScriptedResponder> m_boxes;
    std::unique_ptr<TLeaseSelect> m_picker;
    std::unique_ptr<JournalPage> m_page;
    qint64 m_owner1 = 0, m_owner2 = 0, m_lease1 = 0, m_lease2 = 0;
};

namespace {

Money m(const char* text)
{
    return *Money::parse(QString::fromLatin1(text));
}

const QDate PeriodStart(2099, 1, 1);

} // namespace

void tst_JournalPage::init()
{
    m_data = std::make_unique<ConnectedDataModule>();
    m_boxes = std::make_unique<ScriptedResponder>();
    Database& db = m_data->db();
    Fixture::setOpenPeriod(db, PeriodStart, PeriodStart.addDays(30));
    m_owner1 = Fixture::insertOwner(db);
    m_owner2 = Fixture::insertOwner(db, {.firstname = QStringLiteral("Tara")});
    Fixture::insertProperty(db, {.propertyID = QStringLiteral("PROP1"), .ownerID = m_owner1});
    Fixture::insertProperty(db, {.propertyID = QStringLiteral("PROP2"), .ownerID = m_owner2, .street = QStringLiteral("2 <b>Bay</b> St")});
    m_lease1 = Fixture::insertLease(db, {.propertyID = QStringLiteral("PROP1")});
    m_lease2 = Fixture::insertLease(db, {.propertyID = QStringLiteral("PROP2")});
    m_picker = std::make_unique<TLeaseSelect>();
    LeaseSelect = m_picker.get();
    m_page = std::make_unique<JournalPage>();
    m_page->setup();
}

void tst_JournalPage::cleanup()
{
    m_page.reset();
    LeaseSelect = nullptr;
    m_picker.reset();
    QVERIFY2(m_boxes->unexpected.isEmpty(), qPrintable(m_boxes->unexpected.join(QLatin1Char('|'))));
    m_boxes.reset();
    m_data.reset();
}

void tst_JournalPage::pickNext(qint64 lease)
{
    m_boxes->setModalDriver([this, lease](QDialog*) {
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
    QCOMPARE(LeaseSelect->SelectMode, 0);
    pickNext(m_lease2);
    m_page->JournalLeaseToBtn->click();
    QCOMPARE(m_page->ToLeaseIDStr, QString::number(m_lease2));
    QCOMPARE(m_page->ToPropertyIDStr, QStringLiteral("PROP2"));
    QCOMPARE(m_page->ToOwnerIDStr, QString::number(m_owner2));
    QCOMPARE(m_page->JournalLeaseToEdit->text(), QString::number(m_lease2));
    QCOMPARE(m_page->JournalSelectedLeaseTo->text(),
             QStringLiteral("<b>Property code:</b> PROP2<br><b>Address:</b> 2 &lt;b&gt;Bay&lt;/b&gt; St<br><b>Tenant(s):</b> Tess Tenant"));
    QVERIFY(m_page->FromLeaseIDStr.isEmpty());
    QVERIFY(m_page->JournalLeaseFromEdit->text().isEmpty());

    // A cancelled pick changes nothing.
    pickNext(0);
    m_page->JournalLeaseToBtn->click();
    QCOMPARE(m_page->ToLeaseIDStr, QString::number(m_lease2));
    QCOMPARE(m_page->JournalLeaseToEdit->text(), QString::number(m_lease2));

    m_page->setup();
    QVERIFY(m_page->ToLeaseIDStr.isEmpty());
    QVERIFY(m_page->JournalLeaseToEdit->text().isEmpty());
    QVERIFY(m_page->JournalSelectedLeaseTo->text().isEmpty());
}

void tst_JournalPage::balanceFollowsTheAmounts()
{
    QCOMPARE(m_page->JournalDatePaidPickerFrom->date(), PeriodStart);
    QCOMPARE(m_page->JournalDatePaidPickerTo->minimumDate(), PeriodStart);
    QCOMPARE(m_page->JournalBalanceEdit->text(), QStringLiteral("0.00"));
    QVERIFY(!m_page->JournalBalanceEdit->property("balanced").toBool());
    QCOMPARE(m_page->JournalBalanceImage->pixmap().toImage(), DM->ImageList32X32.pixmap(18).toImage());

    m_page->JournalAmountPaidFromEdit->clear();
    m_page->JournalAmountPaidToEdit->clear();
    QTest::keyClicks(m_page->JournalAmountPaidFromEdit, QStringLiteral("200"));
    QTest::keyClicks(m_page->JournalAmountPaidToEdit, QStringLiteral("150"));
    QCOMPARE(m_page->JournalBalanceEdit->text(), QStringLiteral("50.00"));
    QVERIFY(!m_page->JournalBalanceEdit->property("balanced").toBool());
    m_page->JournalAmountPaidToEdit->setValue(m("200"));
    QCOMPARE(m_page->JournalBalanceEdit->text(), QStringLiteral("0.00"));
    QVERIFY(m_page->JournalBalanceEdit->property("balanced").toBool());
    QCOMPARE(m_page->JournalBalanceImage->pixmap().toImage(), DM->ImageList32X32.pixmap(19).toImage());
    QVERIFY(DM->ImageList32X32.pixmap(18).toImage() != DM->ImageList32X32.pixmap(19).toImage());
}

void tst_JournalPage::acceptMovesTheMoney()
{
    QTest::keyClicks(m_page->JournalRefEdit, QStringLiteral("J-1 x/23456789"));
    QCOMPARE(m_page->JournalRefEdit->text(), QStringLiteral("J1x23456"));
    pickNext(m_lease1);
    m_page->JournalLeaseFromBtn->click();
    pickNext(m_lease2);
    m_page->JournalLeaseToBtn->click();
    m_page->JournalTransDetailsFrom->setText(QStringLiteral("To the new lease"));
    m_page->JournalTransDetailsTo->setText(QStringLiteral("From the old lease"));
    m_page->JournalAmountPaidFromEdit->setValue(m("80"));
    m_page->JournalAmountPaidToEdit->setValue(m("80"));

    m_boxes->answerQuestions({true});
    QVERIFY(m_page->process());
    QCOMPARE(m_data->rows(QStringLiteral("SELECT ref, transtype, leaseID, ownerID, gross, detail FROM trans ORDER BY transID")),
             (QStringList{QStringLiteral("J1x23456|JC|%1|%2|800000|To the new lease").arg(m_lease1).arg(m_owner1),
                          QStringLiteral("J1x23456|JD|%1|%2|800000|From the old lease").arg(m_lease2).arg(m_owner2)}));
}

QTEST_MAIN(tst_JournalPage)
#include "tst_journalpage.moc"
