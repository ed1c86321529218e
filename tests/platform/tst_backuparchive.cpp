/*
 * Tests for backing up tables into archive files and restoring them. Each test starts from a new
 * TestDatabase holding three tables: an autoincrement account table with edge values of every
 * storage type, a journal table, and a tag table without rowids. Each test also gets an emptied
 * output folder. Tests call Backup to write an archive, change the data, then call Restore or
 * BackupInfo and compare tableRows snapshots taken before and after. Damaged archives are built by
 * hand from a good backup with ZipReader and ZipWriter, reusing its manifest.json and
 * tables/account.jsonl entries.
 */
#include "platform/archive/BackupArchive.h"
#include "platform/archive/ZipReader.h"
#include "platform/archive/ZipWriter.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "support/TableRows.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Backup archives: what goes in comes back exactly, only the chosen tables are replaced,
// and every failure leaves the database and the archive folder as they were.
class tst_BackupArchive : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void roundTripRestoresExactValues();
    void infoReadsDescriptionDateAndTables();
    void logHasOneLinePerTable();
    void restoreChecksEverythingFirst_data();
    void restoreChecksEverythingFirst();
    void restoredKeysAreNeverHandedOutAgain();
    void failedBackupLeavesNoArchive_data();
    void failedBackupLeavesNoArchive();
    void damagedArchivesAreRefused_data();
    void damagedArchivesAreRefused();

private:
    void createTables(TestDatabase& fixture);
    void fill();
    // Archives go into the temporary folder; without an argument every test writes the same
    // backup.bkp, which init removes again.
    QString archive(const QString& name = QStringLiteral("backup.bkp")) const { return m_out.filePath(name); }

    std::unique_ptr<TestDatabase> m_fixture;
    QTemporaryDir m_out;
};

void tst_BackupArchive::init()
{
    m_fixture = std::make_unique<TestDatabase>();
    createTables(*m_fixture);
    fill();
    // Wiping and recreating the folder keeps archives from an earlier test out of the folder
    // listings that failedBackupLeavesNoArchive compares.
    QDir(m_out.path()).removeRecursively();
    QDir().mkpath(m_out.path());
}

void tst_BackupArchive::cleanup()
{
    // Dropping the fixture closes its database before the next init builds a new one.
    m_fixture.reset();
}

void tst_BackupArchive::createTables(TestDatabase& fixture)
{
    fixture.exec(QStringLiteral(R"(
CREATE TABLE account (
  accountID INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT,
  balance INTEGER,
  rate REAL,
  picture BLOB,
  note TEXT
) STRICT
)"));
    fixture.exec(QStringLiteral("CREATE TABLE journal (journalID INTEGER PRIMARY KEY AUTOINCREMENT, detail TEXT) STRICT"));
    fixture.exec(QStringLiteral("CREATE TABLE tag (code TEXT PRIMARY KEY, label TEXT) STRICT, WITHOUT ROWID"));
}

void tst_BackupArchive::fill()
{
    TestDatabase& f = *m_fixture;
    // The first row mixes quotes, a line break and non-ASCII text, the largest 64-bit integer and
    // an empty but non-NULL note.
    f.exec(QStringLiteral(R"(INSERT INTO account (name, balance, rate, picture, note) VALUES ('O''Brien "Jim"' || char(10) || 'Ünïcødé ☂', 9223372036854775807, 0.1, X'00FF0A0D', ''))"));
    // The second row holds the smallest 64-bit integer, a double near the top of its range, an
    // empty blob and NULLs.
    f.exec(QStringLiteral(R"(INSERT INTO account (name, balance, rate, picture, note) VALUES (NULL, -9223372036854775808, 1e300, X'', NULL))"));
    // Text with leading zeros and text that looks like JSON must come back as text, not as a
    // number or an object.
    f.exec(QStringLiteral(R"(INSERT INTO account (name, balance, rate, picture, note) VALUES ('007', 0, 2.5e-300, NULL, '{"real":"1"}'))"));
    Query money(f.connection(), QStringLiteral("INSERT INTO account (name, balance, rate) VALUES (?, ?, ?)"));
    // The fourth row goes in through bound parameters, so its balance is stored the way the Money
    // binding writes it; it gets key 4.
    money.bind("Rent").bind(*Money::parse(u"90.9090")).bind(QVariant(3.141592653589793)).exec();
    f.exec(QStringLiteral("INSERT INTO journal (detail) VALUES ('first')"));
    // tag has a text key and no rowid, and its rows are inserted out of key order.
    f.exec(QStringLiteral("INSERT INTO tag (code, label) VALUES ('B', 'second'), ('A', NULL)"));
}

void tst_BackupArchive::roundTripRestoresExactValues()
{
    Database& db = m_fixture->db;
    const QList<QVariantList> accounts = tableRows(db, QStringLiteral("account"));
    const QList<QVariantList> tags = tableRows(db, QStringLiteral("tag"));
    // Checked before the backup, so a wrong fixture cannot make the later equality pass trivially.
    QCOMPARE(accounts.size(), 4);
    QCOMPARE(accounts[0][8].toString(), QStringLiteral("blob"));
    QCOMPARE(accounts[1][8].toString(), QStringLiteral("blob"));   // the empty picture is a blob, not NULL

    // All three tables go into the archive at compression level 6, but only two are restored
    // below.
    db.Backup({QStringLiteral("account"), QStringLiteral("tag"), QStringLiteral("journal")}, archive(), QStringLiteral("Daily Backup"), 6);

    // Edited values, a deleted row, a new row and an emptied table: the restore must undo each of
    // these for the chosen tables.
    m_fixture->exec(QStringLiteral("UPDATE account SET name = 'changed', balance = 1, picture = NULL"));
    m_fixture->exec(QStringLiteral("DELETE FROM account WHERE accountID = 2"));
    m_fixture->exec(QStringLiteral("INSERT INTO account (name) VALUES ('added after the backup')"));
    m_fixture->exec(QStringLiteral("DELETE FROM tag"));
    m_fixture->exec(QStringLiteral("INSERT INTO journal (detail) VALUES ('kept')"));
    // journal is snapshotted after its change, because the restore must leave that change in
    // place.
    const QList<QVariantList> journal = tableRows(db, QStringLiteral("journal"));

    db.Restore(archive(), {QStringLiteral("account"), QStringLiteral("tag")});

    QCOMPARE(tableRows(db, QStringLiteral("account")), accounts);
    QCOMPARE(tableRows(db, QStringLiteral("tag")), tags);
    QCOMPARE(tableRows(db, QStringLiteral("journal")), journal);   // in the archive, but not chosen
    // Restore must end its own transaction once it is done.
    QVERIFY(!db.InTransaction());
}

void tst_BackupArchive::infoReadsDescriptionDateAndTables()
{
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    m_fixture->db.Backup({QStringLiteral("tag"), QStringLiteral("account")}, archive(), QStringLiteral("End Of Month Backup"), 6);
    const QDateTime after = QDateTime::currentDateTime();

    const BackupArchive::Info info = m_fixture->db.BackupInfo(archive());
    QCOMPARE(info.description, QStringLiteral("End Of Month Backup"));
    QVERIFY2(info.created >= before && info.created <= after, qPrintable(info.created.toString(Qt::ISODate)));
    // Tables are listed in the order given to Backup, not sorted.
    QCOMPARE(info.tables, (QStringList{QStringLiteral("tag"), QStringLiteral("account")}));
}

void tst_BackupArchive::logHasOneLinePerTable()
{
    QStringList lines;
    // BackupLog is a callback the database calls once per log line; the lambda collects the lines.
    m_fixture->db.BackupLog = [&](const QString& line) { lines << line; };
    m_fixture->db.Backup({QStringLiteral("account"), QStringLiteral("journal")}, archive(), QString(), 6);

    // Two tables give four lines: one start line, one line per table and one completion line.
    QCOMPARE(lines.size(), 4);
    QVERIFY2(lines[0].contains(QStringLiteral("started")), qPrintable(lines[0]));
    QCOMPARE(lines[1], QStringLiteral("Backed up table account (4 rows)"));
    // A count of one takes the singular "row".
    QCOMPARE(lines[2], QStringLiteral("Backed up table journal (1 row)"));
    QVERIFY2(lines[3].contains(QStringLiteral("completed")), qPrintable(lines[3]));

    lines.clear();
    // A backup naming an unknown table fails before its start line is logged, so the log holds
    // only the failure line.
    QVERIFY_THROWS_EXCEPTION(DbError, m_fixture->db.Backup({QStringLiteral("nosuch")}, archive(QStringLiteral("x.bkp")), QString(), 6));
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].startsWith(QStringLiteral("Backup failed: ")), qPrintable(lines[0]));
}

void tst_BackupArchive::restoreChecksEverythingFirst_data()
{
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QString>("expected");
    // In each row the valid account table comes first, so a restore that replaced tables one by
    // one would already have changed it before reaching the bad name.
    QTest::newRow("table not in the archive") << QStringList{"account", "journal"} << "holds no table journal";
    QTest::newRow("table not in the database") << QStringList{"account", "nosuch"} << "has no table nosuch";
    // A table in the memory schema exists on the connection but counts as absent for Restore.
    QTest::newRow("in-memory table") << QStringList{"account", "memory.work"} << "has no table memory.work";
}

void tst_BackupArchive::restoreChecksEverythingFirst()
{
    QFETCH(QStringList, tables);
    QFETCH(QString, expected);
    Database& db = m_fixture->db;
    // Created in every row, so the in-memory case names a table that really exists.
    db.execute(QStringLiteral("CREATE TABLE memory.work (x)"));
    db.Backup({QStringLiteral("account"), QStringLiteral("tag")}, archive(), QString(), 6);
    // This change after the backup makes any partial restore show up in the comparison below.
    m_fixture->exec(QStringLiteral("UPDATE account SET name = 'changed'"));
    const QList<QVariantList> accounts = tableRows(db, QStringLiteral("account"));

    try {
        db.Restore(archive(), tables);
        QFAIL("restored");
    } catch (const DbError& e) {
        QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
    }
    QCOMPARE(tableRows(db, QStringLiteral("account")), accounts);
    QVERIFY(!db.InTransaction());
}

void tst_BackupArchive::restoredKeysAreNeverHandedOutAgain()
{
    Database& db = m_fixture->db;
    m_fixture->exec(QStringLiteral("DELETE FROM account WHERE accountID = 4"));   // key 4 was handed out
    db.Backup({QStringLiteral("account")}, archive(), QString(), 6);
    // This insert gets key 5, so the live counter is now ahead of the one saved in the archive,
    // which is 4.
    m_fixture->exec(QStringLiteral("INSERT INTO account (name) VALUES ('five')"));

    db.Restore(archive(), {QStringLiteral("account")});
    Query again(db.connection(), QStringLiteral("INSERT INTO account (name) VALUES (?)"));
    again.bind("after the restore").exec();
    // Restore brings back rows 1 to 3 but keeps the higher live counter, so the next key is 6 and
    // 5 is never used again.
    QCOMPARE(again.lastInsertId(), 6);

    // Into a new, empty database: the counter comes with the rows.
    TestDatabase fresh(QStringLiteral("Fresh"));
    createTables(fresh);
    fresh.db.Restore(archive(), {QStringLiteral("account")});
    QCOMPARE(tableRows(fresh.db, QStringLiteral("account")).size(), 3);
    Query next(fresh.connection(), QStringLiteral("INSERT INTO account (name) VALUES (?)"));
    next.bind("new").exec();
    // Restored rows 1 to 3 alone would give 4 as max key plus one; 5 shows the archive's saved
    // counter of 4 was taken over.
    QCOMPARE(next.lastInsertId(), 5);
}

void tst_BackupArchive::failedBackupLeavesNoArchive_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("unknown table") << "table";
    QTest::newRow("in-memory table") << "memory";
    QTest::newRow("archive name taken by a folder") << "folder";
    QTest::newRow("bad compression level") << "level";
}

void tst_BackupArchive::failedBackupLeavesNoArchive()
{
    QFETCH(QString, failure);
    Database& db = m_fixture->db;
    db.execute(QStringLiteral("CREATE TABLE memory.work (x)"));
    QStringList tables{QStringLiteral("account"), QStringLiteral("tag")};
    int level = 6;
    if (failure == QLatin1String("table"))
        tables << QStringLiteral("nosuch");
    if (failure == QLatin1String("memory"))
        tables << QStringLiteral("memory.work");
    if (failure == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(archive()));
    if (failure == QLatin1String("level"))
        level = 10;
    // Hidden entries are listed too, so a left-over temporary file would show up in the
    // comparison.
    const QStringList before = QDir(m_out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    QVERIFY_THROWS_EXCEPTION(DbError, db.Backup(tables, archive(), QString(), level));

    QCOMPARE(QDir(m_out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    QVERIFY(!db.InTransaction());
    // The database is free for the next writer.
    m_fixture->exec(QStringLiteral("INSERT INTO journal (detail) VALUES ('after')"));
}

void tst_BackupArchive::damagedArchivesAreRefused_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no zip file") << "text" << "could not be read";
    QTest::newRow("zip without a table list") << "manifest" << "is no Quorvalen backup";
    QTest::newRow("rows cut short") << "rows" << "is damaged";
    QTest::newRow("row of another shape") << "shape" << "is damaged";
}

void tst_BackupArchive::damagedArchivesAreRefused()
{
    QFETCH(QString, damage);
    QFETCH(QString, expected);
    Database& db = m_fixture->db;
    // The good archive has its own name; damaged archives are written to the default name.
    db.Backup({QStringLiteral("account")}, archive(QStringLiteral("good.bkp")), QString(), 6);
    const QString manifest = QStringLiteral("manifest.json");
    const QString accounts = QStringLiteral("tables/account.jsonl");

    if (damage == QLatin1String("text")) {
        QFile file(archive());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not an archive");
    } else {
        ZipReader good(archive(QStringLiteral("good.bkp")));
        QByteArray rowsText = good.read(accounts);
        if (damage == QLatin1String("rows"))
            rowsText.truncate(rowsText.lastIndexOf('\n', rowsText.size() - 2) + 1);
        if (damage == QLatin1String("shape"))
            rowsText.replace("[4,", "[4,5,");
        ZipWriter bad(archive());
        // Without manifest.json the file is still a valid zip, but not a backup.
        if (damage != QLatin1String("manifest"))
            bad.addBuffer(manifest, good.read(manifest), 6);
        bad.addBuffer(accounts, rowsText, 6);
        bad.commit();
    }
    m_fixture->exec(QStringLiteral("UPDATE account SET name = 'changed'"));
    const QList<QVariantList> current = tableRows(db, QStringLiteral("account"));

    try {
        // For the two archives that are unreadable at the top level, BackupInfo must already
        // refuse; the others are caught only by Restore, which must reject them without touching
        // the table.
        if (damage == QLatin1String("text") || damage == QLatin1String("manifest"))
            db.BackupInfo(archive());
        db.Restore(archive(), {QStringLiteral("account")});
        QFAIL("restored");
    } catch (const DbError& e) {
        QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
    }
    QCOMPARE(tableRows(db, QStringLiteral("account")), current);
}

QTEST_MAIN(tst_BackupArchive)
#include "tst_backuparchive.moc"
