/*
 * Checks how ReportVariables answers the report engine's variable requests from the data module's
 * fields, its own fields and the options and eomlog tables. ask passes a name and an invalid
 * QVariant to answer and returns the value. A known name, matched without regard to case, sets
 * that value, and any other name leaves it untouched. init runs before every test and restores the
 * data module's fields, the options row and a fresh ReportVariables on the single
 * ConnectedDataModule made in initTestCase, so each test may change them freely.
 */
#include "support/ConnectedDataModule.h"
#include "support/Fixture.h"

#include "platform/db/Query.h"
#include "reporting/ReportVariables.h"

#include <QTest>

class tst_ReportVariables : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void answers_data();
    void answers();
    void unknownNamesUntouched_data();
    void unknownNamesUntouched();
    void agencyFullAddress_data();
    void agencyFullAddress();
    void userDefinedName_data();
    void userDefinedName();
    void optionsReadAtEveryRequest();
    void openTrustBalanceReadAtEveryRequest();

private:
    // Starts from an invalid QVariant, so a name that answer does not know comes back invalid.
    QVariant ask(const QString& name)
    {
        QVariant value;
        m_vars.answer(m_data->dm, name, value);
        return value;
    }

    std::unique_ptr<ConnectedDataModule> m_data;
    ReportVariables m_vars;
};

void tst_ReportVariables::initTestCase()
{
    // Made once; init puts in place the state each test relies on.
    m_data = std::make_unique<ConnectedDataModule>();
}

void tst_ReportVariables::init()
{
    TDM& dm = m_data->dm;
    dm.AgencyNames = QStringLiteral("Jordan Avery");
    dm.AgencyCompany = QStringLiteral("Harbourside Pty Ltd");
    dm.AgencySite = QStringLiteral("New Farm office");
    dm.AgencyStreet = QStringLiteral("88 Merthyr Road");
    dm.AgencySuburb = QStringLiteral("New Farm");
    dm.AgencyCity = QStringLiteral("Brisbane");
    dm.AgencyState = QStringLiteral("QLD");
    dm.AgencyPostcode = QStringLiteral("4005");
    dm.AgencyACN = QStringLiteral("123");
    dm.AgencyABN = QStringLiteral("456");
    // The times are midnight, and the FromDate and ToDate rows expect only the QDate part back.
    dm.ReportFromDate = QDateTime(QDate(2024, 7, 1), QTime(0, 0));
    dm.ReportToDate = QDateTime(QDate(2024, 7, 31), QTime(0, 0));
    dm.ReceiptCopy = true;
    dm.OpeningEOMBalanceByEOM = Money::fromCents(123456);
    // Seven titles, Expense A to Expense G, yet only exp1 to exp6 are answered, and exp7 is
    // checked as unknown.
    for (int i = 0; i < 7; ++i)
        dm.ExpenseTitles[i] = QStringLiteral("Expense %1").arg(QChar(u'A' + i));
    // manGST 0 is the only GST flag switched off here. commGST and userGST keep the options row's
    // value.
    m_data->exec(QStringLiteral("UPDATE options SET phone = '07 1111 2222', fax = '07 3333 4444', "
                                "specialconditions = 'No smoking.', leasetype = 'N', gst = 125000, manGST = 0, "
                                "userdefinedfee = NULL"));
    // Assigning a fresh object first means nothing set by an earlier test survives.
    m_vars = ReportVariables();
    m_vars.ReportTitle = QStringLiteral("Title");
    m_vars.ReportDesc = QStringLiteral("Description");
    m_vars.ReportExtra = QStringLiteral("Extra");
    m_vars.ownerComm = QStringLiteral("8%");
    m_vars.ownerManagementFee = QStringLiteral("2%");
    m_vars.ownerUserDefined = QStringLiteral("$5");
    m_vars.ownerComment = QStringLiteral("Thanks");
    m_vars.ownerBalance = Money::fromCents(-2550);
}

void tst_ReportVariables::answers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("expected");
    // The rows mix upper and lower case to show that matching ignores case; each expected value is
    // one that init set.
    QTest::newRow("ReportTitle") << "ReportTitle" << QVariant(QStringLiteral("Title"));
    QTest::newRow("lower case") << "reporttitle" << QVariant(QStringLiteral("Title"));
    QTest::newRow("upper case") << "REPORTDESC" << QVariant(QStringLiteral("Description"));
    QTest::newRow("ReportExtra") << "reportExtra" << QVariant(QStringLiteral("Extra"));
    QTest::newRow("FromDate") << "FromDate" << QVariant(QDate(2024, 7, 1));
    QTest::newRow("ToDate") << "todate" << QVariant(QDate(2024, 7, 31));
    QTest::newRow("ReceiptCopy") << "ReceiptCopy" << QVariant(true);
    QTest::newRow("AgencyNames") << "AgencyNames" << QVariant(QStringLiteral("Jordan Avery"));
    QTest::newRow("AgencyCompany") << "AgencyCompany" << QVariant(QStringLiteral("Harbourside Pty Ltd"));
    QTest::newRow("NameOfSite") << "NameOfSite" << QVariant(QStringLiteral("New Farm office"));
    QTest::newRow("AgencyStreet") << "AgencyStreet" << QVariant(QStringLiteral("88 Merthyr Road"));
    QTest::newRow("AgencySuburb") << "AgencySuburb" << QVariant(QStringLiteral("New Farm"));
    QTest::newRow("AgencyCity") << "AgencyCity" << QVariant(QStringLiteral("Brisbane"));
    QTest::newRow("AgencyState") << "AgencyState" << QVariant(QStringLiteral("QLD"));
    QTest::newRow("AgencyPostcode") << "AgencyPostcode" << QVariant(QStringLiteral("4005"));
    QTest::newRow("AgencyACN") << "AgencyACN" << QVariant(QStringLiteral("123"));
    QTest::newRow("AgencyABN") << "agencyabn" << QVariant(QStringLiteral("456"));
    // The options row's 125000 comes back as Money of 1250 cents, so the option is stored at a
    // hundredth of a cent per unit.
    QTest::newRow("gstPercentage") << "gstPercentage" << QVariant::fromValue(Money::fromCents(1250));
    QTest::newRow("ownerBalance") << "ownerBalance" << QVariant::fromValue(Money::fromCents(-2550));
    QTest::newRow("ownerComm") << "ownerComm" << QVariant(QStringLiteral("8%"));
    QTest::newRow("ownerManagementFee") << "ownerManagementFee" << QVariant(QStringLiteral("2%"));
    QTest::newRow("ownerUserDefined") << "ownerUserDefined" << QVariant(QStringLiteral("$5"));
    QTest::newRow("ownerComment") << "ownerComment" << QVariant(QStringLiteral("Thanks"));
    QTest::newRow("managerPhone") << "managerPhone" << QVariant(QStringLiteral("07 1111 2222"));
    QTest::newRow("managerFax") << "managerFax" << QVariant(QStringLiteral("07 3333 4444"));
    QTest::newRow("GlobalSpecialConditions") << "GlobalSpecialConditions" << QVariant(QStringLiteral("No smoking."));
    QTest::newRow("exp1") << "exp1" << QVariant(QStringLiteral("Expense A"));
    QTest::newRow("exp6") << "EXP6" << QVariant(QStringLiteral("Expense F"));
    // Answered from the data module's OpeningEOMBalanceByEOM field, whereas OpenTrustBalance is
    // read from eomlog.
    QTest::newRow("OpenTrustBalanceByEOM") << "OpenTrustBalanceByEOM" << QVariant::fromValue(Money::fromCents(123456));
    // commGST and userGST are not set by init, so true comes from the options row as it stands.
    QTest::newRow("commGST") << "commGST" << QVariant(true);
    QTest::newRow("manGST") << "MANGST" << QVariant(false);
    QTest::newRow("userGST") << "userGST" << QVariant(true);
    QTest::newRow("LeaseReceiptType") << "LeaseReceiptType" << QVariant(QStringLiteral("N"));
}

void tst_ReportVariables::answers()
{
    QFETCH(QString, name);
    QFETCH(QVariant, expected);
    QCOMPARE(ask(name), expected);
}

void tst_ReportVariables::unknownNamesUntouched_data()
{
    QTest::addColumn<QString>("name");
    // A name the engine answers itself must pass through untouched, as must one that only starts
    // with a known name, exp7 (for which the data module does hold a title) and the empty name.
    QTest::newRow("engine's own") << "Page";
    QTest::newRow("unknown") << "NoSuchVariable";
    QTest::newRow("longer name") << "ReportTitle2";
    QTest::newRow("seventh title is no variable") << "exp7";
    QTest::newRow("empty") << "";
}

void tst_ReportVariables::unknownNamesUntouched()
{
    QFETCH(QString, name);
    // A non-empty starting value, so either clearing it or replacing it would show.
    QVariant value(QStringLiteral("as it was"));
    m_vars.answer(m_data->dm, name, value);
    QCOMPARE(value, QVariant(QStringLiteral("as it was")));
}

void tst_ReportVariables::agencyFullAddress_data()
{
    QTest::addColumn<QStringList>("fields");   // site, street, suburb, city, state, postcode, ACN, ABN
    QTest::addColumn<QString>("expected");
    // Taken together these rows fix the layout. Blank or whitespace-only fields are dropped. State
    // and postcode always share one line, joined by a space. ACN and ABN get the prefixes "ACN."
    // and "ABN.". The text ends with a line break whenever the ABN is blank, as the all-empty
    // row's " \n" shows.
    QTest::newRow("all empty: the state line stays") << QStringList(8) << " \n";
    QTest::newRow("everything") << QStringList{"Site", "1 Main St", "Town", "City", "QLD", "4000", "123", "456"}
                                << "Site\n1 Main St\nTown\nCity\nQLD 4000\nACN.123\nABN.456";
    QTest::newRow("ACN without ABN ends with a break") << QStringList{"", "1 Main St", "", "", "NSW", "2000", "123", ""}
                                                       << "1 Main St\nNSW 2000\nACN.123\n";
    QTest::newRow("ABN without ACN") << QStringList{"", "", "", "", "VIC", "3000", "", "456"} << "VIC 3000\nABN.456";
    QTest::newRow("blank lines left out, others kept untrimmed")
        << QStringList{"   ", " 1 Main St ", "\t", "City", "QLD", "4000", " ", "  "} << " 1 Main St \nCity\nQLD 4000\n";
}

void tst_ReportVariables::agencyFullAddress()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, expected);
    TDM& dm = m_data->dm;
    dm.AgencySite = fields[0];
    dm.AgencyStreet = fields[1];
    dm.AgencySuburb = fields[2];
    dm.AgencyCity = fields[3];
    dm.AgencyState = fields[4];
    dm.AgencyPostcode = fields[5];
    dm.AgencyACN = fields[6];
    dm.AgencyABN = fields[7];
    QCOMPARE(ask(QStringLiteral("agencyfulladdress")), QVariant(expected));
}

void tst_ReportVariables::userDefinedName_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("expected");
    // A null string in the column gives the default "User Defined", while a whitespace-only name
    // is returned as it is.
    QTest::newRow("empty") << QVariant(QMetaType(QMetaType::QString)) << "User Defined";
    QTest::newRow("blanks are kept") << QVariant(QStringLiteral("   ")) << "   ";
    QTest::newRow("named") << QVariant(QStringLiteral("Letting fee")) << "Letting fee";
}

void tst_ReportVariables::userDefinedName()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, expected);
    // Overwrites init's NULL in the options row directly, then reads the result back through
    // answer.
    Query(m_data->dm.db(), QStringLiteral("UPDATE options SET userdefinedfee = ?")).bind(stored).exec();
    QCOMPARE(ask(QStringLiteral("UserDefinedName")), QVariant(expected));
}

void tst_ReportVariables::optionsReadAtEveryRequest()
{
    // Nothing refreshes m_vars between these calls, so the later answers show that the options row
    // is read at every request rather than kept from the first.
    QCOMPARE(ask(QStringLiteral("managerPhone")), QVariant(QStringLiteral("07 1111 2222")));
    m_data->exec(QStringLiteral("UPDATE options SET phone = '07 9999 0000', gst = 100000"));
    QCOMPARE(ask(QStringLiteral("managerPhone")), QVariant(QStringLiteral("07 9999 0000")));
    // gst 100000 gives $10, on the same scale as init's 125000 giving $12.50.
    QCOMPARE(ask(QStringLiteral("gstPercentage")), QVariant::fromValue(Money::fromDollars(10)));
}

void tst_ReportVariables::openTrustBalanceReadAtEveryRequest()
{
    // With no closed month in eomlog the answer is a default Money, not an unset value.
    QCOMPARE(ask(QStringLiteral("OpenTrustBalance")), QVariant::fromValue(Money()));
    Fixture::insertClosedMonth(m_data->db(), QDate(2024, 5, 1), QDate(2024, 5, 31), Money::fromDollars(1000));
    QCOMPARE(ask(QStringLiteral("opentrustbalance")), QVariant::fromValue(Money::fromDollars(1000)));
    // The month closed last gives the answer instead of being added to the earlier one: 250050
    // cents, not 350050.
    Fixture::insertClosedMonth(m_data->db(), QDate(2024, 6, 1), QDate(2024, 6, 30), Money::fromCents(250050));
    QCOMPARE(ask(QStringLiteral("OpenTrustBalance")), QVariant::fromValue(Money::fromCents(250050)));
}

QTEST_MAIN(tst_ReportVariables)
#include "tst_reportvariables.moc"
