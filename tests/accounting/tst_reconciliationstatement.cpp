/*
 * Runs ReconciliationStatement against one fixture of owners, a closed June and July transactions,
 * then reads the monthly table back as pipe-joined rows in monthlyID order. produceForOpenPeriod
 * is given only the data module, and the tests check which rows it counts, which it skips and that
 * a second run replaces the first. write with Rows::AnyMonth is given an owner list directly.
 * Money columns come back as integers in ten-thousandths, so 817.0000 reads as 8170000.
 */
#include "accounting/ReconciliationStatement.h"
#include "tests/support/ConnectedDataModule.h"
#include "tests/support/Fixture.h"

#include <QTest>

class tst_ReconciliationStatement : public QObject {
    Q_OBJECT
private slots:
    void openPeriodStatement();
    void runningAgainReplacesRows();
    void closedMonthsCountEveryMonthsRows();
};

namespace {

const QDate Start(2024, 7, 1);
const QDate End(2024, 7, 31);

// Column order matches every expected pipe-joined row in the tests.
constexpr const char* Columns =
    "SELECT propertyID, ownerID, ownersname, chqamount, grossrent, comm, pandh, ownerGST, managerGST, "
    "ownersopeningbalance FROM monthly ORDER BY monthlyID";

// Whole dollars; Money::fromCount takes ten-thousandths instead, so 72727 is 7.2727.
Money dollars(qint64 d)
{
    return Money::fromDollars(d);
}

// Owners and rows of one month end, with a locked June behind it:
//  - Zoe (P1): rent with commission, a refund, postage, a voided rent and rent dated after the
//    period; June rent carried in.
//  - Bob (P2): June rent only: a carried balance with no rows, paid out only after the period.
//  - Cat (P3): June rent paid out in June: nothing held and nothing done, so no row.
//  - Amy (P4, manager bears GST): a June-locked row dated inside the period, which the
//    opening balance holds and the period's rows must not count again.
struct Agency {
    ConnectedDataModule f;
    // Owner ids, used to fill the ownerID column in the expected rows.
    qint64 zoe, bob, cat, amy;

    Agency()
    {
        Database& db = f.db();
        zoe = Fixture::insertOwner(db, {.firstname = QStringLiteral("Zoe"), .lastname = QStringLiteral("Zed")});
        bob = Fixture::insertOwner(db, {.firstname = QStringLiteral("Bob"), .lastname = QStringLiteral("Bee")});
        cat = Fixture::insertOwner(db, {.firstname = QStringLiteral("Cat"), .lastname = QStringLiteral("Cee")});
        amy = Fixture::insertOwner(db, {.firstname = QStringLiteral("Amy"), .lastname = QStringLiteral("Ay"),
                                        .gsttype = QStringLiteral("M")});
        // Id of the closed June month; rows given it as eomID are locked into June.
        const qint64 june = Fixture::insertClosedMonth(db, QDate(2024, 6, 1), QDate(2024, 6, 30));
        const QDate inJune(2024, 6, 15);

        Fixture::insertTrans(db, {.date = inJune, .gross = dollars(300), .propertyID = QStringLiteral("P1"), .ownerID = zoe, .eomID = june});
        // Has no date, yet P1's grossrent of 900 (1000 - 100) counts it, so it falls inside the
        // period.
        Fixture::insertTrans(db, {.gross = dollars(1000), .comm = dollars(80), .commtax = Money::fromCount(72727),
                                  .propertyID = QStringLiteral("P1"), .ownerID = zoe});
        Fixture::insertTrans(db, {.date = End, .gross = dollars(100), .comm = dollars(8), .commtax = Money::fromCount(7273),
                                  .transtype = QStringLiteral("RR"), .propertyID = QStringLiteral("P1"), .ownerID = zoe});
        Fixture::insertTrans(db, {.date = Start, .tax = dollars(1), .gross = dollars(11), .category = QStringLiteral("P"),
                                  .transtype = QStringLiteral("E"), .propertyID = QStringLiteral("P1"), .ownerID = zoe});
        // Its voidID keeps this 500 out of every figure.
        Fixture::insertTrans(db, {.gross = dollars(500), .propertyID = QStringLiteral("P1"), .ownerID = zoe,
                                  .voidID = QDateTime(QDate(2024, 7, 16), QTime(10, 0))});
        Fixture::insertTrans(db, {.date = End.addDays(1), .gross = dollars(400), .propertyID = QStringLiteral("P1"), .ownerID = zoe});

        Fixture::insertTrans(db, {.date = inJune, .gross = dollars(200), .propertyID = QStringLiteral("P2"), .ownerID = bob, .eomID = june});
        Fixture::insertTrans(db, {.date = End.addDays(2), .gross = dollars(200), .transtype = QStringLiteral("OP"),
                                  .propertyID = QStringLiteral("P2"), .ownerID = bob});

        Fixture::insertTrans(db, {.date = inJune, .gross = dollars(100), .propertyID = QStringLiteral("P3"), .ownerID = cat, .eomID = june});
        Fixture::insertTrans(db, {.date = inJune, .gross = dollars(100), .transtype = QStringLiteral("OP"),
                                  .propertyID = QStringLiteral("P3"), .ownerID = cat, .eomID = june});

        // Dated inside July but locked into June, so it must appear only in the opening balance.
        Fixture::insertTrans(db, {.date = QDate(2024, 7, 2), .tax = dollars(5), .gross = dollars(55), .propertyID = QStringLiteral("P4"),
                                  .ownerID = amy, .eomID = june});
        Fixture::insertTrans(db, {.tax = dollars(2), .gross = dollars(22), .category = QStringLiteral("A"),
                                  .transtype = QStringLiteral("E"), .propertyID = QStringLiteral("P4"), .ownerID = amy});

        // The period produceForOpenPeriod reports on.
        f.dm.EOMStart = QDateTime(Start, QTime(0, 0));
        f.dm.EOMEnd = QDateTime(End, QTime(0, 0));
    }
};

} // namespace

void tst_ReconciliationStatement::openPeriodStatement()
{
    Agency a;
    // Three rows are written because P3's owner has none. For P1, ownerGST is 7.2727 - 0.7273 + 1
    // = 7.5454 and the opening balance is the 300 of June rent. For P4, the opening is the 55
    // locked row, while chqamount -22 and managerGST 2 come from the July expense alone.
    QCOMPARE(ReconciliationStatement::produceForOpenPeriod(a.f.dm), 3);
    // Zoe: 1000 - 100 rent less 72 commission and 11 postage; the owner bears the commission's GST.
    QCOMPARE(a.f.rows(QString::fromLatin1(Columns)),
             (QStringList{QStringLiteral("P4|%1|Amy Ay|-220000|0|0|0|0|20000|550000").arg(a.amy),
                          QStringLiteral("P2|%1|Bob Bee|0|0|0|0|0|0|2000000").arg(a.bob),
                          QStringLiteral("P1|%1|Zoe Zed|8170000|9000000|720000|110000|75454|0|3000000").arg(a.zoe)}));
}

void tst_ReconciliationStatement::runningAgainReplacesRows()
{
    Agency a;
    ReconciliationStatement::produceForOpenPeriod(a.f.dm);
    // An undated owner payment of 70 for P2, added between the two runs.
    Fixture::insertTrans(a.f.db(), {.gross = dollars(70), .transtype = QStringLiteral("OP"), .propertyID = QStringLiteral("P2"), .ownerID = a.bob});
    ReconciliationStatement::produceForOpenPeriod(a.f.dm);
    // Still three rows: the second run replaces the first, so P2 now shows chqamount -70 with the
    // same 200 opening balance.
    QCOMPARE(a.f.scalar(QStringLiteral("SELECT COUNT(*) FROM monthly")).toInt(), 3);
    QCOMPARE(a.f.rows(QStringLiteral("SELECT chqamount, ownersopeningbalance FROM monthly WHERE propertyID = 'P2'")),
             QStringList{QStringLiteral("-700000|2000000")});
}

void tst_ReconciliationStatement::closedMonthsCountEveryMonthsRows()
{
    Agency a;
    // AnyMonth also counts the June-locked 55 row: grossrent 55, chqamount 55 - 22 = 33,
    // managerGST 5 + 2 = 7, and an opening of 0 from the Money() passed in.
    ReconciliationStatement::write(a.f.db(), {{a.amy, QStringLiteral("P4"), QStringLiteral("Amy Ay"), QStringLiteral("M"), Money()}},
                                   Start, End, ReconciliationStatement::Rows::AnyMonth);
    QCOMPARE(a.f.rows(QString::fromLatin1(Columns)),
             QStringList{QStringLiteral("P4|%1|Amy Ay|330000|550000|0|0|0|70000|0").arg(a.amy)});
}

QTEST_MAIN(tst_ReconciliationStatement)
#include "tst_reconciliationstatement.moc"
