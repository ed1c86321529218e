/*
 * Checks how TrustLedger fills a trans row's six fee columns and leaves unset columns NULL. Each
 * test gets a fresh ConnectedDataModule from init, and cleanup destroys it, so rows from one case
 * never reach the next. fees runs once per fees_data row. It sets the options GST columns, inserts
 * an owner with the row's fee rates and builds a TransRow. It then calls chargeFees and insert,
 * and compares the stored columns that storedFees reads back. rowKeepsUnsetColumnsNull inserts a
 * row without chargeFees and checks each stored column, including the derived net and the default
 * payment type.
 */
#include "support/ConnectedDataModule.h"
#include "support/Fixture.h"

#include "accounting/TrustLedger.h"
#include "platform/db/Query.h"

#include <QTest>

#include <memory>

// Trust-ledger rows: the fees of income rows with their GST, and unset columns stored as NULL.
class tst_TrustLedger : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fees_data();
    void fees();
    void rowKeepsUnsetColumnsNull();

private:
    // Recreated by init before each test and reset by cleanup after it.
    std::unique_ptr<ConnectedDataModule> m_data;
};

namespace {

using Fees = std::array<std::optional<Money>, 6>;   // comm, commtax, management, mantax, user, usertax

// The parse result is dereferenced without a check, so only literals that Money::parse accepts may
// be passed.
Money m(const char* text)
{
    return *Money::parse(QString::fromLatin1(text));
}

// Column i of the SELECT lands in fees[i], the order of the Fees alias, and a NULL column leaves
// its slot unset. With no matching row every slot is unset, the same as a row whose six columns
// are all NULL.
Fees storedFees(Database& db, qint64 transID)
{
    Query q(db.connection(), QStringLiteral(
        "SELECT comm, commtax, comm_management, mantax, comm_userdefined, usertax FROM trans WHERE transID = ?"));
    q.bind(transID);
    if (!q.execFirst())
        return {};
    Fees fees;
    for (int i = 0; i < 6; ++i)
        if (!q.isNull(i))
            fees[i] = q.money(i);
    return fees;
}

} // namespace

void tst_TrustLedger::init()
{
    m_data = std::make_unique<ConnectedDataModule>();
}

void tst_TrustLedger::cleanup()
{
    m_data.reset();
}

void tst_TrustLedger::fees_data()
{
    QTest::addColumn<QString>("transtype");
    QTest::addColumn<Money>("gross");
    QTest::addColumn<Money>("commission");
    QTest::addColumn<Money>("management");
    QTest::addColumn<Money>("userdefined");
    QTest::addColumn<QString>("userdefinedType");
    QTest::addColumn<bool>("gstOnFees");
    QTest::addColumn<bool>("charged");   // all three fees, or none
    QTest::addColumn<Fees>("expected");

    // With type "$" the user fee is the flat 5.5, while 8.8 % and 2 % of 1000 give 88 and 20. Each
    // expected GST is one eleventh of its fee to four places: 8, 1.8182 and 0.5.
    QTest::newRow("rent: 8.8 %, 2 % and $5.50 on 1000.00")
        << "R" << m("1000") << m("8.8") << m("2") << m("5.5") << "$" << true << true
        << Fees{m("88"), m("8"), m("20"), m("1.8182"), m("5.5"), m("0.5")};
    // With type "%" the user fee is 1 % of 333.33, which is 3.3333. The management rate is
    // Money(), so both management columns are expected as stored zeros.
    QTest::newRow("rent: 7.5 % on 333.33 truncates")
        << "R" << m("333.33") << m("7.5") << Money() << m("1") << "%" << true << true
        << Fees{m("24.9997"), m("2.2727"), Money(), Money(), m("3.3333"), m("0.3031")};
    // Money() is a set zero, not std::nullopt, so these GST columns must be stored as 0 rather
    // than NULL.
    QTest::newRow("GST flags off: GST 0, not unset")
        << "R" << m("1000") << m("8.8") << m("2") << m("5.5") << "$" << false << true
        << Fees{m("88"), Money(), m("20"), Money(), m("5.5"), Money()};
    // An empty Fees expects all six columns NULL.
    QTest::newRow("deposit, fees declined") << "D" << m("500") << m("8.8") << m("2") << m("5.5") << "$" << true
                                            << false << Fees{};
    QTest::newRow("other income, fees declined") << "O" << m("500") << m("8.8") << m("2") << m("5.5") << "%"
                                                 << true << false << Fees{};
}

void tst_TrustLedger::fees()
{
    QFETCH(QString, transtype);
    QFETCH(Money, gross);
    QFETCH(Money, commission);
    QFETCH(Money, management);
    QFETCH(Money, userdefined);
    QFETCH(QString, userdefinedType);
    QFETCH(bool, gstOnFees);
    QFETCH(bool, charged);
    QFETCH(Fees, expected);

    Database& db = m_data->db();
    Query(db.connection(), QStringLiteral("UPDATE options SET gst = ?, commGST = ?, manGST = ?, userGST = ?"))
        .bind(Money::fromDollars(10)).bind(gstOnFees).bind(gstOnFees).bind(gstOnFees).exec();
    const qint64 owner = Fixture::insertOwner(db, {.commission = commission, .managementfees = management,
                                                   .userdefinedfees = userdefined, .userdefined_type = userdefinedType});
    TrustLedger ledger(m_data->dm);
    TransRow row;
    row.date = QDate(2024, 7, 15);
    row.ref = QStringLiteral("100");
    row.gross = gross;
    row.transtype = transtype;
    row.paymenttype = QStringLiteral("Cash");
    row.propertyID = QStringLiteral("PROP1");
    row.ownerID = owner;
    // TrustLedger::Fees, not the local alias, selects which fees to charge; an empty one charges
    // none.
    ledger.chargeFees(row, charged ? TrustLedger::Fees::all() : TrustLedger::Fees{});
    QCOMPARE(storedFees(db, ledger.insert(row)), expected);
}

void tst_TrustLedger::rowKeepsUnsetColumnsNull()
{
    Database& db = m_data->db();
    TransRow row;
    row.date = QDate(2024, 7, 15);
    row.ref = QStringLiteral("7");
    row.detail = QStringLiteral("Plumber");
    row.gross = m("110");
    row.tax = m("10");
    row.category = QStringLiteral("A");
    row.transtype = QStringLiteral("E");
    row.propertyID = QStringLiteral("PROP1");
    row.ownerID = 3;
    const qint64 id = TrustLedger(m_data->dm).insert(row);

    Query q(db.connection(), QStringLiteral(
        "SELECT \"date\", ref, detail, net, tax, gross, category, transtype, paymenttype, propertyID, ownerID, "
        "leaseID IS NULL, taskID IS NULL, eomID IS NULL, voidID IS NULL, comm IS NULL FROM trans WHERE transID = ?"));
    q.bind(id);
    QVERIFY(q.execFirst());
    QCOMPARE(q.date(0), QDate(2024, 7, 15));
    QCOMPARE(q.text(1), QStringLiteral("7"));
    QCOMPARE(q.text(2), QStringLiteral("Plumber"));
    // net was never set on the row: insert stores 100, the 110 gross less the 10 tax.
    QCOMPARE(q.money(3), m("100"));
    QCOMPARE(q.money(4), m("10"));
    QCOMPARE(q.money(5), m("110"));
    QCOMPARE(q.text(6), QStringLiteral("A"));
    QCOMPARE(q.text(7), QStringLiteral("E"));
    // paymenttype was never set, and it is stored as "-" rather than NULL.
    QCOMPARE(q.text(8), QStringLiteral("-"));
    QCOMPARE(q.text(9), QStringLiteral("PROP1"));
    QCOMPARE(q.integer(10), 3);
    for (int column = 11; column <= 15; ++column)
        QVERIFY2(q.flag(column), qPrintable(QString::number(column)));
}

QTEST_APPLESS_MAIN(tst_TrustLedger)
#include "tst_trustledger.moc"
