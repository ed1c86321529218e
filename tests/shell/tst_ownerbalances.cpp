/*
 * Checks that the owner balance rule gives the same figure as a SQL expression summed over trans
 * and as OwnerBalanceRule::effect applied row by row. It then checks which rows each TDM balance
 * and count query takes. The current balance takes open live rows of the period. Property and
 * owner balances take locked live rows. Stored month end balances are looked up by eomID. init
 * builds a fresh test database with two owners, two properties of the first owner and an open
 * period of July 2024, and connects a TDM to the same folder with a matching EOMStart and EOMEnd.
 */
#include "tests/support/Fixture.h"
#include "tests/support/TestDatabase.h"

#include "platform/db/Query.h"
#include "shell/DataModule.h"
#include "shell/OwnerBalanceRule.h"

#include <QTest>

#include <memory>

// Owner balances: the rule in SQL and row by row, and the row selection of each operation.
class tst_OwnerBalances : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ruleAgreesInSqlAndRowByRow_data();
    void ruleAgreesInSqlAndRowByRow();
    void currentBalanceTakesOpenLiveRowsOfThePeriod();
    void lockedBalancesTakeLockedLiveRows();
    void storedOwnerBalancesByMonthEnd();
    void openingTrustBalanceIsTheHighestMonthEnd();
    void transCounts();
    void commissionFiguresAsTyped();

private:
    std::unique_ptr<TestDatabase> m_t;
    std::unique_ptr<TDM> m_dm;
    // Set in init; m_otherOwner owns no property, so its rows test the owner filter.
    qint64 m_owner = 0;
    qint64 m_otherOwner = 0;
};

namespace {

// Dereferences the parse result, so only texts that parse may be passed.
Money m(const char* text) { return *Money::parse(QString::fromLatin1(text)); }

// Stores an owner's balance against a month end id; the tests insert these directly to drive the
// stored-balance lookups.
void insertStoredBalance(Database& db, qint64 eomID, qint64 ownerID, Money balance)
{
    Query(db.connection(), QStringLiteral("INSERT INTO eomownerbalance (eomID, ownerID, balance) VALUES (?, ?, ?)"))
        .bind(eomID).bind(ownerID).bind(balance).exec();
}

// The open-period selection of the current balance, walked row by row through the rule.
Money rowByRowOpenBalance(Database& db, qint64 ownerID, const QDate& start, const QDate& end)
{
    // Open rows only: no month end, not voided, and dated within the period inclusive. Summing
    // effect over them gives the figure the TDM's open part must match.
    Query q(db.connection(), QStringLiteral(R"(
SELECT transtype, gross, comm, comm_management, comm_userdefined
FROM trans
WHERE ownerID = ? AND eomID IS NULL AND voidID IS NULL AND "date" >= ? AND "date" <= ?
ORDER BY transID
)"));
    q.bind(ownerID).bind(start).bind(end).exec();
    Money sum;
    while (q.next())
        sum += OwnerBalanceRule::effect(q.text(0), q.money(1), q.money(2), q.money(3), q.money(4));
    return sum;
}

const QDate PeriodStart(2024, 7, 1);
const QDate PeriodEnd(2024, 7, 31);

} // namespace

void tst_OwnerBalances::init()
{
    m_t = std::make_unique<TestDatabase>();
    m_dm = std::make_unique<TDM>();
    // The TDM connects to the test database's folder, so its queries see what the fixture writes
    // through m_t->db.
    m_dm->DatabasePath = m_t->folder();
    m_dm->ConnectDatabase();
    m_owner = Fixture::insertOwner(m_t->db);
    m_otherOwner = Fixture::insertOwner(m_t->db, {.lastname = QStringLiteral("Other")});
    Fixture::insertProperty(m_t->db, {.propertyID = QStringLiteral("PROP1"), .ownerID = m_owner});
    Fixture::insertProperty(m_t->db, {.propertyID = QStringLiteral("PROP2"), .ownerID = m_owner});
    Fixture::setOpenPeriod(m_t->db, PeriodStart, PeriodEnd);
    // Kept equal to the period given to setOpenPeriod, so the rows dated June 30 and August 2 fall
    // outside.
    m_dm->EOMStart = QDateTime(PeriodStart, QTime(0, 0));
    m_dm->EOMEnd = QDateTime(PeriodEnd, QTime(0, 0));
}

void tst_OwnerBalances::cleanup()
{
    m_dm.reset();
    m_t.reset();
}

// Fees are subtracted for R, D and O. For RR the net is negated, so 100 less 8 gives -92. B, PD
// and JD add gross, while E, P, BP, OP and JC subtract it. A or an unknown type gives zero even
// with a fee set. Unset fees count as zero.
void tst_OwnerBalances::ruleAgreesInSqlAndRowByRow_data()
{
    QTest::addColumn<QString>("transtype");
    QTest::addColumn<Money>("gross");
    QTest::addColumn<std::optional<Money>>("comm");
    QTest::addColumn<std::optional<Money>>("management");
    QTest::addColumn<std::optional<Money>>("userdefined");
    QTest::addColumn<Money>("expected");

    const std::optional<Money> none;
    // 1000 less 88, 20 and 5.5 is 886.5.
    QTest::newRow("R less three fees") << "R" << m("1000") << std::optional(m("88")) << std::optional(m("20"))
                                       << std::optional(m("5.5")) << m("886.5");
    QTest::newRow("R fees unset") << "R" << m("400") << none << none << none << m("400");
    QTest::newRow("B") << "B" << m("500") << none << none << none << m("500");
    QTest::newRow("D with commission") << "D" << m("200") << std::optional(m("16")) << none << none << m("184");
    QTest::newRow("PD") << "PD" << m("100") << none << none << none << m("100");
    // 333.33 less 24.9997 is 308.3303, so all four decimals are kept.
    QTest::newRow("O four decimals") << "O" << m("333.33") << std::optional(m("24.9997")) << none << none
                                     << m("308.3303");
    QTest::newRow("JD") << "JD" << m("50") << none << none << none << m("50");
    QTest::newRow("RR adds fees back") << "RR" << m("100") << std::optional(m("8")) << none << none << m("-92");
    QTest::newRow("E") << "E" << m("150") << none << none << none << m("-150");
    QTest::newRow("P") << "P" << m("40") << none << none << none << m("-40");
    QTest::newRow("BP") << "BP" << m("500") << none << none << none << m("-500");
    QTest::newRow("OP") << "OP" << m("600") << none << none << none << m("-600");
    QTest::newRow("JC") << "JC" << m("70") << none << none << none << m("-70");
    QTest::newRow("A not counted") << "A" << m("30") << none << none << none << Money();
    QTest::newRow("unknown type") << "X" << m("30") << std::optional(m("1")) << none << none << Money();
    // A negative R follows the same sum: -100 less -8 is -92.
    QTest::newRow("negative R") << "R" << m("-100") << std::optional(m("-8")) << none << none << m("-92");
}

void tst_OwnerBalances::ruleAgreesInSqlAndRowByRow()
{
    QFETCH(QString, transtype);
    QFETCH(Money, gross);
    QFETCH(std::optional<Money>, comm);
    QFETCH(std::optional<Money>, management);
    QFETCH(std::optional<Money>, userdefined);
    QFETCH(Money, expected);

    Fixture::insertTrans(m_t->db, {.gross = gross, .comm = comm, .comm_management = management,
                                   .comm_userdefined = userdefined, .transtype = transtype, .ownerID = m_owner});
    // OwnerBalanceRule::Sql is an expression over trans columns, so its SUM over the single row is
    // that row's effect.
    Query sql(m_t->connection(), QStringLiteral("SELECT SUM(%1) FROM trans").arg(QString::fromLatin1(OwnerBalanceRule::Sql)));
    QVERIFY(sql.execFirst());
    QCOMPARE(sql.money(0), expected);
    QCOMPARE(OwnerBalanceRule::effect(transtype, gross, comm.value_or(Money()), management.value_or(Money()),
                                      userdefined.value_or(Money())),
             expected);
    // With no stored month end balance, the current balance equals this one open row's effect.
    QCOMPARE(m_dm->GetCurrentOwnerBalance(m_owner), expected);
}

void tst_OwnerBalances::currentBalanceTakesOpenLiveRowsOfThePeriod()
{
    const qint64 june = Fixture::insertClosedMonth(m_t->db, QDate(2024, 6, 1), QDate(2024, 6, 30));
    insertStoredBalance(m_t->db, june, m_owner, m("1000"));
    const std::optional<qint64> owner = m_owner;
    // Adds a row for the first owner unless the given fields name another; undated rows fall
    // inside the open period.
    auto row = [&](const char* type, const char* gross, Fixture::Trans t = {}) {
        t.transtype = QString::fromLatin1(type);
        t.gross = m(gross);
        t.ownerID = t.ownerID ? t.ownerID : owner;
        Fixture::insertTrans(m_t->db, t);
    };
    row("R", "1000", {.comm = m("80"), .comm_management = m("20")});
    row("B", "500");
    row("D", "200", {.comm = m("16")});
    row("PD", "100");
    row("O", "300", {.comm = m("24"), .comm_management = m("6"), .comm_userdefined = m("5.5")});
    row("JD", "50");
    row("RR", "100", {.comm = m("8")});
    row("E", "150");
    row("P", "40");
    row("BP", "500");
    row("OP", "600");
    row("JC", "70");
    row("A", "30");
    // None of these count.
    row("R", "400", {.voidID = QDateTime(QDate(2024, 7, 20), QTime(10, 0))});
    row("R", "999", {.date = QDate(2024, 6, 20), .eomID = june});
    row("R", "400", {.date = QDate(2024, 8, 2)});
    // The day before the period and never locked, so neither the open nor the locked part takes
    // it.
    row("R", "400", {.date = QDate(2024, 6, 30)});
    row("R", "777", {.ownerID = m_otherOwner});

    // 900 + 500 + 184 + 100 + 264.5 + 50 - 92 - 150 - 40 - 500 - 600 - 70 = 546.5; the type A row
    // adds nothing.
    const Money open = m("546.5");
    QCOMPARE(rowByRowOpenBalance(m_t->db, m_owner, PeriodStart, PeriodEnd), open);
    // June's stored 1000 plus the open sum. The other owner has no stored balance, so its result
    // is 777 alone, and an unknown owner gets zero.
    QCOMPARE(m_dm->GetCurrentOwnerBalance(m_owner), m("1000") + open);
    QCOMPARE(m_dm->GetCurrentOwnerBalance(m_otherOwner), m("777"));
    QCOMPARE(m_dm->GetCurrentOwnerBalance(qint64(999)), Money());
}

void tst_OwnerBalances::lockedBalancesTakeLockedLiveRows()
{
    const qint64 june = Fixture::insertClosedMonth(m_t->db, QDate(2024, 6, 1), QDate(2024, 6, 30));
    const qint64 may = Fixture::insertClosedMonth(m_t->db, QDate(2024, 5, 1), QDate(2024, 5, 31));
    const std::optional<qint64> owner = m_owner;
    Fixture::insertTrans(m_t->db, {.gross = m("1000"), .comm = m("80"), .ownerID = owner, .eomID = june});
    Fixture::insertTrans(m_t->db, {.gross = m("150"), .transtype = QStringLiteral("E"), .ownerID = owner, .eomID = may});
    Fixture::insertTrans(m_t->db, {.gross = m("400"), .propertyID = QStringLiteral("PROP2"), .ownerID = owner,
                                   .eomID = june});
    Fixture::insertTrans(m_t->db, {.gross = m("300"), .ownerID = owner, .eomID = june,
                                   .voidID = QDateTime(QDate(2024, 6, 5), QTime(9, 0))});
    Fixture::insertTrans(m_t->db, {.gross = m("250"), .ownerID = owner});   // still open

    // Locked rows of any month end count; voided and open rows do not. PROP1 gets rows with no
    // property given: 1000 less 80 from June, less the 150 May expense, gives 770.
    QCOMPARE(m_dm->GetOwnerPropertyBalance(m_owner, QStringLiteral("PROP1")), m("770"));
    QCOMPARE(m_dm->GetOwnerPropertyBalance(m_owner, QStringLiteral("PROP2")), m("400"));
    QCOMPARE(m_dm->GetOwnerPropertyBalance(m_owner, QStringLiteral("NONE")), Money());
    // The owner balance adds every property: 770 + 400 = 1170.
    QCOMPARE(m_dm->GetOwnerBalance(m_owner), m("1170"));
    QCOMPARE(m_dm->GetOwnerBalance(m_otherOwner), Money());
}

void tst_OwnerBalances::storedOwnerBalancesByMonthEnd()
{
    const qint64 owner = m_owner;
    QCOMPARE(m_dm->OpeningOwnerBalance(owner), Money());

    const qint64 first = Fixture::insertClosedMonth(m_t->db, QDate(2024, 5, 1), QDate(2024, 5, 31));
    const qint64 second = Fixture::insertClosedMonth(m_t->db, QDate(2024, 6, 1), QDate(2024, 6, 30));
    // Stored out of order: the month end's number decides, not the order of the rows.
    insertStoredBalance(m_t->db, second, m_owner, m("250.1234"));
    insertStoredBalance(m_t->db, first, m_owner, m("100"));
    insertStoredBalance(m_t->db, second, m_otherOwner, m("9"));

    QCOMPARE(m_dm->OpeningOwnerBalance(owner), m("250.1234"));
    // Returns the balance stored at the month end before the id passed: none before the first, 100
    // before the second, and the second's 250.1234 for the id after it.
    QCOMPARE(m_dm->GetParticularOwnerBalance(owner, first), Money());
    QCOMPARE(m_dm->GetParticularOwnerBalance(owner, second), m("100"));
    QCOMPARE(m_dm->GetParticularOwnerBalance(owner, second + 1), m("250.1234"));
    QCOMPARE(m_dm->GetCurrentOwnerBalance(owner), m("250.1234"));
}

void tst_OwnerBalances::openingTrustBalanceIsTheHighestMonthEnd()
{
    // One second earlier, so a date set to the current time when eomlog is empty passes the check.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    m_dm->GetOpeningEOMBalance();
    QCOMPARE(m_dm->OpeningEOMBalance, Money());
    QVERIFY(m_dm->OpeningEOMDate >= before);

    // Balances are stored in whole ten-thousandths, so 200000000 reads back as 20000.
    m_t->exec(QStringLiteral("INSERT INTO eomlog (eomID, \"start\", \"end\", balance) VALUES "
                             "(2, '2024-06-01', '2024-06-30', 200000000), (1, '2024-05-01', '2024-05-31', 100000000)"));
    m_dm->GetOpeningEOMBalance();
    QCOMPARE(m_dm->OpeningEOMBalance, m("20000"));
    QCOMPARE(m_dm->OpeningEOMDate.date(), QDate(2024, 6, 30));

    // ByEOM takes the month end before the given id. 2 yields eomID 1's balance and end date,
    // while 1 has none before it and falls back to zero and the current time.
    m_dm->GetOpeningEOMBalanceByEOM(2);
    QCOMPARE(m_dm->OpeningEOMBalanceByEOM, m("10000"));
    QCOMPARE(m_dm->OpeningEOMDateByEOM.date(), QDate(2024, 5, 31));
    m_dm->GetOpeningEOMBalanceByEOM(1);
    QCOMPARE(m_dm->OpeningEOMBalanceByEOM, Money());
    QVERIFY(m_dm->OpeningEOMDateByEOM >= before);
}

void tst_OwnerBalances::transCounts()
{
    const qint64 june = Fixture::insertClosedMonth(m_t->db, QDate(2024, 6, 1), QDate(2024, 6, 30));
    const qint64 may = Fixture::insertClosedMonth(m_t->db, QDate(2024, 5, 1), QDate(2024, 5, 31));
    const std::optional<qint64> owner = m_owner;
    Fixture::insertTrans(m_t->db, {.ownerID = owner});
    Fixture::insertTrans(m_t->db, {.transtype = QStringLiteral("A"), .ownerID = owner});
    Fixture::insertTrans(m_t->db, {.ownerID = owner, .voidID = QDateTime(QDate(2024, 7, 20), QTime(10, 0))});
    Fixture::insertTrans(m_t->db, {.date = QDate(2024, 8, 1), .ownerID = owner});
    Fixture::insertTrans(m_t->db, {.date = QDate(2024, 7, 2), .ownerID = owner, .eomID = june});
    Fixture::insertTrans(m_t->db, {.date = QDate(2024, 5, 2), .ownerID = owner, .eomID = may});
    Fixture::insertTrans(m_t->db, {.ownerID = m_otherOwner});

    const qint64 id = m_owner;
    // Three of the owner's four unlocked rows count; locked rows and the other owner's row are not
    // among them.
    QCOMPARE(m_dm->GetOwnerCurrentPeriodTransCount(id), 3);
    // Counts locked rows in the month end range the two ids give: june with may takes both locked
    // rows, may with may only the May one.
    QCOMPARE(m_dm->GetOwnerTransCountByeomID(id, june, may), 2);
    QCOMPARE(m_dm->GetOwnerTransCountByeomID(id, may, may), 1);
}

void tst_OwnerBalances::commissionFiguresAsTyped()
{
    // Every figure of a percent owner has a leading %; the $ type changes only the user defined
    // figure's sign.
    const qint64 percent = Fixture::insertOwner(m_t->db, {.commission = m("8.8"), .managementfees = m("2"),
                                                          .userdefinedfees = m("0.0125"), .userdefined_type = QStringLiteral("%")});
    const qint64 fixed = Fixture::insertOwner(m_t->db, {.commission = m("10"), .userdefinedfees = m("25"),
                                                        .userdefined_type = QStringLiteral("$")});
    m_t->exec(QStringLiteral("UPDATE owner SET managementfees = NULL WHERE ownerID = %1").arg(fixed));

    auto figures = m_dm->GetOwnerCommissionFigures(percent);
    QCOMPARE(figures.comm, QStringLiteral("%8.8"));
    QCOMPARE(figures.managementFee, QStringLiteral("%2"));
    QCOMPARE(figures.userDefined, QStringLiteral("%0.0125"));
    figures = m_dm->GetOwnerCommissionFigures(fixed);
    QCOMPARE(figures.comm, QStringLiteral("%10"));
    // A NULL management fee shows the bare symbol. An owner that does not exist gives bare %
    // figures and an empty user defined one.
    QCOMPARE(figures.managementFee, QStringLiteral("%"));
    QCOMPARE(figures.userDefined, QStringLiteral("$25"));
    figures = m_dm->GetOwnerCommissionFigures(fixed + 100);
    QCOMPARE(figures.comm, QStringLiteral("%"));
    QCOMPARE(figures.managementFee, QStringLiteral("%"));
    QCOMPARE(figures.userDefined, QString());
}

QTEST_APPLESS_MAIN(tst_OwnerBalances)
#include "tst_ownerbalances.moc"
