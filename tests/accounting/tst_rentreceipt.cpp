/*
 * Exercises the rent receipt logic with no window. RentReceipt reads a lease, its unpaid periods
 * and its charges, validates an Entry and builds a Receipting::Operation; Receipting::run then
 * carries that operation through its checks, the Yes/No question, the writes and the preview. init
 * seeds a fresh database with receipt number 500, an owner with commission, management and flat
 * user-defined fees, three weekly periods of 400 and three charges of 30, 45.50 and 12 on one
 * completed task. Results are compared as rows joined by "|", with money in units of 0.0001. A
 * second Database on the same file takes a period first, and the run must then refuse and leave
 * everything except that write as it was.
 */
#include "support/ConnectedDataModule.h"
#include "support/Fixture.h"
#include "support/ScriptedResponder.h"
#include "support/TableRows.h"

#include "accounting/RentReceipt.h"
#include "platform/db/Query.h"

#include <QSqlRecord>
#include <QTest>

#include <memory>

// The rent receipt of a lease without its window: what it reads, the checks of Accept, what
// receipting writes, and that two workstations never both receipt one period.
class tst_RentReceipt : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void leaseAsTheReceiptShowsIt();
    void unpaidPeriodsOldestFirst();
    void chargesAwaitingPayment();
    void checksInOrderWithTheirCells();
    void receiptingSomePeriodsWritesExactlyThose();
    void receiptWithoutTypedChargeKeepsLineTwoUnset();
    void noLeavesEveryTableAndTheNumber();
    void anotherWorkstationTakingTheRentFirst_data();
    void anotherWorkstationTakingTheRentFirst();
    void failureWhileMarkingRollsBack_data();
    void failureWhileMarkingRollsBack();

private:
    Database& db() { return m_data->db(); }
    RentReceipt::Entry entry(RentReceipt& receipt) const;
    Receipting receipting();

    std::unique_ptr<ConnectedDataModule> m_data;
    std::unique_ptr<ScriptedResponder> m_responder;
    qint64 m_owner = 0;
    qint64 m_lease = 0;
    // The rent IDs from init, oldest period first.
    QList<qint64> m_rent;
    qint64 m_task = 0;
    // The tasklink IDs from init, in insertion order.
    QStringList m_links;
    // The receipt refs passed to the preview callback, in call order.
    QStringList m_previewed;
};

namespace {

Money m(const char* text)
{
    // The optional from parse is dereferenced without a check, so only valid literals belong here.
    return *Money::parse(QString::fromLatin1(text));
}

// Refused when any period of the lease changed after the receipt loaded it.
const QString OnThisLease = QStringLiteral("Another user has already taken rent on this lease since you entered this screen!");
// Refused in one-period-at-a-time mode, when the selected period itself was taken.
const QString ThisItem = QStringLiteral("Another user has already taken rent for this rent item since you entered this screen!");

// Each row of the query as its values joined by "|", NULL for an unset value.
QStringList rows(Database& db, const QString& sql)
{
    Query q(db.connection(), sql);
    q.exec();
    QStringList out;
    while (q.next()) {
        QStringList row;
        // Query::text is read only for non-null columns, so NULL stays distinct from an empty
        // string.
        for (int i = 0; i < q.raw().record().count(); ++i)
            row << (q.isNull(i) ? QStringLiteral("NULL") : q.text(i));
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

void tst_RentReceipt::init()
{
    m_data = std::make_unique<ConnectedDataModule>();
    m_responder = std::make_unique<ScriptedResponder>();
    m_previewed.clear();
    m_links.clear();
    Database& d = db();
    // Receipts made here are numbered 500, and a save moves the counter to 501.
    m_data->exec(QStringLiteral("UPDATE options SET nextreceipt = 500"));
    Fixture::setOpenPeriod(d, QDate(2024, 7, 1), QDate(2024, 7, 31));
    // Commission of 8.8%, management of 2% and a flat 5.50 user-defined fee, all of which appear
    // in the commission columns of the rent transaction.
    m_owner = Fixture::insertOwner(d, {.commission = m("8.8"), .managementfees = m("2"), .userdefinedfees = m("5.5"),
                                       .userdefined_type = QStringLiteral("$")});
    // A blank city is left out of the property address.
    Fixture::insertProperty(d, {.propertyID = QStringLiteral("PROP1"), .ownerID = m_owner, .city = QStringLiteral("  ")});
    // A blank second tenant name is left out of the tenant list.
    m_lease = Fixture::insertLease(d, {.tenantname2 = QStringLiteral(" "), .tenantname3 = QStringLiteral("Tom Tenant")});
    // Three periods (1-7, 8-14 and 15-21 July) at 400 each; their IDs come back oldest first.
    m_rent = Fixture::insertRentSchedule(d, m_lease, QDate(2024, 7, 1), 3, 7, m("400"));
    m_task = Fixture::insertTask(d, {.tasktype = QStringLiteral("T"), .title = QStringLiteral("Lawn mowing"),
                                     .status = QStringLiteral("Completed")});
    // Three charges on one completed task, kept as m_links[0] to m_links[2].
    for (const char* amount : {"30", "45.5", "12"})
        m_links << Fixture::insertTaskLink(d, {.taskID = m_task, .ID = m_lease, .amount = m(amount)});
}

void tst_RentReceipt::cleanup()
{
    // Fails on any box the responder had no script for.
    QCOMPARE(m_responder->unexpected, QStringList());
    m_responder.reset();
    m_data.reset();
}

// A valid entry for the receipt as it stands.
RentReceipt::Entry tst_RentReceipt::entry(RentReceipt& receipt) const
{
    RentReceipt::Entry e;
    // The payment date lies inside the open period set in init; the charges come back unticked, so
    // no line checks apply.
    e.datePaid = QDate(2024, 7, 3);
    e.details = receipt.rentDetails();
    e.paymentType = QStringLiteral("EFTPOS");
    e.charges = receipt.loadCharges();
    e.comments = QStringLiteral("Thank you");
    return e;
}

Receipting tst_RentReceipt::receipting()
{
    // Each Receipting made here records the refs it previews.
    return Receipting(m_data->dm, [this](const QString& ref) { m_previewed << ref; });
}

void tst_RentReceipt::leaseAsTheReceiptShowsIt()
{
    RentReceipt receipt(m_data->dm, m_lease);
    QVERIFY(receipt.loadLease());
    const RentReceipt::Lease& lease = receipt.lease();
    QCOMPARE(lease.propertyID, QStringLiteral("PROP1"));
    QCOMPARE(lease.ownerID, m_owner);
    // No city appears between New Farm and QLD.
    QCOMPARE(lease.property, QStringLiteral("10 River Road, New Farm, QLD, 4005, Australia"));
    QCOMPARE(lease.tenants, QStringLiteral("Tess Tenant, Tom Tenant"));
    QCOMPARE(lease.payPeriodName, QStringLiteral("Weekly"));
    QVERIFY(!lease.useATS);

    // An ID with no lease row loads nothing.
    QVERIFY(!RentReceipt(m_data->dm, m_lease + 1).loadLease());
}

void tst_RentReceipt::unpaidPeriodsOldestFirst()
{
    // Inserted out of date order: the date decides.
    Fixture::insertRent(db(), {.leaseID = m_lease, .rentdue = m("100.25"), .datefrom = QDate(2024, 6, 24),
                               .dateto = QDate(2024, 6, 30)});
    RentReceipt receipt(m_data->dm, m_lease);
    // Asks for two of the four unpaid periods.
    receipt.loadUnpaid(2);
    QCOMPARE(receipt.unpaidCount(), 4);
    QCOMPARE(receipt.selectedPeriods(), 2);
    // 100.25 for 24-30 June plus 400 for 1-7 July.
    QCOMPARE(receipt.rent(), m("500.25"));
    QCOMPARE(receipt.firstUnpaidDate(), QDate(2024, 6, 24));
    QCOMPARE(receipt.paidToDate(), QDate(2024, 7, 7));
    QCOMPARE(receipt.rentDetails(), QStringLiteral("Rent Paid 24/06/2024 - 07/07/2024"));
    QVERIFY(!receipt.laterPeriodPaid());

    // A request above the unpaid count is held at 4, and zero is raised to 1.
    receipt.loadUnpaid(9);
    QCOMPARE(receipt.selectedPeriods(), 4);
    receipt.loadUnpaid(0);
    QCOMPARE(receipt.selectedPeriods(), 1);

    // A later period paid before an earlier one: one period at a time.
    m_data->exec(QStringLiteral("UPDATE rent SET status = 1 WHERE rentID = %1").arg(m_rent[1]));
    receipt.loadUnpaid(1);
    QVERIFY(receipt.laterPeriodPaid());

    // Nothing left to pay: no period selected, the oldest date kept for the check.
    m_data->exec(QStringLiteral("UPDATE rent SET status = 1"));
    receipt.loadUnpaid(1);
    QCOMPARE(receipt.unpaidCount(), 0);
    QCOMPARE(receipt.selectedPeriods(), 0);
    QCOMPARE(receipt.rent(), Money());
    QCOMPARE(receipt.firstUnpaidDate(), QDate(2024, 6, 24));
}

void tst_RentReceipt::chargesAwaitingPayment()
{
    Database& d = db();
    // None of these is for this rent receipt.
    Fixture::insertTaskLink(d, {.taskID = m_task, .ID = m_lease, .amount = m("5"), .paid = true});
    // No amount.
    Fixture::insertTaskLink(d, {.taskID = m_task, .ID = m_lease, .amount = Money()});
    // Another lease.
    Fixture::insertTaskLink(d, {.taskID = m_task, .ID = m_lease + 1, .amount = m("5")});
    const qint64 open = Fixture::insertTask(d, {.tasktype = QStringLiteral("T"), .status = QStringLiteral("In progress")});
    // The task is not completed.
    Fixture::insertTaskLink(d, {.taskID = open, .ID = m_lease, .amount = m("5")});
    const qint64 property = Fixture::insertTask(d, {.tasktype = QStringLiteral("P"), .status = QStringLiteral("Completed")});
    // The task's type is P, not T.
    Fixture::insertTaskLink(d, {.taskID = property, .ID = m_lease, .amount = m("5")});

    const QList<RentReceipt::Charge> charges = RentReceipt(m_data->dm, m_lease).loadCharges();
    // Only the three charges from init remain, in insertion order.
    QCOMPARE(charges.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(charges[i].tasklinkID, m_links[i]);
        QCOMPARE(charges[i].description, QStringLiteral("Lawn mowing"));
        QCOMPARE(charges[i].taskID, m_task);
        QVERIFY(!charges[i].ticked);
        QVERIFY(charges[i].paymentType.isEmpty());
    }
    QCOMPARE(charges[1].amount, m("45.5"));
}

void tst_RentReceipt::checksInOrderWithTheirCells()
{
    RentReceipt receipt(m_data->dm, m_lease);
    receipt.loadUnpaid(1);
    // Paying the last period after loading means the lease changed since the receipt read it.
    m_data->exec(QStringLiteral("UPDATE rent SET status = 1 WHERE rentID = %1").arg(m_rent[2]));

    RentReceipt::Entry e = entry(receipt);
    e.paymentType.clear();
    e.details = QStringLiteral("   ");
    e.includeATS = true;
    e.charges[0].ticked = true;
    e.charges[0].description = QStringLiteral(" ");
    e.charges[0].amount = Money();
    e.charges[2].ticked = true;
    e.charges[2].paymentType = QStringLiteral("Cash");
    e.charges[1].amount = Money();   // not ticked: not checked

    // The lines come in this order: the change on the lease, the entry's own fields, the ATS
    // fields, then each ticked charge by its line number counted from 1.
    QList<RentReceipt::ChargeMarks> marks;
    QCOMPARE(receipt.validate(e, &marks),
             (QStringList{OnThisLease, QStringLiteral("A Payment Type must be selected"),
                          QStringLiteral("The Details must be entered"), QStringLiteral("The ATS details must be entered"),
                          QStringLiteral("The ATS amount is invalid"), QStringLiteral("An ATS Payment Type must be selected"),
                          QStringLiteral("ATS description missing from line 1"),
                          QStringLiteral("ATS Payment type missing from line 1"),
                          QStringLiteral("ATS Amount missing from line 1")}));
    // One mark entry per charge, flagging which of its cells failed; only ticked charge 0 has any.
    QCOMPARE(marks.size(), 3);
    QVERIFY(marks[0].description && marks[0].paymentType && marks[0].amount);
    QVERIFY(!marks[1].description && !marks[1].paymentType && !marks[1].amount);
    QVERIFY(!marks[2].description && !marks[2].paymentType && !marks[2].amount);

    // One period at a time: only that very period counts.
    receipt.setOnePeriodAtATime(true);
    QCOMPARE(receipt.takenElsewhere(), QStringList());
    m_data->exec(QStringLiteral("UPDATE rent SET status = 1 WHERE rentID = %1").arg(m_rent[0]));
    QCOMPARE(receipt.takenElsewhere(), QStringList{ThisItem});
}

void tst_RentReceipt::receiptingSomePeriodsWritesExactlyThose()
{
    RentReceipt receipt(m_data->dm, m_lease);
    QVERIFY(receipt.loadLease());
    receipt.loadUnpaid(2);
    RentReceipt::Entry e = entry(receipt);
    e.includeATS = true;
    e.atsDetails = QStringLiteral("Key cut");
    e.atsAmount = m("15");
    e.atsPaymentType = QStringLiteral("Cash");
    e.charges[0].ticked = true;
    e.charges[0].paymentType = QStringLiteral("Cheque");
    e.charges[2].ticked = true;
    e.charges[2].paymentType = QStringLiteral("Cash");
    e.charges[2].amount = m("10.5");   // edited in the grid
    e.charges[2].description = QStringLiteral("Mowing, back yard");
    // 800 for two periods, plus ATS 15, plus 30, plus the edited 10.50, gives 855.50; the unticked
    // 45.50 is left out.
    QCOMPARE(RentReceipt::total(receipt.rent(), e), m("855.5"));

    m_responder->answerQuestions({true});
    Receipting r = receipting();
    QCOMPARE(r.run(receipt.operation(e)), Receipting::Outcome::Saved);
    QCOMPARE(m_responder->texts(), QStringList{QString::fromLatin1(RentReceipt::Question)});
    // The preview receives the new receipt number.
    QCOMPARE(m_previewed, QStringList{QStringLiteral("500")});

    const QString lease = QString::number(m_lease), task = QString::number(m_task), owner = QString::number(m_owner);
    // On the rent row, commission 70.40 is 8.8% of 800, management 16.00 is 2% and the
    // user-defined fee is the flat 5.50. Each tax is its amount divided by 11 to four decimals,
    // e.g. 16 / 11 = 1.4546. The ATS and charge rows carry no commission, and only the charge rows
    // carry the task ID.
    QCOMPARE(rows(db(), QStringLiteral(
                 "SELECT \"date\", ref, detail, net, tax, gross, comm, commtax, comm_management, mantax, comm_userdefined, "
                 "usertax, category, transtype, paymenttype, leaseID, propertyID, ownerID, taskID FROM trans ORDER BY transID")),
             (QStringList{
        QStringLiteral("2024-07-03|500|Rent Paid 01/07/2024 - 14/07/2024|8000000|0|8000000|704000|64000|160000|14546|55000|5000|-|R|EFTPOS|%1|PROP1|%2|NULL").arg(lease, owner),
        QStringLiteral("2024-07-03|500|Key cut|150000|0|150000|NULL|NULL|NULL|NULL|NULL|NULL|-|A|Cash|%1|PROP1|%2|NULL").arg(lease, owner),
        QStringLiteral("2024-07-03|500|Lawn mowing|300000|0|300000|NULL|NULL|NULL|NULL|NULL|NULL|-|A|Cheque|%1|PROP1|%2|%3").arg(lease, owner, task),
        QStringLiteral("2024-07-03|500|Mowing, back yard|105000|0|105000|NULL|NULL|NULL|NULL|NULL|NULL|-|A|Cash|%1|PROP1|%2|%3").arg(lease, owner, task)}));

    QCOMPARE(rows(db(), QStringLiteral(
                 "SELECT ref, \"date\", lessors, tenants, property, details1, amount1, paymenttype1, details2, amount2, "
                 "paymenttype2, details3, amount3, paymenttype3, details4, amount4, paymenttype4, details5, amount5, details6, "
                 "amount6, details7, amount7, comments, receipttype, void FROM receipt")),
             QStringList{QStringLiteral(
        "500|2024-07-03|Olive Owner|Tess Tenant, Tom Tenant|10 River Road, New Farm, QLD, 4005, Australia|"
        "Rent Paid 01/07/2024 - 14/07/2024|8000000|EFTPOS|Key cut|150000|Cash|Lawn mowing|300000|Cheque|"
        "Mowing, back yard|105000|Cash|NULL|NULL|NULL|NULL|NULL|NULL|Thank you|Rent|NULL")});

    // Only the two selected periods take the receipt number.
    QCOMPARE(rows(db(), QStringLiteral("SELECT status, ref FROM rent ORDER BY datefrom")),
             (QStringList{"1|500", "1|500", "0|NULL"}));
    // Ticked charges are marked paid and the edited amount is written back; the unticked charge is
    // untouched.
    QCOMPARE(rows(db(), QStringLiteral("SELECT paid, amount FROM tasklink ORDER BY rowid")),
             (QStringList{"1|300000", "0|455000", "1|105000"}));
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT nextreceipt FROM options")).toInt(), 501);
}

void tst_RentReceipt::receiptWithoutTypedChargeKeepsLineTwoUnset()
{
    RentReceipt receipt(m_data->dm, m_lease);
    QVERIFY(receipt.loadLease());
    receipt.loadUnpaid(1);
    RentReceipt::Entry e = entry(receipt);
    e.charges[1].ticked = true;
    e.charges[1].paymentType = QStringLiteral("Cash");
    m_responder->answerQuestions({true});
    QCOMPARE(receipting().run(receipt.operation(e)), Receipting::Outcome::Saved);
    QCOMPARE(rows(db(), QStringLiteral("SELECT details2 IS NULL, amount2 IS NULL, paymenttype2 IS NULL, details3, amount3 "
                                       "FROM receipt")),
             QStringList{"1|1|1|Lawn mowing|455000"});
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT group_concat(transtype, '') FROM trans")).toString(), QStringLiteral("RA"));
}

void tst_RentReceipt::noLeavesEveryTableAndTheNumber()
{
    RentReceipt receipt(m_data->dm, m_lease);
    QVERIFY(receipt.loadLease());
    // Selects all three periods.
    receipt.loadUnpaid(3);
    RentReceipt::Entry e = entry(receipt);
    e.charges[0].ticked = true;
    e.charges[0].paymentType = QStringLiteral("Cash");
    const auto before = allTableRows(db());
    m_responder->answerQuestions({false});
    Receipting r = receipting();
    QCOMPARE(r.run(receipt.operation(e)), Receipting::Outcome::Declined);
    // Answering no leaves every table unchanged, the receipt counter included.
    QCOMPARE(allTableRows(db()), before);

    m_responder->answerQuestions({true});
    // The same operation run again saves, still as receipt 500.
    QCOMPARE(r.run(receipt.operation(e)), Receipting::Outcome::Saved);
    QCOMPARE(m_previewed, (QStringList{QStringLiteral("500"), QStringLiteral("500")}));
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT COUNT(*) FROM rent WHERE ref = '500' AND status = 1")).toInt(), 3);
}

void tst_RentReceipt::anotherWorkstationTakingTheRentFirst_data()
{
    QTest::addColumn<bool>("onePeriodAtATime");
    QTest::addColumn<bool>("afterTheChecks");   // between the checks and the transaction
    QTest::addColumn<QString>("line");
    QTest::newRow("before Accept") << false << false << OnThisLease;
    QTest::newRow("between the checks and the transaction") << false << true << OnThisLease;
    QTest::newRow("one period at a time") << true << false << ThisItem;
    QTest::newRow("one period at a time, after the checks") << true << true << ThisItem;
}

void tst_RentReceipt::anotherWorkstationTakingTheRentFirst()
{
    QFETCH(bool, onePeriodAtATime);
    QFETCH(bool, afterTheChecks);
    QFETCH(QString, line);

    RentReceipt receipt(m_data->dm, m_lease);
    QVERIFY(receipt.loadLease());
    receipt.loadUnpaid(1);
    receipt.setOnePeriodAtATime(onePeriodAtATime);
    const RentReceipt::Entry e = entry(receipt);

    // The other workstation: its own connection to the same database file.
    Database other(QStringLiteral("OtherWorkstation"));
    // A separately named connection opened on the same database file, whose update the receipt
    // sees only through that file.
    other.SetDirectory(m_data->dm.DatabasePath);
    other.Open();
    // Takes the first period, which is the one the receipt selected, under ref 77.
    auto takeRent = [&] {
        Query(other.connection(), QStringLiteral("UPDATE rent SET status = 1, ref = '77' WHERE rentID = ?"))
            .bind(m_rent[0]).exec();
    };
    Receipting::Operation op = receipt.operation(e);
    if (afterTheChecks) {
        // The wrapper returns the original check's lines unchanged, so the checks pass and the
        // refusal has to come from later in run.
        op.check = [check = op.check, &takeRent] {
            const QStringList lines = check();
            takeRent();
            return lines;
        };
    } else {
        takeRent();
    }
    // Every table except rent, snapshotted after the other write in the before-Accept rows; rent
    // is compared on its own below.
    const auto withOthersRent = [&] {
        auto tables = allTableRows(db());
        tables.remove(QStringLiteral("rent"));
        return tables;
    }();

    // Refused with a single box of heading and line, nothing written beyond the other's period,
    // and no preview.
    QCOMPARE(receipting().run(op), Receipting::Outcome::Refused);
    QCOMPARE(m_responder->texts(), QStringList{QString::fromLatin1(RentReceipt::Heading) + QStringLiteral("\n - ") + line});
    auto after = allTableRows(db());
    after.remove(QStringLiteral("rent"));
    QCOMPARE(after, withOthersRent);
    QCOMPARE(rows(db(), QStringLiteral("SELECT status, ref FROM rent ORDER BY datefrom")),
             (QStringList{"1|77", "0|NULL", "0|NULL"}));
    QVERIFY(m_previewed.isEmpty());
}

void tst_RentReceipt::failureWhileMarkingRollsBack_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("marking the periods") << QStringLiteral("rent");
    QTest::newRow("marking the charges") << QStringLiteral("tasklink");
}

void tst_RentReceipt::failureWhileMarkingRollsBack()
{
    QFETCH(QString, table);
    // The trigger aborts every UPDATE on the chosen table, so the run fails partway through
    // marking.
    m_data->exec(QStringLiteral("CREATE TRIGGER injected BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'injected failure'); END")
                     .arg(table));
    RentReceipt receipt(m_data->dm, m_lease);
    QVERIFY(receipt.loadLease());
    receipt.loadUnpaid(2);
    RentReceipt::Entry e = entry(receipt);
    e.charges[0].ticked = true;
    e.charges[0].paymentType = QStringLiteral("Cash");
    const auto before = allTableRows(db());
    // Fails with one box that carries the database error text.
    QCOMPARE(receipting().run(receipt.operation(e)), Receipting::Outcome::Failed);
    QCOMPARE(m_responder->requests.size(), 1);
    QVERIFY(m_responder->requests[0].text.contains(QStringLiteral("injected failure")));
    // All tables match the snapshot, so rows written before the failing update were rolled back.
    QCOMPARE(allTableRows(db()), before);
}

// No application object is created, because the receipt logic runs without widgets.
QTEST_APPLESS_MAIN(tst_RentReceipt)
#include "tst_rentreceipt.moc"
