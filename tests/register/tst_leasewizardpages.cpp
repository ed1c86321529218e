/*
 * Unit-tests the lease wizard's page checks and the lease record it builds, with no application
 * object since nothing here is a widget. Each check returns one message line per problem, each
 * starting "\n - ", in a fixed order, and an empty list when the page may be left. Data-driven
 * rows start from a valid page (oneTenant, goodTerms) and change one thing. A last row breaks
 * everything at once to pin down the order of the lines. newLease is then checked to keep only the
 * tenant slots, notice address and service charge whose boxes are ticked.
 */
#include "register/LeaseWizardPages.h"

#include <QTest>

namespace {

LeaseWizardPages::Tenants oneTenant()
{
    // Only the first name slot is filled; every tick box keeps its default.
    LeaseWizardPages::Tenants t;
    t.names = {QStringLiteral("Tess Tenant"), QString(), QString()};
    return t;
}

LeaseWizardPages::Terms goodTerms()
{
    // Field order is start, end, status, pay period, amount per period and number of schedule
    // rows; a year of weekly rent at $400 with 52 rows passes every check.
    return {QDate(2024, 7, 1), QDate(2025, 6, 30), LeaseStatus::Active, PayPeriod::Weekly, Money::fromDollars(400), 52};
}

// Shared by two rows, since the comma check on tenant 2 runs whether or not its box is ticked.
const QString Comma2 = QStringLiteral("\n - Tenant 2 name cannot contain a comma!");

} // namespace

class tst_LeaseWizardPages : public QObject {
    Q_OBJECT
private slots:
    void propertyPage();
    void tenantsPage_data();
    void tenantsPage();
    void termsPage_data();
    void termsPage();
    void newLeaseKeepsOnlyTickedParts();
};

void tst_LeaseWizardPages::propertyPage()
{
    // checkProperty is given only whether a property is selected.
    QCOMPARE(LeaseWizardPages::checkProperty(true), QStringList());
    QCOMPARE(LeaseWizardPages::checkProperty(false), QStringList{"\n - A Property must be selected"});
}

void tst_LeaseWizardPages::tenantsPage_data()
{
    using Tenants = LeaseWizardPages::Tenants;
    QTest::addColumn<Tenants>("tenants");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("one tenant") << oneTenant() << QStringList();
    Tenants t = oneTenant();
    // A name made only of spaces counts as no tenant.
    t.names[0] = QStringLiteral("   ");
    QTest::newRow("no tenant") << t << QStringList{"\n - At least 1 Tenant must be entered"};
    t = oneTenant();
    t.names[0] = QStringLiteral("Smith, Tess");
    QTest::newRow("comma in tenant 1") << t << QStringList{"\n - Tenant 1 name cannot contain a comma!"};
    t = oneTenant();
    t.names[1] = QStringLiteral("Lee, Sam");
    // The tenant 2 box is still off, yet its name is still checked for commas.
    QTest::newRow("comma in unticked tenant 2") << t << QStringList{Comma2};
    t = oneTenant();
    // With both boxes ticked, the empty tenant 2 gives the "nothing entered" line, while tenant 3,
    // though filled, fails on its comma.
    t.tenant2 = t.tenant3 = true;
    t.names[2] = QStringLiteral("Sam, Lee");
    QTest::newRow("tenants 2 and 3 ticked") << t
        << QStringList{"\n - Tenant 2 has been checked but nothing entered", "\n - Tenant 3 name cannot contain a comma!"};
    t = oneTenant();
    t.differentAddress = true;
    // Whitespace, newline included, counts as nothing entered.
    t.noticeAddress = QStringLiteral(" \n ");
    QTest::newRow("notice address blank") << t << QStringList{"\n - Use a different address for notices has not been entered"};
    const QString ats = QStringLiteral("\n - When 'Use ATS default charge' is checked you must enter valid details and amount");
    t = oneTenant();
    t.useATScharge = true;
    t.ATSdetails = QStringLiteral("Water");
    // Details without an amount fail, because the amount is still zero.
    QTest::newRow("service charge of 0") << t << QStringList{ats};
    t.ATSamount = Money::fromDollars(25);
    t.ATSdetails = QString();
    // A $25 amount without details fails with the same line.
    QTest::newRow("service charge without details") << t << QStringList{ats};
    t.ATSdetails = QStringLiteral("Water");
    QTest::newRow("service charge") << t << QStringList();
    t = oneTenant();
    // Tenant 1 empty, a comma in tenant 2, tenant 3 ticked but empty, and both the address and the
    // charge ticked with nothing entered give five lines, in the order the checks run.
    t.names = {QString(), QStringLiteral("a,b"), QString()};
    t.tenant3 = true;
    t.differentAddress = true;
    t.useATScharge = true;
    QTest::newRow("every line in order") << t
        << QStringList{"\n - At least 1 Tenant must be entered", Comma2, "\n - Tenant 3 has been checked but nothing entered",
                       "\n - Use a different address for notices has not been entered", ats};
}

void tst_LeaseWizardPages::tenantsPage()
{
    QFETCH(LeaseWizardPages::Tenants, tenants);
    QFETCH(QStringList, lines);
    QCOMPARE(LeaseWizardPages::checkTenants(tenants), lines);
}

void tst_LeaseWizardPages::termsPage_data()
{
    using Terms = LeaseWizardPages::Terms;
    QTest::addColumn<Terms>("terms");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("good") << goodTerms() << QStringList();
    Terms t = goodTerms();
    // An end on the start day is allowed; only an end before the start fails.
    t.end = t.start;
    QTest::newRow("one day") << t << QStringList();
    t = goodTerms();
    t.scheduleRows = 0;
    QTest::newRow("schedule emptied") << t << QStringList{"\n - No Rent Due Payments have been created"};
    // Start a day after the end, no status or period, a zero amount and no rows make every check
    // fail, fixing the order of the five lines.
    t = {QDate(2024, 7, 2), QDate(2024, 7, 1), std::nullopt, std::nullopt, Money(), 0};
    QTest::newRow("every line in order") << t
        << QStringList{"\n - Lease cannot end before Start of Lease", "\n - Lease Status must be selected",
                       "\n - Payment Period must be selected", "\n - Amount per period must be greater than $0.00",
                       "\n - No Rent Due Payments have been created"};
}

void tst_LeaseWizardPages::termsPage()
{
    QFETCH(LeaseWizardPages::Terms, terms);
    QFETCH(QStringList, lines);
    QCOMPARE(LeaseWizardPages::checkTerms(terms), lines);
}

void tst_LeaseWizardPages::newLeaseKeepsOnlyTickedParts()
{
    LeaseWizardPages::Tenants t;
    t.names = {QStringLiteral("Tess"), QStringLiteral("Sam"), QStringLiteral("Lee")};
    t.dobs = {QDate(1990, 1, 2), QDate(1991, 3, 4), QDate(1992, 5, 6)};
    t.contacts = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    t.tenant3 = true;
    t.noticeAddress = QStringLiteral("PO Box 1");
    t.ATSdetails = QStringLiteral("Water");
    t.ATSamount = Money::fromDollars(25);
    LeaseWizardPages::Terms terms = goodTerms();
    // The test expects FourWeeks to be stored as the period code "M".
    terms.period = PayPeriod::FourWeeks;
    terms.status = LeaseStatus::Future;
    // 1234.565 must come out as 1234.57: newLease rounds the amount to the cent, with the half
    // going up.
    terms.amount = *Money::parse(u"1234.565");
    LeaseWizardPages::Review review{QStringLiteral("Monday"), QStringLiteral("week"), QStringLiteral("Cash"),
                                    QStringLiteral("Office"), false, {QString(), QStringLiteral("123"), QString(), QString()}};

    const LeaseRecord lease = LeaseWizardPages::newLease(QStringLiteral("PROP1"), t, terms, review);
    QCOMPARE(lease.propertyID, QStringLiteral("PROP1"));
    QCOMPARE(lease.status, LeaseStatus::Future);
    QCOMPARE(lease.payperiod, QStringLiteral("M"));
    QCOMPARE(lease.payamount, *Money::parse(u"1234.57"));
    QCOMPARE(lease.tenants[0], (LeaseRecord::Tenant{"Tess", QDate(1990, 1, 2), "1"}));
    // Tenant 2 is filled but its box is off, so its slot comes back empty; tenant 1 is always kept
    // and tenant 3 is kept because it is ticked.
    QCOMPARE(lease.tenants[1], LeaseRecord::Tenant());
    QCOMPARE(lease.tenants[2], (LeaseRecord::Tenant{"Lee", QDate(1992, 5, 6), "3"}));
    // The notice address and service charge are dropped because differentAddress and useATScharge
    // were left off.
    QCOMPARE(lease.notice_address, QString());
    QVERIFY(!lease.useATScharge);
    QCOMPARE(lease.ATSdetails, QString());
    QCOMPARE(lease.methodofrent, QStringLiteral("Cash"));
    QVERIFY(!lease.tenantABA);
    // An empty BSB comes back as the blank mask holding only the dash.
    QCOMPARE(lease.tenantBSB, QStringLiteral("   -   "));
    QCOMPARE(lease.tenantaccountnum, QStringLiteral("123"));
}

QTEST_APPLESS_MAIN(tst_LeaseWizardPages)
#include "tst_leasewizardpages.moc"
