/*
 * Checks how TDM records workstation sign-ins in the "user" table and reads the end-of-month and
 * first-time flags from the options row. init gives each test a new TestProgramFolder and connects
 * the data module to its data folder. Each test calls the data module through DM and reads or
 * changes the same tables through the folder's scalar and exec. The order in init matters:
 * DatabasePath is set before ConnectDatabase.
 */
#include "tests/support/TestProgramFolder.h"

#include "platform/db/DbError.h"

#include <QDateTime>
#include <QTest>

// The workstation rows and the options flags, each on a real database folder.
class tst_DataModuleSessions : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstSignInAddsOneRow();
    void signInAndOutKeepOneRow();
    void otherWorkstationsSignedIn_data();
    void otherWorkstationsSignedIn();
    void endOfMonthFlagIsTakenOnce();
    void endOfMonthFlagIsSeenByOtherConnections();
    void firstTimeFollowsOptionsRow();
    void missingOptionsRowRaises();

private:
    std::unique_ptr<TestProgramFolder> folder;
};

void tst_DataModuleSessions::init()
{
    folder = std::make_unique<TestProgramFolder>();
    folder->dm().DatabasePath = folder->dataFolder();
    // ConnectDatabase is called only after DatabasePath names the test folder, so the data module
    // works on that folder's database.
    folder->dm().ConnectDatabase();
}

void tst_DataModuleSessions::cleanup()
{
    folder.reset();
}

void tst_DataModuleSessions::firstSignInAddsOneRow()
{
    // The start time is taken one second early because lastlogin is stored to whole seconds. A
    // stamp cut to the second could otherwise fall just before a start time that carries
    // milliseconds.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    DM->LogSession(true, QStringLiteral("desk-1"));
    QCOMPARE(folder->scalar(QStringLiteral("SELECT COUNT(*) FROM \"user\"")).toInt(), 1);
    // The table name is quoted because user is a reserved word in SQL.
    QCOMPARE(folder->scalar(QStringLiteral("SELECT loggedin FROM \"user\" WHERE machineID = 'desk-1'")).toInt(), 1);
    const QDateTime stamp = QDateTime::fromString(
        folder->scalar(QStringLiteral("SELECT lastlogin FROM \"user\" WHERE machineID = 'desk-1'")).toString(),
        QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QVERIFY(stamp >= before && stamp <= QDateTime::currentDateTime());
}

void tst_DataModuleSessions::signInAndOutKeepOneRow()
{
    // Starting from an existing row for the same machine shows that signing in updates that row
    // instead of adding a second one.
    folder->exec(QStringLiteral("INSERT INTO \"user\" (machineID, lastlogin, loggedin) VALUES ('desk-1', '2020-01-01 09:00:00', 0)"));
    DM->LogSession(true, QStringLiteral("desk-1"));
    DM->LogSession(false, QStringLiteral("desk-1"));
    DM->LogSession(true, QStringLiteral("desk-1"));
    QCOMPARE(folder->scalar(QStringLiteral("SELECT COUNT(*) FROM \"user\"")).toInt(), 1);
    QCOMPARE(folder->scalar(QStringLiteral("SELECT loggedin FROM \"user\"")).toInt(), 1);
    // Stamps in "yyyy-MM-dd HH:mm:ss" sort as text in time order, so a plain string comparison
    // shows the stamp moved forward.
    QVERIFY(folder->scalar(QStringLiteral("SELECT lastlogin FROM \"user\"")).toString() > QStringLiteral("2020-01-01 09:00:00"));
    DM->LogSession(false, QStringLiteral("desk-1"));
    QCOMPARE(folder->scalar(QStringLiteral("SELECT loggedin FROM \"user\"")).toInt(), 0);
}

void tst_DataModuleSessions::otherWorkstationsSignedIn_data()
{
    QTest::addColumn<QStringList>("signedIn");
    QTest::addColumn<QStringList>("signedOut");
    QTest::addColumn<int>("others");
    // The workstation that asks is never counted, so being the only one signed in gives 0.
    QTest::newRow("alone") << QStringList{"me"} << QStringList{} << 0;
    QTest::newRow("own row signed out") << QStringList{} << QStringList{"me"} << 0;
    // Three are signed in, but "me" is left out and desk-4 is signed out, which gives 2.
    QTest::newRow("two others") << QStringList{"me", "desk-2", "desk-3"} << QStringList{"desk-4"} << 2;
    // A name that is SQL in disguise is just a name.
    QTest::newRow("quote in a name") << QStringList{"o'brien-pc"} << QStringList{"me' OR '1'='1"} << 1;
}

void tst_DataModuleSessions::otherWorkstationsSignedIn()
{
    QFETCH(QStringList, signedIn);
    QFETCH(QStringList, signedOut);
    QFETCH(int, others);
    for (const QString& id : signedIn)
        DM->LogSession(true, id);
    for (const QString& id : signedOut)
        DM->LogSession(false, id);
    // NumberOfSessions counts signed-in rows whose machine is not the one passed in.
    QCOMPARE(DM->NumberOfSessions(QStringLiteral("me")), others);
}

void tst_DataModuleSessions::endOfMonthFlagIsTakenOnce()
{
    QVERIFY(!DM->GetEOMFlag());
    // SetEOMFlag returns true only when it changes the stored value; setting the value the flag
    // already has returns false.
    QVERIFY(DM->SetEOMFlag(true));
    QVERIFY(DM->GetEOMFlag());
    // A second workstation trying to start its month end now finds the flag taken.
    QVERIFY(!DM->SetEOMFlag(true));
    // Clearing a set flag reports true, and clearing it again reports false on the next line.
    QVERIFY(DM->SetEOMFlag(false));
    QVERIFY(!DM->GetEOMFlag());
    QVERIFY(!DM->SetEOMFlag(false));
}

void tst_DataModuleSessions::endOfMonthFlagIsSeenByOtherConnections()
{
    DM->SetEOMFlag(true);
    QCOMPARE(folder->scalar(QStringLiteral("SELECT isendof FROM options")).toInt(), 1);
    // A change made outside the data module is seen on the next call, so GetEOMFlag reads the row
    // each time.
    folder->exec(QStringLiteral("UPDATE options SET isendof = 0"));
    QVERIFY(!DM->GetEOMFlag());
}

void tst_DataModuleSessions::firstTimeFollowsOptionsRow()
{
    QVERIFY(DM->IsFirstTime());   // a new database asks for first-time setup
    folder->exec(QStringLiteral("UPDATE options SET firsttime = 0"));
    QVERIFY(!DM->IsFirstTime());
}

void tst_DataModuleSessions::missingOptionsRowRaises()
{
    // Without an options row, both flag readers raise DbError instead of returning a default.
    folder->exec(QStringLiteral("DELETE FROM options"));
    QVERIFY_THROWS_EXCEPTION(DbError, DM->GetEOMFlag());
    QVERIFY_THROWS_EXCEPTION(DbError, DM->IsFirstTime());
}

QTEST_MAIN(tst_DataModuleSessions)
#include "tst_datamodulesessions.moc"
