/*
 * Tests MonthLock's check, lock and saveNextPeriod against a ConnectedDataModule database whose
 * open period is July 2024. openPeriod sets that period both in the stored options and in the data
 * module's EOMStart and EOMEnd. A successful lock writes an eomlog row, stores owner balances in
 * eomownerbalance, stamps eomID on the period's trans rows, and copies monthly rows into
 * trustreconciliation. A refusal is thrown as StepRefusal carrying the same text that check
 * returns. A database failure throws DbError and leaves none of the lock's writes behind, even
 * inside a transaction the caller opened.
 */
#include "accounting/MonthLock.h"
#include "accounting/StepRefusal.h"
#include "tests/support/ConnectedDataModule.h"
#include "tests/support/Fixture.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QLocale>
#include <QTest>

class tst_MonthLock : public QObject {
    Q_OBJECT
private slots:
    void firstMonthGetsOne();
    void storesBalancesStampsAndArchives();
    void refusals_data();
    void refusals();
    void failedLockLeavesNothing();
    void nextPeriod_data();
    void nextPeriod();
};

namespace {

// Start and End bound the open period. Completed is the stamp expected in eomlog.completed.
const QDate Start(2024, 7, 1);
const QDate End(2024, 7, 31);
const QDateTime Completed(QDate(2024, 8, 2), QTime(16, 30, 5));

// Keeps the stored period and the data module's period fields in agreement for each test.
void openPeriod(ConnectedDataModule& f)
{
    Fixture::setOpenPeriod(f.db(), Start, End);
    f.dm.EOMStart = QDateTime(Start, QTime(0, 0));
    f.dm.EOMEnd = QDateTime(End, QTime(0, 0));
}

} // namespace

// With no earlier month the lock gets eomID 1, and with no trans rows the stored balance is 0.
void tst_MonthLock::firstMonthGetsOne()
{
    ConnectedDataModule f;
    openPeriod(f);
    const MonthLock::Result result = MonthLock::lock(f.dm, QStringLiteral("July"), Completed);
    QCOMPARE(result.eomID, qint64(1));
    QCOMPARE(f.rows(QStringLiteral("SELECT eomID, \"start\", \"end\", completed, balance, notes FROM eomlog")),
             QStringList{QStringLiteral("1|2024-07-01|2024-07-31|2024-08-02 16:30:05|0|July")});
}

void tst_MonthLock::storesBalancesStampsAndArchives()
{
    ConnectedDataModule f;
    openPeriod(f);
    Database& db = f.db();
    // June is already closed, with 250 in total; carried had 250 in June and has no July rows.
    const qint64 june = Fixture::insertClosedMonth(db, QDate(2024, 6, 1), QDate(2024, 6, 30), Money::fromDollars(250));
    const qint64 earner = Fixture::insertOwner(db);
    const qint64 paidOut = Fixture::insertOwner(db);
    const qint64 idle = Fixture::insertOwner(db);
    const qint64 carried = Fixture::insertOwner(db);
    Query(db.connection(), QStringLiteral("INSERT INTO eomownerbalance (eomID, ownerID, balance) VALUES (?, ?, ?)"))
        .bind(june).bind(carried).bind(Money::fromDollars(250)).exec();

    // earner's rows: the 1000 rent less its 100 commission leaves 900. The type A row on the last
    // day and the row voided on 20 July do not change that 900, but both are still stamped with
    // the new eomID.
    const qint64 rent = Fixture::insertTrans(db, {.date = Start, .gross = Money::fromDollars(1000), .comm = Money::fromDollars(100), .ownerID = earner});
    const qint64 service = Fixture::insertTrans(db, {.date = End, .gross = Money::fromDollars(30), .transtype = QStringLiteral("A"), .ownerID = earner});
    const qint64 voided = Fixture::insertTrans(db, {.gross = Money::fromDollars(60), .ownerID = earner,
                                                   .voidID = QDateTime(QDate(2024, 7, 20), QTime(9, 0))});
    // Dated the day after End, so it stays unstamped and outside the balance.
    const qint64 later = Fixture::insertTrans(db, {.date = End.addDays(1), .gross = Money::fromDollars(500), .ownerID = earner});
    // paidOut gets 100 in and pays 100 out as OP, ending at 0; that zero is still stored because
    // the owner has rows.
    const qint64 in = Fixture::insertTrans(db, {.gross = Money::fromDollars(100), .ownerID = paidOut});
    const qint64 out = Fixture::insertTrans(db, {.gross = Money::fromDollars(100), .transtype = QStringLiteral("OP"), .ownerID = paidOut});
    // One monthly row for earner, to be copied into trustreconciliation with monthlyID 1 under the
    // new eomID.
    Query(db.connection(), QStringLiteral("INSERT INTO monthly (propertyID, ownerID, ownersname, chqamount) VALUES ('PROP1', ?, 'Olive Owner', ?)"))
        .bind(earner).bind(Money::fromDollars(900)).exec();

    const MonthLock::Result result = MonthLock::lock(f.dm, QStringLiteral(" July's notes "), Completed);
    QCOMPARE(result.eomID, qint64(2));
    // Counts earner, paidOut and carried; idle has neither rows nor a June balance.
    QCOMPARE(result.owners, 3);
    // 900 for earner plus 0 for paidOut plus 250 carried from June gives 1150, stored scaled as
    // 11500000.
    QCOMPARE(result.balance, Money::fromDollars(1150));

    // The idle owner keeps June's row; a zero balance with rows is stored.
    QCOMPARE(f.rows(QStringLiteral("SELECT ownerID, balance FROM eomownerbalance WHERE eomID = 2 ORDER BY ownerID")),
             (QStringList{QStringLiteral("%1|9000000").arg(earner), QStringLiteral("%1|0").arg(paidOut),
                          QStringLiteral("%1|2500000").arg(carried)}));
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM eomownerbalance WHERE ownerID = %1").arg(idle)).toInt(), 0);
    // Notes are stored exactly as given, including the leading and trailing spaces.
    QCOMPARE(f.rows(QStringLiteral("SELECT balance, notes FROM eomlog WHERE eomID = 2")),
             QStringList{QStringLiteral("11500000| July's notes ")});
    QCOMPARE(f.rows(QStringLiteral("SELECT transID, eomID FROM trans ORDER BY transID")),
             (QStringList{QStringLiteral("%1|2").arg(rent), QStringLiteral("%1|2").arg(service),
                          QStringLiteral("%1|2").arg(voided), QStringLiteral("%1|NULL").arg(later),
                          QStringLiteral("%1|2").arg(in), QStringLiteral("%1|2").arg(out)}));
    QCOMPARE(f.rows(QStringLiteral("SELECT eomID, propertyID, ownerID, chqamount, monthlyID FROM trustreconciliation")),
             QStringList{QStringLiteral("2|PROP1|%1|9000000|1").arg(earner)});
}

void tst_MonthLock::refusals_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QDate>("openRowDate");
    QTest::addColumn<QString>("message");
    QTest::newRow("blank notes") << "   " << Start << "EOM Notes must contain some text.";
    // One open row dated the day before Start. The message counts it and shows Start in the
    // locale's short date format.
    QTest::newRow("open row before the period") << "July" << Start.addDays(-1)
        << QStringLiteral("1 open transaction(s) are dated before the start of the period (%1), so no month end would "
                          "ever lock them.\nPlease correct their dates before locking the month.")
               .arg(QLocale().toString(Start, QLocale::ShortFormat));
}

void tst_MonthLock::refusals()
{
    QFETCH(QString, notes);
    QFETCH(QDate, openRowDate);
    QFETCH(QString, message);
    ConnectedDataModule f;
    openPeriod(f);
    // In the blank-notes row this trans is dated Start, so the notes are the only reason for
    // refusal.
    Fixture::insertTrans(f.db(), {.date = openRowDate, .ownerID = Fixture::insertOwner(f.db())});

    // check and lock must agree on the text, and a refused lock writes no eomlog row and stamps no
    // trans.
    QCOMPARE(MonthLock::check(f.dm, notes), message);
    try {
        MonthLock::lock(f.dm, notes, Completed);
        QFAIL("locked");
    } catch (const StepRefusal& refusal) {
        QCOMPARE(refusal.message(), message);
    }
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM eomlog")).toInt(), 0);
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM trans WHERE eomID IS NOT NULL")).toInt(), 0);
}

void tst_MonthLock::failedLockLeavesNothing()
{
    ConnectedDataModule f;
    openPeriod(f);
    Fixture::insertTrans(f.db(), {.ownerID = Fixture::insertOwner(f.db())});
    Query(f.db().connection(), QStringLiteral("INSERT INTO monthly (propertyID) VALUES ('PROP1')")).exec();
    // The temporary trigger makes the insert into trustreconciliation abort, so lock fails after
    // some of its own writes have already been made.
    f.db().execute(QStringLiteral("CREATE TEMP TRIGGER fail_archive BEFORE INSERT ON trustreconciliation "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));

    // The test opens the outer transaction itself. After the throw, none of lock's writes remain,
    // yet the same transaction stays usable: the retry below succeeds in it and the Commit keeps
    // the result.
    f.db().StartTransaction();
    QVERIFY_THROWS_EXCEPTION(DbError, MonthLock::lock(f.dm, QStringLiteral("July"), Completed));
    for (const char* table : {"eomlog", "eomownerbalance", "trustreconciliation"})
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt(), 0);
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM trans WHERE eomID IS NOT NULL")).toInt(), 0);

    // With the trigger gone, the retry still gets eomID 1, which shows that the failed attempt's
    // eomlog row was undone.
    f.db().execute(QStringLiteral("DROP TRIGGER fail_archive"));
    QCOMPARE(MonthLock::lock(f.dm, QStringLiteral("July"), Completed).eomID, qint64(1));
    f.db().Commit();
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM eomownerbalance")).toInt(), 1);
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM trustreconciliation WHERE eomID = 1")).toInt(), 1);
}

// An end date equal to the new start is refused with a message and leaves the stored July period
// unchanged. An end one day later is saved with an empty message.
void tst_MonthLock::nextPeriod_data()
{
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");
    const QDate start(2024, 8, 1);
    QTest::newRow("end equal to start") << start << "You must select a End of Month Date for new period"
                                        << "2024-07-01|2024-07-31";
    QTest::newRow("one day later") << start.addDays(1) << "" << "2024-08-01|2024-08-02";
}

void tst_MonthLock::nextPeriod()
{
    QFETCH(QDate, end);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    ConnectedDataModule f;
    openPeriod(f);
    QCOMPARE(MonthLock::saveNextPeriod(f.db(), QDate(2024, 8, 1), end), message);
    QCOMPARE(f.rows(QStringLiteral("SELECT start_of_month, end_of_month FROM options")), QStringList{stored});
}

QTEST_MAIN(tst_MonthLock)
#include "tst_monthlock.moc"
