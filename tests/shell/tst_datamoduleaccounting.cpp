/*
 * Tests the accounting helpers of the data module against a connected database that init builds
 * fresh for each test. It covers the GST split of a gross amount, owner commission and fees, and
 * receipt numbering inside transactions. It also covers the GST flags of the options row, expense
 * categories, and the open end-of-month period with the checks that depend on it. Amounts are
 * Money values parsed from text and compared to four decimals. Several helpers read the options
 * row, so tests that delete it expect DbError or an empty result.
 */
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "support/ConnectedDataModule.h"
#include "support/Fixture.h"

#include <QTest>

#include <memory>

namespace {

// Parses a fixed amount; callers pass only text that parses, as the result is dereferenced.
Money m(const char* text)
{
    return *Money::parse(QString::fromLatin1(text));
}

} // namespace

class tst_DataModuleAccounting : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void workOutTax_data();
    void workOutTax();
    void workOutTaxClearsTheLastResults();
    void getCommission_data();
    void getCommission();
    void getCommissionWithoutOwnerOrRate();
    void receiptNumberOfARolledBackReceiptingIsTakenAgain();
    void receiptNumberThatCannotAdvanceRaises();
    void receiptNoExistsCountsVoidedReceipts();
    void commGstReadsOnlyItsThreeFlags();
    void expenseCategoryGst();
    void openPeriodAndUnpaidRent();
    void postageAndHandlingNeedsIncomeInThePeriod_data();
    void postageAndHandlingNeedsIncomeInThePeriod();

private:
    // Sets the GST rate in the options row that WorkOutTax reads.
    void setGst(Money rate);
    std::unique_ptr<ConnectedDataModule> m_data;
};

void tst_DataModuleAccounting::init()
{
    m_data = std::make_unique<ConnectedDataModule>();
}

void tst_DataModuleAccounting::cleanup()
{
    m_data.reset();
}

void tst_DataModuleAccounting::setGst(Money rate)
{
    Query(m_data->db().connection(), QStringLiteral("UPDATE options SET gst = ?")).bind(rate).exec();
}

void tst_DataModuleAccounting::workOutTax_data()
{
    QTest::addColumn<bool>("withGST");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("tax");
    // Net is gross divided by 1 plus the rate, cut to four decimals, and tax is the rest: 100 /
    // 1.1 = 90.90909… gives 90.9090 and 9.0910.
    QTest::newRow("100 at 10% keeps four decimals") << true << "10" << "100.00" << "90.9090" << "9.0910";
    QTest::newRow("110 at 10%") << true << "10" << "110.00" << "100.0000" << "10.0000";
    // Negative amounts are cut toward zero, mirroring the positive case.
    QTest::newRow("negative") << true << "10" << "-100.00" << "-90.9090" << "-9.0910";
    QTest::newRow("12.5% factor 1.125") << true << "12.5" << "112.50" << "100.0000" << "12.5000";
    // 0.01 / 1.1 = 0.009090… gives 0.0090 net and 0.0010 tax.
    QTest::newRow("one cent truncates") << true << "10" << "0.01" << "0.0090" << "0.0010";
    QTest::newRow("zero") << true << "10" << "0" << "0" << "0";
    // Without GST, or at rate 0, the whole amount is net.
    QTest::newRow("no GST") << false << "10" << "55.55" << "55.55" << "0";
    QTest::newRow("rate 0") << true << "0" << "55.55" << "55.55" << "0";
}

void tst_DataModuleAccounting::workOutTax()
{
    QFETCH(bool, withGST);
    QFETCH(QString, rate);
    QFETCH(QString, amount);
    QFETCH(QString, net);
    QFETCH(QString, tax);
    setGst(*Money::parse(rate));
    TDM& dm = m_data->dm;
    QVERIFY(dm.WorkOutTax(withGST, *Money::parse(amount)));
    QCOMPARE(dm.GrossAmount, *Money::parse(amount));
    // Compared as four-decimal text so the expected values are exact.
    QCOMPARE(dm.NetAmount.toString4(), Money::parse(net)->toString4());
    QCOMPARE(dm.TaxAmount.toString4(), Money::parse(tax)->toString4());
    // In every row net plus tax gives back gross exactly.
    QCOMPARE(dm.NetAmount + dm.TaxAmount, dm.GrossAmount);
}

void tst_DataModuleAccounting::workOutTaxClearsTheLastResults()
{
    TDM& dm = m_data->dm;
    // A zero amount after a real one must reset all three results rather than keep the split of
    // 100.
    dm.WorkOutTax(true, m("100"));
    dm.WorkOutTax(true, Money());
    QCOMPARE(dm.GrossAmount, Money());
    QCOMPARE(dm.NetAmount, Money());
    QCOMPARE(dm.TaxAmount, Money());
    // Without the options row there is no rate to read, even for a zero amount.
    m_data->exec(QStringLiteral("DELETE FROM options"));
    QVERIFY_THROWS_EXCEPTION(DbError, dm.WorkOutTax(true, Money()));
}

void tst_DataModuleAccounting::getCommission_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("userType");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("expected");
    // The owner charges 7.5 % commission, 5 % management fee and a user-defined fee of 2.
    QTest::newRow("commission truncates twice") << 1 << "%" << "333.33" << "24.9997";
    QTest::newRow("commission on one dollar") << 1 << "%" << "1.00" << "0.0750";
    // A refund gives the same commission negated.
    QTest::newRow("commission on a refund") << 1 << "%" << "-333.33" << "-24.9997";
    QTest::newRow("commission on nothing") << 1 << "%" << "0" << "0";
    QTest::newRow("management fee") << 2 << "%" << "200.00" << "10.0000";
    // 150 × 2 % = 3.
    QTest::newRow("user-defined percentage") << 3 << "%" << "150.00" << "3.0000";
    // A $ or empty type charges the fee of 2 as a fixed sum, whatever the amount or its sign.
    QTest::newRow("user-defined fixed sum") << 3 << "$" << "999.99" << "2.0000";
    QTest::newRow("fixed sum on a refund") << 3 << "$" << "-50.00" << "2.0000";
    QTest::newRow("empty type is a fixed sum") << 3 << "" << "150.00" << "2.0000";
    // Kinds 1, 2 and 3 are commission, management fee and user-defined fee; kind 4 yields zero.
    QTest::newRow("unknown kind") << 4 << "%" << "150.00" << "0";
}

void tst_DataModuleAccounting::getCommission()
{
    QFETCH(int, kind);
    QFETCH(QString, userType);
    QFETCH(QString, amount);
    QFETCH(QString, expected);
    // Each row gets a new owner with the same three rates, so only userdefined_type changes
    // between rows.
    const qint64 owner = Fixture::insertOwner(m_data->db(), {.commission = m("7.5"), .managementfees = m("5"),
                                                             .userdefinedfees = m("2"), .userdefined_type = userType});
    QCOMPARE(m_data->dm.GetCommission(owner, kind, *Money::parse(amount)).toString4(), Money::parse(expected)->toString4());
}

void tst_DataModuleAccounting::getCommissionWithoutOwnerOrRate()
{
    const qint64 owner = Fixture::insertOwner(m_data->db());
    // A NULL commission rate and an owner key that does not exist both give zero Money.
    m_data->exec(QStringLiteral("UPDATE owner SET commission = NULL"));
    QCOMPARE(m_data->dm.GetCommission(owner, 1, m("100")), Money());
    QCOMPARE(m_data->dm.GetCommission(owner + 1, 1, m("100")), Money());
}

void tst_DataModuleAccounting::receiptNumberOfARolledBackReceiptingIsTakenAgain()
{
    TDM& dm = m_data->dm;
    // A fresh options row starts receipts at 1.
    QCOMPARE(dm.GetNextReceiptNo(), QStringLiteral("1"));
    {
        // Not committed: leaving the block rolls back the transaction and the receipt counter with
        // it.
        TransactionGuard transaction(dm.QuorvalenDatabase);
        const QString ref = dm.GetNextReceiptNo();
        Fixture::insertTrans(m_data->db(), {.ref = ref});
        // The advance made inside the transaction is seen at once by GetNextReceiptNo.
        dm.SetNextReceiptNo();
        QCOMPARE(dm.GetNextReceiptNo(), QStringLiteral("2"));
    }   // the user answered No
    QCOMPARE(dm.GetNextReceiptNo(), QStringLiteral("1"));
    // The rolled-back receipting left no transaction with ref 1.
    QVERIFY(!dm.ReceiptNoExists(QStringLiteral("1")));

    TransactionGuard transaction(dm.QuorvalenDatabase);
    Fixture::insertTrans(m_data->db(), {.ref = dm.GetNextReceiptNo()});
    dm.SetNextReceiptNo();
    // Committed, the advance to 2 is kept.
    transaction.Commit();
    QCOMPARE(dm.GetNextReceiptNo(), QStringLiteral("2"));
}

void tst_DataModuleAccounting::receiptNumberThatCannotAdvanceRaises()
{
    m_data->exec(QStringLiteral("DELETE FROM options"));
    // With no options row there is no number to read, which gives an empty string, while advancing
    // raises DbError.
    QCOMPARE(m_data->dm.GetNextReceiptNo(), QString());
    QVERIFY_THROWS_EXCEPTION(DbError, m_data->dm.SetNextReceiptNo());
}

void tst_DataModuleAccounting::receiptNoExistsCountsVoidedReceipts()
{
    // A voided bond transaction with ref 17.
    Fixture::insertTrans(m_data->db(), {.ref = QStringLiteral("17"), .transtype = QStringLiteral("B"),
                                        .voidID = QDateTime(QDate(2024, 7, 20), QTime(10, 0))});
    QVERIFY(m_data->dm.ReceiptNoExists(QStringLiteral("17")));
    QVERIFY(!m_data->dm.ReceiptNoExists(QStringLiteral("1")));
    // A receipt number with quotes and an OR clause matches nothing.
    QVERIFY(!m_data->dm.ReceiptNoExists(QStringLiteral("17' OR '1'='1")));
}

void tst_DataModuleAccounting::commGstReadsOnlyItsThreeFlags()
{
    TDM& dm = m_data->dm;
    // Only manGST is switched off; commGST and userGST keep the options row's values, which read
    // true.
    m_data->exec(QStringLiteral("UPDATE options SET manGST = 0"));
    QVERIFY(dm.GetCommGST(QStringLiteral("commGST")));
    QVERIFY(!dm.GetCommGST(QStringLiteral("manGST")));
    QVERIFY(dm.GetCommGST(QStringLiteral("userGST")));
    // gst is a column of options but not one of the three flags, so it raises DbError, as does a
    // name carrying extra SQL.
    QVERIFY_THROWS_EXCEPTION(DbError, dm.GetCommGST(QStringLiteral("gst")));
    QVERIFY_THROWS_EXCEPTION(DbError, dm.GetCommGST(QStringLiteral("commGST\" FROM options; --")));
}

void tst_DataModuleAccounting::expenseCategoryGst()
{
    // Category A carries GST, B does not, and the unknown code Z reads as no GST.
    QVERIFY(m_data->dm.ExpenseCatGST(QStringLiteral("A")));
    QVERIFY(!m_data->dm.ExpenseCatGST(QStringLiteral("B")));
    QVERIFY(!m_data->dm.ExpenseCatGST(QStringLiteral("Z")));
}

void tst_DataModuleAccounting::openPeriodAndUnpaidRent()
{
    TDM& dm = m_data->dm;
    Fixture::setOpenPeriod(m_data->db(), QDate(2024, 7, 1), QDate(2024, 7, 31));
    // Loads the open period into EOMStart and EOMEnd as midnight date-times.
    dm.GetCurrentEOMDates();
    QCOMPARE(dm.EOMStart, QDateTime(QDate(2024, 7, 1), QTime(0, 0)));
    QCOMPARE(dm.EOMEnd, QDateTime(QDate(2024, 7, 31), QTime(0, 0)));

    Fixture::insertProperty(m_data->db(), {.ownerID = Fixture::insertOwner(m_data->db())});
    const qint64 lease = Fixture::insertLease(m_data->db());
    // Two weekly rents of 400 on the lease, unpaid at first.
    Fixture::insertRentSchedule(m_data->db(), lease, QDate(2024, 7, 1), 2, 7, m("400"));
    QVERIFY(dm.HasRentToPay(lease));
    m_data->exec(QStringLiteral("UPDATE rent SET status = 1"));
    QVERIFY(!dm.HasRentToPay(lease));
    // A lease key with no rents has none to pay.
    QVERIFY(!dm.HasRentToPay(lease + 1));
}

void tst_DataModuleAccounting::postageAndHandlingNeedsIncomeInThePeriod_data()
{
    QTest::addColumn<QString>("transtype");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("voided");
    QTest::addColumn<bool>("charged");
    // Rent, other income, property deposits and lease deposits in the open period allow the
    // charge; expenses and bonds do not.
    QTest::newRow("rent") << "R" << QDate(2024, 7, 15) << false << true;
    // A voided transaction still counts, here on the last day of the period.
    QTest::newRow("voided other income counts") << "O" << QDate(2024, 7, 31) << true << true;
    // The first day of the period is included as well.
    QTest::newRow("property deposit on the first day") << "PD" << QDate(2024, 7, 1) << false << true;
    QTest::newRow("lease deposit") << "D" << QDate(2024, 7, 2) << false << true;
    QTest::newRow("expense") << "E" << QDate(2024, 7, 15) << false << false;
    QTest::newRow("bond") << "B" << QDate(2024, 7, 15) << false << false;
    // Rent on 1 August lies past the period end.
    QTest::newRow("rent after the period") << "R" << QDate(2024, 8, 1) << false << false;
}

void tst_DataModuleAccounting::postageAndHandlingNeedsIncomeInThePeriod()
{
    QFETCH(QString, transtype);
    QFETCH(QDate, date);
    QFETCH(bool, voided);
    QFETCH(bool, charged);
    Fixture::setOpenPeriod(m_data->db(), QDate(2024, 7, 1), QDate(2024, 7, 31));
    Fixture::insertTrans(m_data->db(), {.date = date, .transtype = transtype, .propertyID = QStringLiteral("PROP1"),
                                        .voidID = voided ? QDateTime(date, QTime(12, 0)) : QDateTime()});
    // Loads the open period before the check runs.
    m_data->dm.GetCurrentEOMDates();
    QCOMPARE(m_data->dm.OKToChargePostHanding(QStringLiteral("PROP1")), charged);
    // A property with no transactions is not charged.
    QVERIFY(!m_data->dm.OKToChargePostHanding(QStringLiteral("PROP2")));
}

QTEST_MAIN(tst_DataModuleAccounting)
#include "tst_datamoduleaccounting.moc"
