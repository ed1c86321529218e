/*
 * Checks the database that Schema builds and upgrades, and each test that needs a database builds
 * its own TestDatabase. It covers the table list and STRICT typing, the rows seeded into options,
 * expensecategory and country, the constraints that refuse bad rows, and how upgrade and
 * createDatabase guard an existing database. Refusals surface as DbError exceptions thrown from
 * the calls that run SQL. Fixture helpers insert owners, properties, leases, rent and transactions
 * so the values stored in the tables can be checked. Money columns hold whole numbers at a
 * hundredth of a cent.
 */
#include "tests/support/Fixture.h"
#include "tests/support/TestDatabase.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "schema/CountryList.h"
#include "schema/Schema.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class tst_Schema : public QObject {
    Q_OBJECT
private slots:
    void everyTableIsStrict();
    void optionsRowAsksForFirstTimeSetup();
    void expenseCategoriesInOrder();
    void countriesLoaded();
    void missingCountryListIsAnError();
    void constraintsRefuseFaults_data();
    void constraintsRefuseFaults();
    void upgradeLeavesCurrentDatabaseAlone();
    void newerDatabaseIsRefused();
    void existingDatabaseIsNotOverwritten();
    void leaseCopiesOwnerAndProperty();
    void transLeavesUnchargedFeesUnset();
    void engineAssignedMonthFollowsHighest();
    void archiveCopiesReconciliationRows();
};

namespace {

QString schemaText(TestDatabase& t)
{
    // group_concat skips rows whose sql is NULL, and ordering by name makes two snapshots
    // comparable; any change to a table, index, trigger or view alters the text.
    Query q(t.connection(), QStringLiteral("SELECT group_concat(sql, ';') FROM (SELECT sql FROM sqlite_schema ORDER BY name)"));
    q.execFirst();
    return q.text(0);
}

} // namespace

void tst_Schema::everyTableIsStrict()
{
    TestDatabase t;
    // Every table in name order; a table that Schema adds or drops must be changed here too.
    const QStringList expected = {
        QStringLiteral("bankfile"), QStringLiteral("banks"), QStringLiteral("country"), QStringLiteral("eomlog"),
        QStringLiteral("eomownerbalance"), QStringLiteral("expensecategory"), QStringLiteral("importtrans"),
        QStringLiteral("lease"), QStringLiteral("mailmerge"), QStringLiteral("monthly"), QStringLiteral("options"),
        QStringLiteral("owner"), QStringLiteral("postcodes"), QStringLiteral("property"), QStringLiteral("receipt"),
        QStringLiteral("rent"), QStringLiteral("task"), QStringLiteral("tasklink"), QStringLiteral("trans"),
        QStringLiteral("trustreconciliation"), QStringLiteral("user")};
    QCOMPARE(t.db.TableNames(), expected);

    Query strict(t.connection(), QStringLiteral("SELECT name FROM pragma_table_list WHERE schema = 'main' AND type = 'table' AND strict = 0 AND name NOT LIKE 'sqlite_%'"));
    strict.exec();
    QStringList loose;
    while (strict.next())
        loose << strict.text(0);
    QCOMPARE(loose, QStringList());
    // user_version holds the schema's version number, which upgrade compares against.
    QCOMPARE(t.scalar(QStringLiteral("PRAGMA user_version")).toInt(), Schema::currentVersion());
}

void tst_Schema::optionsRowAsksForFirstTimeSetup()
{
    TestDatabase t;
    // A new database has exactly one options row, with first-time setup still pending.
    QCOMPARE(t.scalar(QStringLiteral("SELECT COUNT(*) FROM options")).toInt(), 1);
    Query q(t.connection(), QStringLiteral("SELECT * FROM options"));
    QVERIFY(q.execFirst());
    QVERIFY(q.flag("firsttime"));
    QVERIFY(!q.flag("isendof"));
    QCOMPARE(q.integer("nextreceipt"), 1);
    QCOMPARE(q.money("gst"), Money::fromDollars(10));
    QVERIFY(q.flag("commGST") && q.flag("manGST") && q.flag("userGST"));
    // Only the range 1 to 60 is checked for alertnextshow, not an exact value.
    QVERIFY(q.integer("alertnextshow") >= 1 && q.integer("alertnextshow") <= 60);
    const QDate today = QDate::currentDate();
    // The month bounds are expected to be the first and last day of the current month, computed
    // here from today's date.
    QCOMPARE(q.date("start_of_month"), QDate(today.year(), today.month(), 1));
    QCOMPARE(q.date("end_of_month"), QDate(today.year(), today.month(), today.daysInMonth()));

    // The row is the only one there ever is.
    QVERIFY_THROWS_EXCEPTION(DbError, t.exec(QStringLiteral("INSERT INTO options (start_of_month, end_of_month) VALUES ('2024-01-01', '2024-01-31')")));
}

void tst_Schema::expenseCategoriesInOrder()
{
    TestDatabase t;
    // No ORDER BY: the titles are read in the table's own order.
    Query q(t.connection(), QStringLiteral("SELECT catID, category, expensetitle, gst FROM expensecategory"));
    q.exec();
    QStringList letters;
    while (q.next()) {
        // catID starts at 1, and every category has a title.
        QVERIFY(q.integer(0) >= 1);
        QVERIFY(!q.text(2).isEmpty());
        letters << q.text(1);
    }
    // Six lettered categories A to F, then P, seven in all; upgradeLeavesCurrentDatabaseAlone
    // checks the same count.
    QCOMPARE(letters, QStringList({"A", "B", "C", "D", "E", "F", "P"}));
    QCOMPARE(t.scalar(QStringLiteral("SELECT expensetitle FROM expensecategory WHERE category = 'P'")).toString(),
             QStringLiteral("Postage & Handling"));
}

void tst_Schema::countriesLoaded()
{
    TestDatabase t;
    QVERIFY(t.scalar(QStringLiteral("SELECT COUNT(*) FROM country")).toInt() > 200);
    QCOMPARE(t.scalar(QStringLiteral("SELECT COUNT(*) FROM country WHERE countryname = 'Australia'")).toInt(), 1);
    // With no ORDER BY, the first row read is expected to be Afghanistan, the first in the loaded
    // list.
    QCOMPARE(t.scalar(QStringLiteral("SELECT countryname FROM country LIMIT 1")).toString(), QStringLiteral("Afghanistan"));
}

void tst_Schema::missingCountryListIsAnError()
{
    try {
        // A path that does not exist throws DbError naming the path, rather than giving an empty
        // list.
        CountryList::load(QStringLiteral("/nonexistent/iso_3166-1.json"));
        QFAIL("a missing list was read");
    } catch (const DbError& e) {
        QVERIFY2(e.message().contains(QStringLiteral("/nonexistent/iso_3166-1.json")), qPrintable(e.message()));
    }
}

void tst_Schema::constraintsRefuseFaults_data()
{
    // Each row's first statement must succeed and its second must throw; "SELECT 1" fills the
    // first place where one statement alone shows the refusal.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("receipt number issued twice")
        << "INSERT INTO receipt (ref, receipttype) VALUES ('100', 'Rent')"
        << "INSERT INTO receipt (ref, receipttype) VALUES ('100', 'Bond')";
    QTest::newRow("workstation recorded twice")
        << "INSERT INTO \"user\" (machineID, loggedin) VALUES ('DESK1', 1)"
        << "INSERT INTO \"user\" (machineID, loggedin) VALUES ('DESK1', 0)";
    // Uniqueness of propertyID ignores case, so 'ab12' clashes with 'AB12'.
    QTest::newRow("property code differing only in case")
        << "INSERT INTO property (propertyID, street) VALUES ('AB12', '1 A St')"
        << "INSERT INTO property (propertyID, street) VALUES ('ab12', '2 B St')";
    QTest::newRow("bank code twice")
        << "INSERT INTO banks (bank, code) VALUES ('First Bank', 'FBK')"
        << "INSERT INTO banks (bank, code) VALUES ('Other Bank', 'FBK')";
    QTest::newRow("owner balance twice for one month")
        << "INSERT INTO eomownerbalance (eomID, ownerID, balance) VALUES (1, 7, 0)"
        << "INSERT INTO eomownerbalance (eomID, ownerID, balance) VALUES (1, 7, 10000)";
    // 12.5 cannot be stored without loss in an integer column of a STRICT table, so the insert is
    // refused.
    QTest::newRow("fraction in a money column")
        << "SELECT 1"
        << "INSERT INTO trans (\"date\", gross, transtype) VALUES ('2024-07-01', 12.5, 'R')";
    // Flag columns take numbers, so the text 'True' is refused.
    QTest::newRow("text in a flag column")
        << "SELECT 1"
        << "UPDATE options SET isendof = 'True'";
}

void tst_Schema::constraintsRefuseFaults()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    // A new database for each row, so the first statement never meets an earlier row's data.
    TestDatabase t;
    t.exec(first);
    QVERIFY_THROWS_EXCEPTION(DbError, t.exec(second));
}

void tst_Schema::upgradeLeavesCurrentDatabaseAlone()
{
    TestDatabase t;
    // A changed value and a snapshot of the schema text show that upgrade alters neither the data
    // nor the structure of a database already at the current version.
    t.exec(QStringLiteral("UPDATE options SET nextreceipt = 42"));
    const QString before = schemaText(t);
    const int countries = t.scalar(QStringLiteral("SELECT COUNT(*) FROM country")).toInt();

    Schema::upgrade(t.db);

    QCOMPARE(schemaText(t), before);
    QCOMPARE(t.scalar(QStringLiteral("SELECT COUNT(*) FROM country")).toInt(), countries);
    QCOMPARE(t.scalar(QStringLiteral("SELECT nextreceipt FROM options")).toInt(), 42);
    QCOMPARE(t.scalar(QStringLiteral("SELECT COUNT(*) FROM expensecategory")).toInt(), 7);
    // upgrade must leave no transaction open.
    QVERIFY(!t.db.InTransaction());
}

void tst_Schema::newerDatabaseIsRefused()
{
    TestDatabase t;
    // One version beyond the current one, written straight into user_version.
    t.exec(QStringLiteral("PRAGMA user_version = %1").arg(Schema::currentVersion() + 1));
    try {
        Schema::upgrade(t.db);
        QFAIL("a newer database was accepted");
    } catch (const DbError& e) {
        QVERIFY2(e.message().contains(QStringLiteral("newer version")), qPrintable(e.message()));
    }
    // The refusal leaves the version number as it was.
    QCOMPARE(t.scalar(QStringLiteral("PRAGMA user_version")).toInt(), Schema::currentVersion() + 1);
}

void tst_Schema::existingDatabaseIsNotOverwritten()
{
    TestDatabase t;
    t.exec(QStringLiteral("UPDATE options SET nextreceipt = 42"));
    // createDatabase in the folder of an existing database throws, and the check that follows
    // shows the data survived.
    QVERIFY_THROWS_EXCEPTION(DbError, Schema::createDatabase(t.folder()));
    QCOMPARE(t.scalar(QStringLiteral("SELECT nextreceipt FROM options")).toInt(), 42);
}

void tst_Schema::leaseCopiesOwnerAndProperty()
{
    TestDatabase t;
    const qint64 owner = Fixture::insertOwner(t.db, {.firstname = "Ada", .lastname = "Lovelace", .phone = "07 1111"});
    Fixture::insertProperty(t.db, {.propertyID = "HOME1", .ownerID = owner, .street = "5 Elm St", .pay_water = true});
    const qint64 lease = Fixture::insertLease(t.db, {.propertyID = "HOME1"});
    // Three periods of seven days from 1 July, that is 1 to 7, 8 to 14 and 15 to 21 July, hence
    // the last dateto of 2024-07-21.
    const QList<qint64> rent = Fixture::insertRentSchedule(t.db, lease, QDate(2024, 7, 1), 3, 7, Money::fromDollars(400));
    QCOMPARE(rent.size(), 3);

    Query q(t.connection(), QStringLiteral("SELECT * FROM lease WHERE leaseID = ?"));
    q.bind(lease);
    QVERIFY(q.execFirst());
    // The lease was given only a propertyID, yet it holds the property's owner and its own copies
    // of the owner's and property's details.
    QCOMPARE(q.integer("ownerID"), owner);
    QCOMPARE(q.text("owner_lastname"), QStringLiteral("Lovelace"));
    QCOMPARE(q.text("owner_phone"), QStringLiteral("07 1111"));
    QCOMPARE(q.text("property_street"), QStringLiteral("5 Elm St"));
    QVERIFY(q.flag("pay_water"));
    // Fields the test never set stay NULL.
    QVERIFY(q.isNull("tenantname2"));
    QCOMPARE(t.scalar(QStringLiteral("SELECT MAX(dateto) FROM rent")).toString(), QStringLiteral("2024-07-21"));

    // A lease for a property that does not exist is refused.
    QVERIFY_THROWS_EXCEPTION(DbError, Fixture::insertLease(t.db, {.propertyID = "NOWHERE"}));
}

void tst_Schema::transLeavesUnchargedFeesUnset()
{
    TestDatabase t;
    const qint64 id = Fixture::insertTrans(t.db, {.tax = Money::fromDollars(1), .gross = Money::fromDollars(11),
                                                  .comm = Money::fromDollars(1), .transtype = "O"});
    Query q(t.connection(), QStringLiteral("SELECT net, comm, commtax, comm_management, leaseID FROM trans WHERE transID = ?"));
    q.bind(id);
    QVERIFY(q.execFirst());
    // net comes back as gross less tax, 11 − 1 = 10, although the insert gave no net.
    QCOMPARE(q.money("net"), Money::fromDollars(10));
    QCOMPARE(q.money("comm"), Money::fromDollars(1));
    // Fees that were not charged stay NULL instead of becoming zero.
    QVERIFY(q.isNull("commtax"));
    QVERIFY(q.isNull("comm_management"));
    QVERIFY(q.isNull("leaseID"));
}

void tst_Schema::engineAssignedMonthFollowsHighest()
{
    // The month end numbers a month MAX(eomID) + 1 before the engine assigns the log row's key.
    TestDatabase t;
    // The first closed month gets eomID 1.
    QCOMPARE(Fixture::insertClosedMonth(t.db, QDate(2024, 6, 1), QDate(2024, 6, 30)), 1);
    t.exec(QStringLiteral("INSERT INTO eomlog (eomID, \"start\", \"end\") VALUES (5, '2024-07-01', '2024-07-31')"));
    // The rolled-back insert would have taken 6. After the rollback the next insert still gets 6,
    // one above the highest key 5, so neither the rollback nor the unused keys 2 to 4 change the
    // numbering.
    t.db.StartTransaction();
    t.exec(QStringLiteral("INSERT INTO eomlog (eomID, \"start\", \"end\") VALUES (NULL, '2024-08-01', '2024-08-31')"));
    t.db.Rollback();
    t.exec(QStringLiteral("INSERT INTO eomlog (eomID, \"start\", \"end\") VALUES (NULL, '2024-08-01', '2024-08-31')"));
    QCOMPARE(t.scalar(QStringLiteral("SELECT eomID FROM eomlog WHERE \"start\" = '2024-08-01'")).toInt(), 6);
}

void tst_Schema::archiveCopiesReconciliationRows()
{
    // The archive is the month followed by the work table's columns, in the work table's order.
    TestDatabase t;
    t.exec(QStringLiteral("INSERT INTO monthly (propertyID, ownerID, ownersname, chqamount, ownersopeningbalance) VALUES ('HOME1', 3, 'Ada Lovelace', 125000, 50000)"));
    // SELECT ? AS eomID, * fills columns by position, not by name, so it works only while
    // trustreconciliation's columns are eomID followed by monthly's columns in the same order.
    Query archive(t.connection(), QStringLiteral("INSERT INTO trustreconciliation SELECT ? AS eomID, * FROM monthly"));
    archive.bind(4).exec();
    Query q(t.connection(), QStringLiteral("SELECT eomID, propertyID, ownerID, chqamount, ownersopeningbalance FROM trustreconciliation"));
    QVERIFY(q.execFirst());
    QCOMPARE(q.integer(0), 4);
    QCOMPARE(q.text(1), QStringLiteral("HOME1"));
    QCOMPARE(q.integer(2), 3);
    // The raw 125000 and 50000 read back as 1250 cents and $5, the hundredth-of-a-cent scale of
    // money columns.
    QCOMPARE(q.money(3), Money::fromCents(1250));
    QCOMPARE(q.money(4), Money::fromDollars(5));
}

// The database tests need no GUI, unlike the report tests, which open dialogs.
QTEST_GUILESS_MAIN(tst_Schema)
#include "tst_schema.moc"
