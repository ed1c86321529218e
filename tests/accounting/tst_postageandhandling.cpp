/*
 * Tests the postage and handling charge. validate checks a date and a details text against the
 * open period. charge writes one expense row per qualifying owner into trans and returns how many
 * it wrote. Each database test first calls openPeriod so the stored open period and the data
 * module's EOMStart/EOMEnd agree, then seeds owners and trans rows through Fixture, runs charge
 * and reads the rows back. The cases cover the GST split of the fee, which owners qualify, the
 * progress callback, and a failing insert inside the caller's transaction.
 */
#include "accounting/PostageAndHandling.h"
#include "tests/support/ConnectedDataModule.h"
#include "tests/support/Fixture.h"

#include "platform/db/DbError.h"

#include <QTest>

class tst_PostageAndHandling : public QObject {
    Q_OBJECT
private slots:
    void validation_data();
    void validation();
    void chargeSplitsGst_data();
    void chargeSplitsGst();
    void whoIsCharged();
    void failedRunLeavesNothing();
};

namespace {

// January 2008 is the open period for every database test; ChargeDate is its last day, matching
// the date inside the reference P080131 expected in chargeSplitsGst.
const QDate Start(2008, 1, 1);
const QDate End(2008, 1, 31);
const QDate ChargeDate(2008, 1, 31);

// Keeps the stored open period and the data module's EOMStart/EOMEnd in step, both at midnight, so
// every test sees one period.
void openPeriod(ConnectedDataModule& f)
{
    Fixture::setOpenPeriod(f.db(), Start, End);
    f.dm.EOMStart = QDateTime(Start, QTime(0, 0));
    f.dm.EOMEnd = QDateTime(End, QTime(0, 0));
}

} // namespace

void tst_PostageAndHandling::validation_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QStringList>("lines");
    // Messages come back in this order, outside-period first, so the last row expects both in that
    // order; an empty list means the input passes.
    const QString outside = QStringLiteral("The Postage and Handling date must be within the current period.");
    const QString empty = QStringLiteral("The details field must contain some information");
    QTest::newRow("first day") << Start << "P&H" << QStringList();
    // Both period ends are inclusive, and details are judged after trimming: leading blanks pass
    // while all-blank details fail.
    QTest::newRow("last day, leading blanks") << End << "  P&H" << QStringList();
    QTest::newRow("day before") << Start.addDays(-1) << "P&H" << QStringList{outside};
    QTest::newRow("day after, blank details") << End.addDays(1) << "   " << QStringList{outside, empty};
}

void tst_PostageAndHandling::validation()
{
    QFETCH(QDate, date);
    QFETCH(QString, details);
    QFETCH(QStringList, lines);
    QCOMPARE(PostageAndHandling::validate(date, details, Start, End), lines);
}

void tst_PostageAndHandling::chargeSplitsGst_data()
{
    QTest::addColumn<bool>("withGST");
    QTest::addColumn<Money>("fee");
    QTest::addColumn<QString>("row");
    // Money is held in ten-thousandths of a dollar. With GST the fee is the gross and tax is one
    // eleventh of it: 10.00 gives 100000 / 11 = 9090.9, rounded to 9091, and net is 100000 − 9091
    // = 90909. Without GST tax is 0 and net equals gross.
    QTest::newRow("11.00 with GST") << true << Money::fromDollars(11) << "100000|10000|110000";
    QTest::newRow("10.00 with GST") << true << Money::fromDollars(10) << "90909|9091|100000";
    QTest::newRow("10.00 without GST") << false << Money::fromDollars(10) << "100000|0|100000";
}

void tst_PostageAndHandling::chargeSplitsGst()
{
    QFETCH(bool, withGST);
    QFETCH(Money, fee);
    QFETCH(QString, row);
    ConnectedDataModule f;
    openPeriod(f);
    const qint64 owner = Fixture::insertOwner(f.db(), {.postageandhandling = fee});
    Fixture::insertTrans(f.db(), {.date = Start, .ownerID = owner});

    // The leading space in the details is kept in the stored detail, and the return value 1 counts
    // the single owner charged.
    QCOMPARE(PostageAndHandling::charge(f.dm, ChargeDate, QStringLiteral(" Postage & Handling for Jan 2008"), withGST), 1);
    // Expected row: the fixture's default property PROP1, the charge date, category P, transtype
    // E, paymenttype '-', and NULL lease, task, commission, EOM and void columns.
    QCOMPARE(f.rows(QStringLiteral("SELECT propertyID, ownerID, \"date\", ref, detail, net, tax, gross, category, transtype, "
                                   "paymenttype, leaseID, taskID, comm, eomID, voidID FROM trans WHERE transtype = 'E'")),
             QStringList{QStringLiteral("PROP1|%1|2008-01-31|P080131| Postage & Handling for Jan 2008|%2|E|-|NULL|NULL|NULL|NULL|NULL")
                             .arg(owner).arg(row + QStringLiteral("|P"))});
}

void tst_PostageAndHandling::whoIsCharged()
{
    ConnectedDataModule f;
    openPeriod(f);
    Database& db = f.db();
    const Money fee = Money::fromDollars(5);
    auto owner = [&](const char* name, Money charge) {
        return Fixture::insertOwner(db, {.firstname = QLatin1String(name), .postageandhandling = charge});
    };
    auto row = [&](qint64 ownerID, const char* property, const char* type, QDate date = Start, bool isVoid = false,
                   std::optional<qint64> eom = std::nullopt) {
        Fixture::insertTrans(db, {.date = date, .transtype = QLatin1String(type), .propertyID = QLatin1String(property),
                                  .ownerID = ownerID, .eomID = eom,
                                  .voidID = isVoid ? QDateTime(End, QTime(9, 0)) : QDateTime()});
    };
    // A closed December month, so a row tagged with its eomID belongs to a locked period rather
    // than the open one.
    const qint64 december = Fixture::insertClosedMonth(db, QDate(2007, 12, 1), QDate(2007, 12, 31));

    // Expected: rent is charged once, on A1 rather than A2; free has no fee; spender has only E
    // and OP rows; idle's rows fall outside the period; locked's row is closed; low code idle goes
    // uncharged even though G2 has rent, its G1 row being an expense. The voided O row still earns
    // voided income a charge.
    const qint64 rent = owner("rent", fee);                   row(rent, "A1", "R"); row(rent, "A2", "D");
    const qint64 free = owner("free", Money());               row(free, "B1", "R");
    const qint64 spender = owner("spender", fee);             row(spender, "C1", "E"); row(spender, "C1", "OP");
    const qint64 voidedIncome = owner("voided income", fee);  row(voidedIncome, "D1", "O", Start, true);
    const qint64 idle = owner("idle", fee);                   row(idle, "E1", "R", Start.addDays(-1)); row(idle, "E1", "R", End.addDays(1));
    const qint64 locked = owner("locked", fee);               row(locked, "F1", "R", Start, false, december);
    const qint64 lowCodeIdle = owner("low code idle", fee);   row(lowCodeIdle, "G1", "E"); row(lowCodeIdle, "G2", "R");

    QList<std::pair<int, int>> progress;
    // The callback gets (done, total) once per candidate owner, while the return value counts only
    // the charges written.
    const int charged = PostageAndHandling::charge(f.dm, ChargeDate, QStringLiteral("P&H"), true,
                                                   [&](int done, int total) { progress << std::pair(done, total); });
    QCOMPARE(charged, 2);
    QCOMPARE(f.rows(QStringLiteral("SELECT ownerID, propertyID FROM trans WHERE category = 'P' ORDER BY ownerID")),
             (QStringList{QStringLiteral("%1|A1").arg(rent), QStringLiteral("%1|D1").arg(voidedIncome)}));
    // Owners with an open row of the period: rent, free, spender, voided income, low code idle.
    QCOMPARE(progress, (QList<std::pair<int, int>>{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));
}

void tst_PostageAndHandling::failedRunLeavesNothing()
{
    ConnectedDataModule f;
    openPeriod(f);
    const qint64 first = Fixture::insertOwner(f.db(), {.postageandhandling = Money::fromDollars(5)});
    const qint64 second = Fixture::insertOwner(f.db(), {.postageandhandling = Money::fromDollars(5)});
    Fixture::insertTrans(f.db(), {.date = Start, .propertyID = QStringLiteral("A"), .ownerID = first});
    Fixture::insertTrans(f.db(), {.date = Start, .propertyID = QStringLiteral("B"), .ownerID = second});
    // A temporary trigger aborts the charge insert for property B, so the run fails partway with a
    // DbError.
    f.db().execute(QStringLiteral("CREATE TEMP TRIGGER fail_second BEFORE INSERT ON trans WHEN NEW.propertyID = 'B' "
                                "AND NEW.category = 'P' BEGIN SELECT RAISE(ABORT, 'disk full'); END"));

    // The test owns the outer transaction: after the failure no P row survives, yet the same
    // transaction still accepts a second, clean run and commits both charges.
    f.db().StartTransaction();
    QVERIFY_THROWS_EXCEPTION(DbError, PostageAndHandling::charge(f.dm, ChargeDate, QStringLiteral("P&H"), false));
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM trans WHERE category = 'P'")).toInt(), 0);
    f.db().execute(QStringLiteral("DROP TRIGGER fail_second"));
    QCOMPARE(PostageAndHandling::charge(f.dm, ChargeDate, QStringLiteral("P&H"), false), 2);
    f.db().Commit();
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM trans WHERE category = 'P'")).toInt(), 2);
}

QTEST_MAIN(tst_PostageAndHandling)
#include "tst_postageandhandling.moc"
