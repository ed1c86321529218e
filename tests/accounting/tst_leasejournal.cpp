/*
 * Tests LeaseJournal through its two entry points: validate, which returns the failing check lines
 * in order, and operation, whose Receipting::Operation the shared receipting harness runs. init
 * arranges a second owner with PROP2, one lease on each property, and a bond row under ref R17
 * held for the from lease. cleanup calls finish. valid() reads the ids that init stored, so every
 * test depends on init having run first. A saved journal is judged by its two trans rows, both
 * owners' balances, and the absence of any receipt or new receipt number.
 */
#include "support/Fixture.h"
#include "support/ReceiptingTest.h"
#include "support/TableRows.h"

#include "accounting/LeaseJournal.h"

#include <QTest>

#include <memory>

using Entry = LeaseJournal::Entry;
// Registers Entry as a metatype so checksInOrder_data can use it as a QTest column and
// checksInOrder can read it back with QFETCH.
Q_DECLARE_METATYPE(LeaseJournal::Entry)

// A journal between two leases without its window: the checks of Accept and the two rows that
// move one owner's money to another, with no receipt and no receipt number.
class tst_LeaseJournal : public QObject, public ReceiptingTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void checksInOrder_data();
    void checksInOrder();
    void journalMovesMoneyBetweenOwners();
    void refTakenByAReceiptInTheMeantime();
    void noWritesNothing();

private:
    // Builds an entry that passes every check. It has ref JNL1, moves 75.50 from the from lease
    // and m_owner on PROP1 to the to lease and m_toOwner on PROP2, and dates the two sides three
    // days apart.
    Entry valid() const;

    // Owner of PROP2, the receiving side; set by init.
    qint64 m_toOwner = 0;
    // Ids of the leases that init inserts on PROP1 and PROP2.
    qint64 m_fromLease = 0, m_toLease = 0;
};

namespace {

// Money::parse's result is dereferenced directly, so callers pass only well-formed literal amounts
// such as "75.5".
Money m(const char* text)
{
    return *Money::parse(QString::fromLatin1(text));
}

// Builds one side of a journal with a fixed date of 5 July 2024 and details "Moved", so the table
// rows vary only in ids and amount.
LeaseJournal::Side side(const char* property, const char* lease, const char* owner, const char* amount)
{
    return {{.propertyID = QString::fromLatin1(property), .leaseID = QString::fromLatin1(lease), .ownerID = QString::fromLatin1(owner)},
            QDate(2024, 7, 5), QStringLiteral("Moved"), m(amount)};
}

} // namespace

void tst_LeaseJournal::init()
{
    // PROP1 and its owner are the from side's.
    arrange(900);
    Database& d = db();
    // A second owner and property make the journal cross from one owner's money to another's.
    m_toOwner = Fixture::insertOwner(d, {.firstname = QStringLiteral("Tara"), .lastname = QStringLiteral("Other")});
    Fixture::insertProperty(d, {.propertyID = QStringLiteral("PROP2"), .ownerID = m_toOwner});
    // The from lease sits on PROP1, whose owner is m_owner; the to lease sits on PROP2.
    m_fromLease = Fixture::insertLease(d, {.propertyID = QStringLiteral("PROP1")});
    m_toLease = Fixture::insertLease(d, {.propertyID = QStringLiteral("PROP2")});
    // Money held for the from lease, and a receipt number already issued.
    Fixture::insertTrans(d, {.ref = QStringLiteral("R17"), .gross = m("500"), .transtype = QStringLiteral("B"),
                             .leaseID = m_fromLease, .ownerID = m_owner});
}

void tst_LeaseJournal::cleanup()
{
    finish();
}

Entry tst_LeaseJournal::valid() const
{
    Entry e;
    e.ref = QStringLiteral("JNL1");
    e.from = {{.propertyID = QStringLiteral("PROP1"), .leaseID = QString::number(m_fromLease), .ownerID = QString::number(m_owner)},
              QDate(2024, 7, 5), QStringLiteral("Bond moved to new lease"), m("75.5")};
    e.to = {{.propertyID = QStringLiteral("PROP2"), .leaseID = QString::number(m_toLease), .ownerID = QString::number(m_toOwner)},
            QDate(2024, 7, 8), QStringLiteral("Bond from old lease"), m("75.5")};
    return e;
}

void tst_LeaseJournal::checksInOrder_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QStringList>("lines");

    // Expected to pass with no lines even though its lease and owner ids are plain texts rather
    // than the rows inserted by init.
    const Entry ok{QStringLiteral("JNL1"), side("PROP1", "1", "1", "75"), side("PROP2", "2", "2", "75")};
    QTest::newRow("valid") << ok << QStringList();

    // A from lease of one space is reported like an empty one. Two zero amounts give a single
    // shared line, and blank property ids give no line of their own.
    QTest::newRow("everything missing")
        << Entry{QString(), side("", " ", "", "0"), side("", "", "", "0")}
        << QStringList{"A ref must be entered", "From Lease must be selected", "To Lease must be selected",
                       "Amounts cannot be 0.00"};

    Entry e = ok;
    // Copying the from lease onto the to side triggers the same-lease line, and whitespace-only
    // details on one side count as missing.
    e.to.lease.leaseID = e.from.lease.leaseID;
    e.to.details = QStringLiteral("  ");
    QTest::newRow("same lease both sides")
        << e << QStringList{"You cannot select the same LeaseID", "Details must be entered"};

    e = ok;
    // 200 against 150 is non-zero on both sides, so only the balance line appears.
    e.from.amount = m("200");
    e.to.amount = m("150");
    QTest::newRow("amounts apart") << e << QStringList{"From / To amounts do not balance."};

    e = ok;
    e.from.amount = m("200");
    // With one side zero, only the zero line is reported and the balance line is not added as
    // well.
    e.to.amount = Money();
    QTest::newRow("one amount zero: only that line") << e << QStringList{"Amounts cannot be 0.00"};

    e = ok;
    // R17 is the ref of the row inserted by init, so the check sees it as taken.
    e.ref = QStringLiteral("R17");
    QTest::newRow("ref of an issued receipt") << e << QStringList{"The ref is already used by another transaction"};
}

void tst_LeaseJournal::checksInOrder()
{
    QFETCH(Entry, entry);
    QFETCH(QStringList, lines);
    // The whole list is compared, so both the wording and the order of the lines are under test.
    QCOMPARE(LeaseJournal(m_data->dm).validate(entry), lines);
}

void tst_LeaseJournal::journalMovesMoneyBetweenOwners()
{
    TDM& dm = m_data->dm;
    dm.GetCurrentEOMDates();
    const Money fromBefore = dm.GetCurrentOwnerBalance(m_owner);
    const Money toBefore = dm.GetCurrentOwnerBalance(m_toOwner);

    // One yes is queued; texts() then proves that exactly one question, LeaseJournal::Question,
    // was asked.
    m_responder->answerQuestions({true});
    QCOMPARE(receipting().run(LeaseJournal(dm).operation(valid())), Receipting::Outcome::Saved);
    QCOMPARE(m_responder->texts(), QStringList{QString::fromLatin1(LeaseJournal::Question)});

    // 75.5 is stored scaled as 755000. The from side is written as JC and the to side as JD, each
    // with its own date, details, lease and owner. Tax is 0, every commission column is NULL, and
    // category and payment type are "-".
    QCOMPARE(m_data->rows(QStringLiteral(
                 "SELECT \"date\", ref, detail, net, tax, gross, comm, commtax, comm_management, mantax, comm_userdefined, "
                 "usertax, category, transtype, paymenttype, leaseID, propertyID, ownerID, taskID FROM trans "
                 "WHERE ref = 'JNL1' ORDER BY transID")),
             (QStringList{
        QStringLiteral("2024-07-05|JNL1|Bond moved to new lease|755000|0|755000|NULL|NULL|NULL|NULL|NULL|NULL|-|JC|-|%1|PROP1|%2|NULL")
            .arg(m_fromLease).arg(m_owner),
        QStringLiteral("2024-07-08|JNL1|Bond from old lease|755000|0|755000|NULL|NULL|NULL|NULL|NULL|NULL|-|JD|-|%1|PROP2|%2|NULL")
            .arg(m_toLease).arg(m_toOwner)}));
    // The from owner loses exactly the amount and the to owner gains it.
    QCOMPARE(dm.GetCurrentOwnerBalance(m_owner), fromBefore - m("75.5"));
    QCOMPARE(dm.GetCurrentOwnerBalance(m_toOwner), toBefore + m("75.5"));
    // nextreceipt stays at the value given to arrange and no receipt row exists, so a journal
    // consumes no receipt number.
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT nextreceipt FROM options")).toInt(), 900);
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT COUNT(*) FROM receipt")).toInt(), 0);
    // Nothing is sent to the preview.
    QVERIFY(m_previewed.isEmpty());
}

void tst_LeaseJournal::refTakenByAReceiptInTheMeantime()
{
    Entry e = valid();
    e.ref = QStringLiteral("901");
    Receipting::Operation op = LeaseJournal(m_data->dm).operation(e);
    // Wraps the original check so that ref 901 gets taken right after the check passes and before
    // the save. The refusal below shows that the ref is tested again at save time.
    op.check = [check = op.check, this] {
        const QStringList lines = check();
        Fixture::insertTrans(db(), {.ref = QStringLiteral("901"), .leaseID = m_toLease, .ownerID = m_toOwner});
        return lines;
    };
    // The refusal text is the journal's heading followed by the failing line, and no JC or JD row
    // is left behind.
    QCOMPARE(receipting().run(op), Receipting::Outcome::Refused);
    QCOMPARE(m_responder->texts(), QStringList{QString::fromLatin1(LeaseJournal::Heading)
                                               + QStringLiteral("\n - The ref is already used by another transaction")});
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT COUNT(*) FROM trans WHERE transtype IN ('JC', 'JD')")).toInt(), 0);
}

void tst_LeaseJournal::noWritesNothing()
{
    const auto before = allTableRows(db());
    // Answering no to the question must return Declined and leave every table exactly as it was.
    m_responder->answerQuestions({false});
    QCOMPARE(receipting().run(LeaseJournal(m_data->dm).operation(valid())), Receipting::Outcome::Declined);
    QCOMPARE(allTableRows(db()), before);
}

QTEST_APPLESS_MAIN(tst_LeaseJournal)
#include "tst_leasejournal.moc"
