/*
 * Exercises the deposit receipt logic without its page, using the ReceiptingTest fixtures with
 * receipt number 900 and an owner who has commission, management and user-defined fees. entry()
 * builds a deposit for a lease or a property pick that passes every check, with every fee answered
 * No. Each test changes that entry, then validates it or saves it through the receipting run. The
 * tests fix the order of the check messages, which fees reach the ledger row, how lease and
 * property deposits differ in the row and the receipt, and that declining writes nothing.
 */
#include "support/Fixture.h"
#include "support/ReceiptingTest.h"
#include "support/TableRows.h"

#include "accounting/DepositReceipt.h"

#include <QTest>

#include <memory>

// A lease or property deposit without its page: the checks of Accept, the fees the user chose,
// the row and the receipt.
class tst_DepositReceipt : public QObject, public ReceiptingTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void checksInOrder_data();
    void checksInOrder();
    void feesAnsweredYesOnly_data();
    void feesAnsweredYesOnly();
    void leaseAndPropertyDeposits_data();
    void leaseAndPropertyDeposits();
    void noLeavesEveryTableAndTheNumber();

private:
    DepositReceipt::Entry entry(DepositReceipt::Type type) const;
    Receipting::Outcome save(const DepositReceipt::Entry& e);

    // Set by init to the lease that lease picks point at.
    qint64 m_lease = 0;
};

namespace {

Money m(const char* text)
{
    // Every literal passed here parses, so the optional is dereferenced without a check.
    return *Money::parse(QString::fromLatin1(text));
}

using Type = DepositReceipt::Type;

} // namespace

void tst_DepositReceipt::init()
{
    // These are the fees charged when answered Yes; the expected rows show the user-defined fee of
    // type "$" charged as a flat 5.50.
    arrange(900, {.commission = m("8.8"), .managementfees = m("2"), .userdefinedfees = m("5.5"),
                  .userdefined_type = QStringLiteral("$")});
    m_lease = Fixture::insertLease(db());
}

void tst_DepositReceipt::cleanup()
{
    finish();
}

// A deposit that passes every check, picked as the picker returns a lease or a property.
DepositReceipt::Entry tst_DepositReceipt::entry(Type type) const
{
    DepositReceipt::Entry e;
    e.type = type;
    if (type == Type::Lease) {
        e.pick = leasePick(m_owner, m_lease, QStringLiteral("Tess Tenant"));
    } else {
        // property is true only for a property deposit; a None entry gets false while the property
        // and owner are still filled in.
        e.pick.property = type == Type::Property;
        e.pick.propertyID = QStringLiteral("PROP1");
        e.pick.ownerID = QString::number(m_owner);
        e.pick.ownerName = QStringLiteral("Olive Owner");
    }
    e.date = QDate(2024, 7, 4);
    e.paymentType = QStringLiteral("Direct Deposit");
    e.details = QStringLiteral("Holding deposit");
    e.amount = m("250");
    // Every fee starts answered No, which passes the checks and charges nothing.
    e.commission = e.management = e.userDefined = QString::fromLatin1(DepositReceipt::No);
    e.comments = QStringLiteral("Held in trust");
    return e;
}

Receipting::Outcome tst_DepositReceipt::save(const DepositReceipt::Entry& e)
{
    const DepositReceipt deposit(m_data->dm);
    return receipting().run(deposit.operation(e));
}

void tst_DepositReceipt::checksInOrder_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<std::function<void(DepositReceipt::Entry&)>>("change");
    QTest::addColumn<QStringList>("lines");
    using E = DepositReceipt::Entry&;
    const auto unpicked = std::function([](E e) { e.pick = {}; });
    QTest::newRow("lease") << int(Type::Lease) << std::function([](E) {}) << QStringList();
    QTest::newRow("property") << int(Type::Property) << std::function([](E) {}) << QStringList();
    // With no type chosen, only the type line appears and the missing pick is not reported.
    QTest::newRow("no type: no pick line") << int(Type::None) << unpicked << QStringList{"A deposit type must be selected"};
    QTest::newRow("lease not picked") << int(Type::Lease) << unpicked << QStringList{"A Lease must be selected"};
    QTest::newRow("property not picked") << int(Type::Property) << unpicked << QStringList{"A Property must be selected"};
    // Resetting to a default Entry clears every field, and details made only of spaces count as
    // empty. The seven lines come in the order of the checks, with the three fee questions last.
    QTest::newRow("everything missing") << int(Type::Lease) << std::function([](E e) {
        e = DepositReceipt::Entry();
        e.type = Type::Lease;
        e.details = QStringLiteral("   ");
    }) << QStringList{"A Lease must be selected", "A Payment Type must be selected", "Details must be entered",
                      "Amount paid must be entered", "Commission YES/NO must be selected",
                      "Management Fee YES/NO must be selected", "User Defined Fee YES/NO must be selected"};
    // Only the unanswered user-defined question is reported, since the commission and management
    // answers stay filled.
    QTest::newRow("user-defined fee unanswered") << int(Type::Property)
                                                 << std::function([](E e) { e.userDefined.clear(); })
                                                 << QStringList{"User Defined Fee YES/NO must be selected"};
}

void tst_DepositReceipt::checksInOrder()
{
    QFETCH(int, type);
    QFETCH(std::function<void(DepositReceipt::Entry&)>, change);
    QFETCH(QStringList, lines);
    DepositReceipt::Entry e = entry(Type(type));
    change(e);
    QCOMPARE(DepositReceipt::validate(e), lines);
}

void tst_DepositReceipt::feesAnsweredYesOnly_data()
{
    QTest::addColumn<QStringList>("answers");   // commission, management, user-defined
    QTest::addColumn<QString>("fees");          // comm .. usertax
    QTest::newRow("none") << QStringList{"NO", "NO", "NO"} << "NULL|NULL|NULL|NULL|NULL|NULL";
    // On the 250 deposit, 8.8 % commission is 22 (220000 in ten-thousandths), with tax of 2
    // (20000), one eleventh of the fee.
    QTest::newRow("commission only") << QStringList{"YES", "NO", "NO"} << "220000|20000|NULL|NULL|NULL|NULL";
    // 2 % management is 5, with tax 0.4546, one eleventh rounded to four places; the user-defined
    // fee is 5.50, with tax of 0.50.
    QTest::newRow("all") << QStringList{"YES", "YES", "YES"} << "220000|20000|50000|4546|55000|5000";
    QTest::newRow("user-defined only") << QStringList{"NO", "NO", "YES"} << "NULL|NULL|NULL|NULL|55000|5000";
}

void tst_DepositReceipt::feesAnsweredYesOnly()
{
    QFETCH(QStringList, answers);
    QFETCH(QString, fees);
    DepositReceipt::Entry e = entry(Type::Lease);
    e.commission = answers[0];
    e.management = answers[1];
    e.userDefined = answers[2];
    // The single Yes answers the save question. Fees answered No stay NULL rather than zero.
    m_responder->answerQuestions({true});
    QCOMPARE(save(e), Receipting::Outcome::Saved);
    QCOMPARE(m_data->rows(QStringLiteral("SELECT comm, commtax, comm_management, mantax, comm_userdefined, usertax FROM trans")),
             QStringList{fees});
}

void tst_DepositReceipt::leaseAndPropertyDeposits_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("row");       // leaseID, transtype
    QTest::addColumn<QString>("receipt");   // tenants, receipttype
    // %1 takes the lease ID. A property deposit has no lease and no tenants, and its type is PD
    // instead of D.
    QTest::newRow("lease") << int(Type::Lease) << QStringLiteral("%1|D") << QStringLiteral("Tess Tenant|Lease Deposit");
    QTest::newRow("property") << int(Type::Property) << QStringLiteral("NULL|PD") << QStringLiteral("NULL|Property Deposit");
}

void tst_DepositReceipt::leaseAndPropertyDeposits()
{
    QFETCH(int, type);
    QFETCH(QString, row);
    QFETCH(QString, receipt);
    m_responder->answerQuestions({true});
    // Exactly one question is asked: the deposit's save question.
    QCOMPARE(save(entry(Type(type))), Receipting::Outcome::Saved);
    QCOMPARE(m_responder->texts(), QStringList{QString::fromLatin1(DepositReceipt::Question)});
    // 250 is stored as 2500000. The row has no tax, category "-", no task, and no month yet (eomID
    // NULL).
    QCOMPARE(m_data->rows(QStringLiteral(
                 "SELECT leaseID, transtype, \"date\", ref, detail, net, tax, gross, category, paymenttype, propertyID, ownerID, "
                 "taskID, eomID FROM trans")),
             QStringList{row.arg(m_lease) + QStringLiteral("|2024-07-04|900|Holding deposit|2500000|0|2500000|-|Direct Deposit|PROP1|%1|NULL|NULL").arg(m_owner)});
    QCOMPARE(m_data->rows(QStringLiteral(
                 "SELECT tenants, receipttype, ref, \"date\", lessors, property, details1, amount1, paymenttype1, "
                 "details2 IS NULL, comments FROM receipt")),
             QStringList{receipt + QStringLiteral("|900|2024-07-04|Olive Owner|10 River Road, New Farm, Brisbane, QLD, 4005, "
                                                  "Australia|Holding deposit|2500000|Direct Deposit|1|Held in trust")});
    // Receipt number 900 is used, and the next number becomes 901.
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT nextreceipt FROM options")).toInt(), 901);
}

void tst_DepositReceipt::noLeavesEveryTableAndTheNumber()
{
    DepositReceipt::Entry e = entry(Type::Property);
    // A fee answered Yes shows that even a deposit that charges a fee leaves nothing behind when
    // the question is declined.
    e.commission = QString::fromLatin1(DepositReceipt::Yes);
    const auto before = allTableRows(m_data->db());
    m_responder->answerQuestions({false});
    QCOMPARE(save(e), Receipting::Outcome::Declined);
    QCOMPARE(allTableRows(m_data->db()), before);
}

QTEST_APPLESS_MAIN(tst_DepositReceipt)
#include "tst_depositreceipt.moc"
