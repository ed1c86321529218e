/*
 * Exercises RentItemStore against a TestDatabase seeded with one lease holding three rent items,
 * entered out of date order with the 1 July week paid and referenced, plus one item on a second
 * lease. Tests load and total the items, update, insert and remove rows, then read the stored
 * columns back through stored().
 */
#include "tests/support/Fixture.h"
#include "tests/support/TestDatabase.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "register/RentItemStore.h"

#include <QTest>

class tst_RentItemStore : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void loadsInDateOrderWithTotals();
    void writesTypedValues();
    void paidItemsAreRefused();

private:
    QString stored(qint64 rentID);

    // Recreated in init and dropped in cleanup for every test, so no test sees another's writes.
    std::unique_ptr<TestDatabase> t;
    qint64 leaseID = 0;
    // Keys in insertion order, not date order: keys[1] is the earliest item and the paid one.
    QList<qint64> keys;
};

void tst_RentItemStore::init()
{
    t = std::make_unique<TestDatabase>();
    Fixture::insertProperty(t->db, {.ownerID = Fixture::insertOwner(t->db)});
    leaseID = Fixture::insertLease(t->db);
    // Entered out of order; the first week paid.
    keys.clear();
    keys << Fixture::insertRent(t->db, {.leaseID = leaseID, .rentdue = Money::fromDollars(300), .datefrom = QDate(2024, 7, 8), .dateto = QDate(2024, 7, 14)});
    keys << Fixture::insertRent(t->db, {.leaseID = leaseID, .rentdue = Money::fromDollars(400), .datefrom = QDate(2024, 7, 1), .dateto = QDate(2024, 7, 7), .status = 1, .ref = "17"});
    keys << Fixture::insertRent(t->db, {.leaseID = leaseID, .rentdue = *Money::parse(u"250.5"), .datefrom = QDate(2024, 7, 15), .dateto = QDate(2024, 7, 21)});
    // Another lease's item is never listed.
    Fixture::insertRent(t->db, {.leaseID = Fixture::insertLease(t->db)});
}

void tst_RentItemStore::cleanup()
{
    t.reset();
}

QString tst_RentItemStore::stored(qint64 rentID)
{
    Query q(t->connection(), QStringLiteral("SELECT datefrom, dateto, rentdue, status FROM rent WHERE rentID = ?"));
    q.bind(rentID);
    // Returns an empty string when no row has the key, which is how the removal is checked.
    return q.execFirst() ? QStringList{q.text(0), q.text(1), q.text(2), q.text(3)}.join(QLatin1Char(' ')) : QString();
}

void tst_RentItemStore::loadsInDateOrderWithTotals()
{
    const QList<RentItem> items = RentItemStore::load(t->connection(), leaseID);
    QCOMPARE(items.size(), 3);
    // Loaded in date order, so keys[1] (1 July) comes first with its paid flag and reference, then
    // keys[0] and keys[2].
    QCOMPARE(items[0], (RentItem{keys[1], {QDate(2024, 7, 1), QDate(2024, 7, 7), Money::fromDollars(400)}, true, "17"}));
    QCOMPARE(items[1].rentID, keys[0]);
    QCOMPARE(items[2].rentID, keys[2]);
    QVERIFY(!items[1].paid && items[1].ref.isEmpty());

    const auto totals = RentItemStore::totals(items);
    // The lease total is 300 + 400 + 250.5 = 950.5; the 400 item is paid, leaving 550.5.
    QCOMPARE(totals.lease, *Money::parse(u"950.5"));
    QCOMPARE(totals.paid, Money::fromDollars(400));
    QCOMPARE(totals.left, *Money::parse(u"550.5"));
}

void tst_RentItemStore::writesTypedValues()
{
    RentItem item{keys[0], {QDate(2024, 7, 8), QDate(2024, 7, 10), *Money::parse(u"123.4567")}, false, {}};
    RentItemStore::update(t->connection(), item);
    // rentdue is stored as an integer count of ten-thousandths, so 123.4567 becomes 1234567.
    QCOMPARE(stored(keys[0]), QStringLiteral("2024-07-08 2024-07-10 1234567 0"));

    // A new item is stored with zero rent due and status 0, and its returned key is the newest
    // rentID.
    const qint64 added = RentItemStore::insert(t->connection(), leaseID, QDate(2024, 7, 11), QDate(2024, 7, 14));
    QCOMPARE(added, t->scalar(QStringLiteral("SELECT MAX(rentID) FROM rent")).toLongLong());
    QCOMPARE(stored(added), QStringLiteral("2024-07-11 2024-07-14 0 0"));

    RentItemStore::remove(t->connection(), keys[2]);
    QCOMPARE(stored(keys[2]), QString());
}

void tst_RentItemStore::paidItemsAreRefused()
{
    // The item is passed as unpaid, so the refusal must come from the stored status; afterwards
    // the row must still hold 400 (4000000) and status 1.
    RentItem paid{keys[1], {QDate(2024, 7, 1), QDate(2024, 7, 7), Money::fromDollars(1)}, false, {}};
    QVERIFY_THROWS_EXCEPTION(DbError, RentItemStore::update(t->connection(), paid));
    QVERIFY_THROWS_EXCEPTION(DbError, RentItemStore::remove(t->connection(), keys[1]));
    QCOMPARE(stored(keys[1]), QStringLiteral("2024-07-01 2024-07-07 4000000 1"));
}

QTEST_APPLESS_MAIN(tst_RentItemStore)
#include "tst_rentitemstore.moc"
