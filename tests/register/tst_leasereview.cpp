/*
 * Checks the HTML that LeaseReview builds from a property, its count of current leases and the
 * tenant page, with no database or widgets. riverRoad fills every field and Summary is its
 * expected summary. The other cases derive their expectations by editing or extending that text,
 * so a change to the summary format only needs Summary updated.
 */
#include "register/LeaseReview.h"

#include <QTest>

namespace {

RentRollProperty riverRoad()
{
    RentRollProperty p;
    p.propertyID = QStringLiteral("RIV2");
    p.street = QStringLiteral("10 River Road");
    p.suburb = QStringLiteral("New Farm");
    p.city = QStringLiteral("Brisbane");
    p.state = QStringLiteral("QLD");
    p.country = QStringLiteral("Australia");
    p.postcode = QStringLiteral("4005");
    p.phone = QStringLiteral("07 3111 1111");
    p.firstname = QStringLiteral("Olive");
    p.lastname = QStringLiteral("Owner");
    p.petsallowed = true;
    return p;
}

// Each address part sits on its own line and the pets flag prints as True or False. The lease
// count passed in follows "Current Leases:".
const QString Summary = QStringLiteral(
    "<u><b>Property</b></u><br>\nRIV2<br><br>\n"
    "<u><b>Address</b></u><br>\n10 River Road<br>\nNew Farm<br>\nBrisbane<br>\nQLD<br>\nAustralia<br>\n4005<br>\n"
    "<b>Phone:</b> 07 3111 1111<br><br>\n<b>Pets allowed:</b> True<br><br>\n"
    "<u><b>Owner</b></u><br>\nOlive Owner<br><br>\n<u><b>Current Leases:</b></u> 2\n");

} // namespace

class tst_LeaseReview : public QObject {
    Q_OBJECT
private slots:
    void summary();
    void summaryWithoutCity();
    void review();
};

void tst_LeaseReview::summary()
{
    QCOMPARE(LeaseReview::propertySummary(riverRoad(), 2), Summary);
}

void tst_LeaseReview::summaryWithoutCity()
{
    RentRollProperty p = riverRoad();
    // A city made only of blanks is dropped together with its line break, rather than printed
    // empty.
    p.city = QStringLiteral("  ");
    p.petsallowed = false;
    QString expected = Summary;
    expected.replace(QStringLiteral("Brisbane<br>\n"), QString()).replace(QStringLiteral("True"), QStringLiteral("False"));
    QCOMPARE(LeaseReview::propertySummary(p, 2), expected);
}

void tst_LeaseReview::review()
{
    LeaseWizardPages::Tenants t;
    // The angle brackets must come out escaped. The unticked second name is left out, and the
    // third keeps its slot number as Tenant3.
    t.names = {QStringLiteral("Tess <Tenant>"), QStringLiteral("Not ticked"), QStringLiteral("Sam")};
    t.tenant3 = true;
    QCOMPARE(LeaseReview::review(riverRoad(), 2, t),
             Summary + QStringLiteral("\n<br><u><b>Tenant1:</b></u>Tess &lt;Tenant&gt;\n<br><u><b>Tenant3:</b></u>Sam"));

    t.tenant3 = false;
    t.useATScharge = true;
    t.ATSdetails = QStringLiteral("Water");
    // The parsed amount prints with two decimals, so 25.5 shows as 25.50. The ATS section comes
    // before the notice address.
    t.ATSamount = *Money::parse(u"25.5");
    t.differentAddress = true;
    t.noticeAddress = QStringLiteral("PO Box 1");
    QCOMPARE(LeaseReview::review(riverRoad(), 2, t),
             Summary + QStringLiteral("\n<br><u><b>Tenant1:</b></u>Tess &lt;Tenant&gt;"
                                      "\n<br><u><b>Default ATS:</b></u><br>Water. 25.50"
                                      "\n<br><br><u><b>Notice Address:</b></u><br>PO Box 1<br>"));
}

QTEST_APPLESS_MAIN(tst_LeaseReview)
#include "tst_leasereview.moc"
