/*
 * Tests of the Query and Database layer over an SQLite file. They cover how empty values, dates,
 * money and flags are bound, the quoting of keyword column names, autoincrement keys and the
 * one-statement rule. Each test gets a new TestDatabase holding a ledger table whose columns are
 * named after SQL keywords. Further tests cover TransactionGuard and Savepoint rollback on scope
 * exit and the busy error when another connection holds a write transaction. The last cover the
 * messages Open gives for a missing folder, a folder without a database and a file that is not a
 * database.
 */
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "platform/db/TransactionGuard.h"
#include "platform/money/Money.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The query layer against the traps of SQL written for another dialect, and the
// transaction, busy and open behaviour of the database object.
class tst_Database : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void emptyValuesAreStoredAsNull();
    void datesCompareAsText_data();
    void datesCompareAsText();
    void moneyIsExactThroughIntegerColumns();
    void flagsAreStoredAsDigits();
    void keywordColumnsNeedQuotes();
    void autoincrementKeysAreNeverReused();
    void oneStatementPerQuery();

    void rolledBackTransactionLeavesNothing();
    void savepointUndoesOnlyItsStep();
    void busyDatabaseGivesClearMessage();
    void openErrors_data();
    void openErrors();

private:
    // Columns named after SQL keywords must be quoted in every statement; STRICT makes SQLite
    // reject values of the wrong type, and voided can never be NULL.
    static constexpr const char* LedgerTable = R"(
CREATE TABLE ledger (
  ledgerID INTEGER PRIMARY KEY AUTOINCREMENT,
  propertyID TEXT,
  "date" TEXT,
  "desc" TEXT,
  "end" TEXT,
  "From" TEXT,
  amount INTEGER,
  voided INTEGER NOT NULL DEFAULT 0
) STRICT
)";

    void insertAmount(Money amount);
    qint64 count(const QString& where);

    std::unique_ptr<TestDatabase> m_fixture;
};

void tst_Database::init()
{
    m_fixture = std::make_unique<TestDatabase>();
    m_fixture->exec(QString::fromLatin1(LedgerTable));
}

void tst_Database::cleanup()
{
    m_fixture.reset();
}

// Inserts a row with only amount set, bound as Money so it is stored as an integer count.
void tst_Database::insertAmount(Money amount)
{
    Query q(m_fixture->connection(), QStringLiteral("INSERT INTO ledger (amount) VALUES (?)"));
    q.bind(amount).exec();
}

qint64 tst_Database::count(const QString& where)
{
    // The condition is pasted straight into the SQL, so callers pass fixed text; count("1") counts
    // every row.
    return m_fixture->scalar(QStringLiteral("SELECT COUNT(*) FROM ledger WHERE ") + where).toLongLong();
}

void tst_Database::emptyValuesAreStoredAsNull()
{
    Query q(m_fixture->connection(), QStringLiteral(R"(
INSERT INTO ledger (propertyID, "date", "desc", "end")
VALUES (?, ?, ?, ?)
)"));
    // A null QString, an invalid QDate, an empty literal and an invalid QDateTime must all become
    // NULL.
    q.bind(QString()).bind(QDate()).bind("").bind(QDateTime()).exec();

    QCOMPARE(count(QStringLiteral(R"(propertyID IS NULL AND "date" IS NULL AND "desc" IS NULL AND "end" IS NULL)")), 1);
    Query read(m_fixture->connection(), QStringLiteral(R"(SELECT "date", "desc" FROM ledger)"));
    QVERIFY(read.execFirst());
    QVERIFY(!read.date(0).isValid());
    // Reading NULL back gives an invalid date and empty text, not an error.
    QVERIFY(read.text(1).isEmpty());
}

void tst_Database::datesCompareAsText_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<QDate>("first");
    // Stored: 2023-12-31, 2024-01-01, 2024-01-31, 2024-02-09, 2024-10-01.
    QTest::newRow("one month") << QDate(2024, 1, 1) << QDate(2024, 1, 31) << qint64(2) << QDate(2024, 1, 1);
    QTest::newRow("single day") << QDate(2024, 2, 9) << QDate(2024, 2, 9) << qint64(1) << QDate(2024, 2, 9);
    QTest::newRow("across the year") << QDate(2023, 12, 31) << QDate(2024, 1, 1) << qint64(2) << QDate(2023, 12, 31);
    // Dates are stored zero-padded, so "2024-10-01" sorts after "2024-09-01" as text.
    QTest::newRow("two-digit month after one-digit") << QDate(2024, 9, 1) << QDate(2024, 12, 31) << qint64(1) << QDate(2024, 10, 1);
    QTest::newRow("empty range") << QDate(2024, 3, 1) << QDate(2024, 9, 30) << qint64(0) << QDate();
}

void tst_Database::datesCompareAsText()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(qint64, expected);
    QFETCH(QDate, first);
    // Inserted out of order, so MIN has to really compare the stored text.
    for (const QDate& d : {QDate(2024, 10, 1), QDate(2023, 12, 31), QDate(2024, 1, 1), QDate(2024, 2, 9), QDate(2024, 1, 31)}) {
        Query insert(m_fixture->connection(), QStringLiteral(R"(INSERT INTO ledger ("date") VALUES (?))"));
        insert.bind(d).exec();
    }
    Query q(m_fixture->connection(), QStringLiteral(R"(
SELECT COUNT(*), MIN("date")
FROM ledger
WHERE "date" >= ?
  AND "date" <= ?
)"));
    q.bind(from).bind(to);
    QVERIFY(q.execFirst());
    QCOMPARE(q.integer(0), expected);
    // For the empty range MIN is NULL, which reads back as an invalid QDate.
    QCOMPARE(q.date(1), first);
}

void tst_Database::moneyIsExactThroughIntegerColumns()
{
    // Ten dimes, a GST split and the largest amounts: sums a double would get wrong.
    const QList<Money> amounts = {
        *Money::parse(u"0.10"), *Money::parse(u"0.10"), *Money::parse(u"0.10"), *Money::parse(u"0.10"), *Money::parse(u"0.10"),
        *Money::parse(u"0.10"), *Money::parse(u"0.10"), *Money::parse(u"0.10"), *Money::parse(u"0.10"), *Money::parse(u"0.10"),
        *Money::parse(u"90.9090"), *Money::parse(u"9.0910"),
        *Money::parse(u"99999999999.9999"), *Money::parse(u"-99999999999.9999"), *Money::parse(u"-0.0001"),
    };
    Money expected;
    for (Money amount : amounts) {
        insertAmount(amount);
        expected += amount;
    }
    // Ten dimes make 1.0000, 90.9090 plus 9.0910 make 100.0000, the two extremes cancel, and
    // -0.0001 leaves 100.9999.
    QCOMPARE(expected.toString4(), QStringLiteral("100.9999"));

    Query sum(m_fixture->connection(), QStringLiteral("SELECT SUM(amount), typeof(SUM(amount)) FROM ledger"));
    QVERIFY(sum.execFirst());
    QCOMPARE(sum.money(0).toString4(), expected.toString4());
    // typeof confirms that SQLite summed integers; a real result would mean the amounts were
    // stored or summed as doubles.
    QCOMPARE(sum.text(1), QStringLiteral("integer"));

    Query each(m_fixture->connection(), QStringLiteral("SELECT amount, typeof(amount) FROM ledger ORDER BY ledgerID"));
    each.exec();
    for (Money amount : amounts) {
        QVERIFY(each.next());
        // count() is the raw scaled integer, so the comparison is exact.
        QCOMPARE(each.money(0).count(), amount.count());
        QCOMPARE(each.text(1), QStringLiteral("integer"));
    }
}

void tst_Database::flagsAreStoredAsDigits()
{
    // A bound bool must be stored as the integer 1 or 0; the typeof count rules out any other
    // storage.
    for (bool voided : {true, false, true}) {
        Query q(m_fixture->connection(), QStringLiteral("INSERT INTO ledger (voided) VALUES (?)"));
        q.bind(voided).exec();
    }
    QCOMPARE(count(QStringLiteral("voided = 1")), 2);
    QCOMPARE(count(QStringLiteral("voided = 0")), 1);
    QCOMPARE(count(QStringLiteral("typeof(voided) <> 'integer'")), 0);

    Query read(m_fixture->connection(), QStringLiteral("SELECT voided FROM ledger ORDER BY ledgerID"));
    read.exec();
    QVERIFY(read.next() && read.flag(0));
    QVERIFY(read.next() && !read.flag(0));
}

void tst_Database::keywordColumnsNeedQuotes()
{
    Query insert(m_fixture->connection(), QStringLiteral(R"(
INSERT INTO ledger ("date", "desc", "end", "From")
VALUES (?, ?, ?, ?)
)"));
    insert.bind(QDate(2024, 5, 31)).bind("Rent").bind(QDateTime(QDate(2024, 5, 31), QTime(17, 45, 2))).bind("Owner").exec();

    Query read(m_fixture->connection(), QStringLiteral(R"(SELECT "date", "desc", "end", "From" FROM ledger)"));
    QVERIFY(read.execFirst());
    QCOMPARE(read.date(QStringLiteral("date")), QDate(2024, 5, 31));
    QCOMPARE(read.text(QStringLiteral("desc")), QStringLiteral("Rent"));
    QCOMPARE(read.dateTime(QStringLiteral("end")), QDateTime(QDate(2024, 5, 31), QTime(17, 45, 2)));
    QCOMPARE(read.text(QStringLiteral("From")), QStringLiteral("Owner"));
    // Date-times are kept in 24-hour text, so their text order is their time order.
    QCOMPARE(m_fixture->scalar(QStringLiteral(R"(SELECT "end" FROM ledger)")).toString(), QStringLiteral("2024-05-31 17:45:02"));

    // Unquoted, the keyword is an error the caller hears about.
    QVERIFY_THROWS_EXCEPTION(DbError, Query(m_fixture->connection(), QStringLiteral("SELECT From FROM ledger")));
}

void tst_Database::autoincrementKeysAreNeverReused()
{
    QList<qint64> keys;
    for (int i = 0; i < 3; ++i) {
        Query q(m_fixture->connection(), QStringLiteral("INSERT INTO ledger (propertyID) VALUES (?)"));
        q.bind("P1").exec();
        keys << q.lastInsertId();
    }
    // Keys start at 1 on an empty table.
    QCOMPARE(keys, (QList<qint64>{1, 2, 3}));

    m_fixture->exec(QStringLiteral("DELETE FROM ledger WHERE ledgerID = 3"));
    Query q(m_fixture->connection(), QStringLiteral("INSERT INTO ledger (propertyID) VALUES (?)"));
    q.bind("P1").exec();
    // After key 3 is deleted the next key is 4, not 3: AUTOINCREMENT remembers the highest key
    // ever used, where a plain rowid would reuse max plus one.
    QCOMPARE(q.lastInsertId(), 4);
    QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT MAX(ledgerID) FROM ledger")).toLongLong(), 4);
}

void tst_Database::oneStatementPerQuery()
{
    const QString twoStatements = QStringLiteral(R"(
INSERT INTO ledger (propertyID) VALUES ('A');
INSERT INTO ledger (propertyID) VALUES ('B')
)");
    // Query refuses the text as soon as it is built, and execute refuses it too; the zero count
    // shows neither ran the first statement.
    QVERIFY_THROWS_EXCEPTION(DbError, Query(m_fixture->connection(), twoStatements));
    QVERIFY_THROWS_EXCEPTION(DbError, m_fixture->db.execute(twoStatements));
    QCOMPARE(count(QStringLiteral("1")), 0);
}

void tst_Database::rolledBackTransactionLeavesNothing()
{
    Database& db = m_fixture->db;
    {
        // Leaving the block without Commit rolls the insert back.
        TransactionGuard transaction(db);
        insertAmount(Money::fromDollars(5));
        QVERIFY(db.InTransaction());
    }
    QVERIFY(!db.InTransaction());
    QCOMPARE(count(QStringLiteral("1")), 0);

    try {
        TransactionGuard transaction(db);
        insertAmount(Money::fromDollars(5));
        // Preparing against a missing table throws before Commit, and the guard's destructor rolls
        // back the insert made before it.
        Query(db.connection(), QStringLiteral("INSERT INTO nowhere VALUES (1)"));
        transaction.Commit();
    } catch (const DbError&) {
    }
    QVERIFY(!db.InTransaction());
    QCOMPARE(count(QStringLiteral("1")), 0);

    {
        TransactionGuard transaction(db);
        insertAmount(Money::fromDollars(7));
        transaction.Commit();
    }
    // Seven dollars stored as 70000 shows that the amount column holds ten-thousandths of a
    // dollar.
    QCOMPARE(count(QStringLiteral("amount = 70000")), 1);
}

void tst_Database::savepointUndoesOnlyItsStep()
{
    Database& db = m_fixture->db;
    TransactionGuard transaction(db);
    insertAmount(Money::fromDollars(1));
    {
        // A savepoint left without Release rolls back only its own step, inside the outer
        // transaction.
        Savepoint step(db, QStringLiteral("undone"));
        insertAmount(Money::fromDollars(2));
    }
    {
        Savepoint step(db, QStringLiteral("kept"));
        insertAmount(Money::fromDollars(3));
        step.Release();
    }
    insertAmount(Money::fromDollars(4));
    QVERIFY(db.InTransaction());
    transaction.Commit();

    Query q(db.connection(), QStringLiteral("SELECT amount FROM ledger ORDER BY ledgerID"));
    q.exec();
    QList<qint64> dollars;
    while (q.next())
        dollars << q.money(0).count() / Money::Scale;
    // Amount 2 was undone with its savepoint; 1, 3 and 4 were committed.
    QCOMPARE(dollars, (QList<qint64>{1, 3, 4}));
    // A name that carries more SQL is refused with DbError.
    QVERIFY_THROWS_EXCEPTION(DbError, Savepoint(db, QStringLiteral("x; DROP TABLE ledger")));
}

void tst_Database::busyDatabaseGivesClearMessage()
{
    // A second Database on the same folder plays the connection of another workstation.
    Database other(QStringLiteral("OtherWorkstation"));
    other.SetDirectory(m_fixture->folder());
    other.Open();
    other.StartTransaction();   // another workstation in the middle of a write

    Database& db = m_fixture->db;
    // Waiting at most 200 ms for the lock keeps the test fast.
    db.execute(QStringLiteral("PRAGMA busy_timeout = 200"));
    QElapsedTimer timer;
    timer.start();
    try {
        db.StartTransaction();
        QFAIL("a second writer was let in");
    } catch (const DbError& e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("The database is busy")), qPrintable(e.message()));
    }
    // A failed StartTransaction must not leave the object believing it is inside a transaction.
    QVERIFY(!db.InTransaction());
    try {
        insertAmount(Money::fromDollars(1));
        QFAIL("a write went past another workstation's transaction");
    } catch (const DbError& e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("The database is busy")), qPrintable(e.message()));
    }
    QVERIFY(timer.elapsed() < 5000);

    // Once the other connection rolls back, the lock is free and the write goes through.
    other.Rollback();
    TransactionGuard transaction(db);
    insertAmount(Money::fromDollars(1));
    transaction.Commit();
    QCOMPARE(count(QStringLiteral("1")), 1);
}

void tst_Database::openErrors_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("expected");
    QTest::newRow("missing folder") << "none" << "does not exist";
    QTest::newRow("folder without database") << "empty" << "holds no database";
    QTest::newRow("file that is no database") << "text" << "could not be opened";
}

void tst_Database::openErrors()
{
    QFETCH(QString, setup);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QString folder = dir.path();
    // "none" points at a folder that does not exist, "empty" uses the new folder as it is, and
    // "text" puts a plain text file where the database file is expected.
    if (setup == QLatin1String("none"))
        folder += QStringLiteral("/gone");
    if (setup == QLatin1String("text")) {
        QFile file(dir.filePath(QString::fromLatin1(Database::FileName)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Owners, properties and leases, kept in a spreadsheet.\n");
    }

    Database db(QStringLiteral("OpenErrors"));
    db.SetDirectory(folder);
    try {
        db.Open();
        QFAIL("opened");
    } catch (const DbError& e) {
        QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
    }
    // A failed Open leaves the object disconnected.
    QVERIFY(!db.Connected());
}

QTEST_MAIN(tst_Database)
#include "tst_database.moc"
