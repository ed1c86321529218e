/*
 * Exercises the bond receipt logic directly, without its page, using the receipting fixtures of
 * ReceiptingTest. init prepares an owner with receipt number 700 and a lease that holds no bond.
 * entry() builds a bond that passes every check, and each test changes it before validating or
 * saving it. Saving passes the bond's operation through the shared receipting run, which asks the
 * scripted responder one question and then either writes the two ledger rows, the receipt and the
 * lease's bond held, or leaves every table alone.
 */
#include "support/Fixture.h"
#include "support/ReceiptingTest.h"
#include "support/TableRows.h"

#include "accounting/BondReceipt.h"

#include <QTest>

#include <memory>

// A bond received and paid out in one receipt, without its page: the checks of Accept, the rows
// and the receipt, and the lease's bond held.
class tst_BondReceipt : public QObject, public ReceiptingTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void checksInOrder_data();
    void checksInOrder();
    void writesBothRowsOneReceiptAndTheBondHeld();
    void secondBondAddsToTheBondHeld();
    void noLeavesEveryTableAndTheNumber();

private:
    BondReceipt::Entry entry() const;
    Receipting::Outcome save(const BondReceipt::Entry& e);

    // Set by init to the lease that every pick points at.
    qint64 m_lease = 0;
};

namespace {

Money m(const char* text)
{
    // Every literal passed here parses, so the optional is dereferenced without a check.
    return *Money::parse(QString::fromLatin1(text));
}

} // namespace

void tst_BondReceipt::init()
{
    // 700 is the receipt number the save is expected to use, after which the options row holds
    // 701.
    arrange(700, {.commission = m("8.8")});
    m_lease = Fixture::insertLease(db(), {.tenantname2 = QStringLiteral("Tom Tenant")});
    // With no bond held at the start, the first save shows bondpaid being set from NULL.
    m_data->exec(QStringLiteral("UPDATE lease SET bondpaid = NULL"));
}

void tst_BondReceipt::cleanup()
{
    finish();
}

// A bond that passes every check.
BondReceipt::Entry tst_BondReceipt::entry() const
{
    BondReceipt::Entry e;
    e.pick = leasePick(m_owner, m_lease, QStringLiteral("Tess Tenant, Tom Tenant"));
    e.date = QDate(2024, 7, 3);
    e.paymentType = QStringLiteral("Cheque");
    e.details = QStringLiteral("Bond received");
    e.amount = m("1600");
    e.paidDate = QDate(2024, 7, 3);
    e.paidDetails = QStringLiteral("Bond lodged");
    e.paid = m("1600");
    e.comments = QStringLiteral("Four weeks");
    return e;
}

Receipting::Outcome tst_BondReceipt::save(const BondReceipt::Entry& e)
{
    // A fresh BondReceipt is built for each save; the result is whatever the receipting run
    // returns: Saved, Declined or Failed.
    const BondReceipt bond(m_data->dm);
    return receipting().run(bond.operation(e));
}

void tst_BondReceipt::checksInOrder_data()
{
    QTest::addColumn<std::function<void(BondReceipt::Entry&)>>("change");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("settled");   // the balance shows green
    using E = BondReceipt::Entry&;
    // settled is what balanced() returns, checked apart from validate: a payment dated too early
    // or without details still balances.
    QTest::newRow("valid") << std::function([](E) {}) << QStringList() << true;
    QTest::newRow("paid the same day") << std::function([](E e) { e.paidDate = e.date; }) << QStringList() << true;
    QTest::newRow("one cent short") << std::function([](E e) { e.amount = m("500"); e.paid = m("499.99"); })
                                    << QStringList{"Bond / Payment does not balance."} << false;
    // A zero amount yields only the zero line, with no balance line even though 0 and 1600 differ,
    // and the entry is still not shown as settled.
    QTest::newRow("nothing received: no balance line") << std::function([](E e) { e.amount = Money(); })
                                                       << QStringList{"Amounts cannot be 0.00"} << false;
    QTest::newRow("nothing paid") << std::function([](E e) { e.paid = Money(); }) << QStringList{"Amounts cannot be 0.00"} << false;
    QTest::newRow("paid the day before") << std::function([](E e) { e.paidDate = e.date.addDays(-1); })
                                         << QStringList{"Payment date is prior to the bond date"} << true;
    QTest::newRow("blank payment details") << std::function([](E e) { e.paidDetails = QStringLiteral("  "); })
                                           << QStringList{"Details must be entered"} << true;
    // With everything wrong, the lines follow the order of the checks: lease, payment date,
    // payment type, details, balance. A lease ID of a single space counts as unpicked.
    QTest::newRow("everything wrong") << std::function([](E e) {
        e.pick = {};
        e.pick.leaseID = QStringLiteral(" ");
        e.paidDate = e.date.addDays(-1);
        e.paymentType.clear();
        e.details.clear();
        e.paid = m("1599.99");
    }) << QStringList{"A Lease must be selected", "Payment date is prior to the bond date", "Payment Type must be selected",
                      "Details must be entered", "Bond / Payment does not balance."} << false;
}

void tst_BondReceipt::checksInOrder()
{
    QFETCH(std::function<void(BondReceipt::Entry&)>, change);
    QFETCH(QStringList, lines);
    QFETCH(bool, settled);
    BondReceipt::Entry e = entry();
    change(e);
    QCOMPARE(BondReceipt::validate(e), lines);
    QCOMPARE(BondReceipt::balanced(e), settled);
}

void tst_BondReceipt::writesBothRowsOneReceiptAndTheBondHeld()
{
    BondReceipt::Entry e = entry();
    e.paidDate = QDate(2024, 7, 5);
    m_responder->answerQuestions({true});
    QCOMPARE(save(e), Receipting::Outcome::Saved);
    QCOMPARE(m_responder->texts(), QStringList{QString::fromLatin1(BondReceipt::Question)});
    QCOMPARE(m_previewed, QStringList{"700"});

    // The lease, property and owner IDs appear on both rows in the form rows() prints them, with
    // "|" between columns.
    const QString ids = QStringLiteral("%1|PROP1|%2").arg(m_lease).arg(m_owner);
    // Amounts are stored in ten-thousandths, so 1600 is 16000000. The received row has type B and
    // the payment type; the paid-out row has type BP, payment type "-" and the payment date.
    // Neither row has fees, and both share reference 700.
    QCOMPARE(m_data->rows(QStringLiteral(
                 "SELECT \"date\", ref, detail, net, tax, gross, comm, commtax, comm_management, mantax, comm_userdefined, "
                 "usertax, category, transtype, paymenttype, leaseID, propertyID, ownerID, taskID FROM trans ORDER BY transID")),
             (QStringList{"2024-07-03|700|Bond received|16000000|0|16000000|NULL|NULL|NULL|NULL|NULL|NULL|-|B|Cheque|" + ids + "|NULL",
                          "2024-07-05|700|Bond lodged|16000000|0|16000000|NULL|NULL|NULL|NULL|NULL|NULL|-|BP|-|" + ids + "|NULL"}));
    // There is one receipt, for the bond received only: it has no second detail or amount, and its
    // receipttype is Bond.
    QCOMPARE(m_data->rows(QStringLiteral(
                 "SELECT ref, \"date\", lessors, tenants, property, details1, amount1, paymenttype1, details2 IS NULL, "
                 "amount2 IS NULL, comments, receipttype, void FROM receipt")),
             QStringList{"700|2024-07-03|Olive Owner|Tess Tenant, Tom Tenant|10 River Road, New Farm, Brisbane, QLD, 4005, "
                         "Australia|Bond received|16000000|Cheque|1|1|Four weeks|Bond|NULL"});
    QCOMPARE(m_data->rows(QStringLiteral("SELECT bondpaid FROM lease")), QStringList{"16000000"});
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT nextreceipt FROM options")).toInt(), 701);
}

void tst_BondReceipt::secondBondAddsToTheBondHeld()
{
    // 12345 ten-thousandths already held plus 0.01 (100) received gives 12445, so the bond is
    // added to what is held and does not replace it.
    m_data->exec(QStringLiteral("UPDATE lease SET bondpaid = 12345"));
    BondReceipt::Entry e = entry();
    e.amount = e.paid = m("0.01");
    m_responder->answerQuestions({true});
    QCOMPARE(save(e), Receipting::Outcome::Saved);
    QCOMPARE(m_data->rows(QStringLiteral("SELECT bondpaid FROM lease")), QStringList{"12445"});
}

void tst_BondReceipt::noLeavesEveryTableAndTheNumber()
{
    const auto before = allTableRows(m_data->db());
    m_responder->answerQuestions({false});
    // Declining the question leaves every row of every table as it was, including the next receipt
    // number.
    QCOMPARE(save(entry()), Receipting::Outcome::Declined);
    QCOMPARE(allTableRows(m_data->db()), before);

    // A lease gone since the pick: nothing is written for it.
    m_data->exec(QStringLiteral("DELETE FROM lease"));
    const auto gone = allTableRows(m_data->db());
    // With the lease deleted after the pick, the run fails with a message naming the lease, and
    // again no table changes.
    QCOMPARE(save(entry()), Receipting::Outcome::Failed);
    QCOMPARE(m_responder->texts().last(), QStringLiteral("Lease %1 no longer exists!").arg(m_lease));
    QCOMPARE(allTableRows(m_data->db()), gone);
}

QTEST_APPLESS_MAIN(tst_BondReceipt)
#include "tst_bondreceipt.moc"
