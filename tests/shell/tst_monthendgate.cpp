/*
 * Checks MonthEndGate::run on a real database that is rebuilt for each test. Given this
 * workstation's id, the clock time and a wizard callback, run returns an outcome and a message.
 * Other signed-in users and a set month-end flag are both reported, in that order, before any
 * backup is made, and a backup that cannot be written also refuses. Otherwise run writes a backup
 * archive, sets the flag, opens a transaction and calls the wizard. It commits on true, rolls back
 * on false, reports a thrown DbError as Failed, and clears the flag after each of these outcomes.
 */
#include "tests/support/ConnectedDataModule.h"

#include "platform/db/DbError.h"
#include "shell/MonthEndGate.h"

#include <QDir>
#include <QFile>
#include <QTest>

// The month-end gate's decisions, each on a real database: who may start, what the wizard's
// answer does to its writes, and that the flag is always given back.
class tst_MonthEndGate : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void refusals_data();
    void refusals();
    void failedBackupIsRefused();
    void wizardDecidesCommitOrRollback_data();
    void wizardDecidesCommitOrRollback();

private:
    static const QDateTime Now;
    QString archivePath() const;
    // Counts the rows written by the wizard callback, which uses machineID 'written'.
    int users() { return dm->scalar(QStringLiteral("SELECT COUNT(*) FROM \"user\" WHERE machineID = 'written'")).toInt(); }
    // True when the options row's isendof is 1.
    bool flag() { return dm->scalar(QStringLiteral("SELECT isendof FROM options")).toInt() == 1; }

    std::unique_ptr<ConnectedDataModule> dm;
};

const QDateTime tst_MonthEndGate::Now(QDate(2024, 5, 31), QTime(17, 45, 2));

// A fresh connected data module for each test function and each data row, so no user row, flag or
// archive carries over.
void tst_MonthEndGate::init()
{
    dm = std::make_unique<ConnectedDataModule>();
}

void tst_MonthEndGate::cleanup()
{
    dm.reset();
}

QString tst_MonthEndGate::archivePath() const
{
    // The archive name carries Now as day, month, two-digit year, then hour, minute and second.
    return dm->folder() + QStringLiteral("/EOM/EOMBackup_310524_174502.bkp");
}

void tst_MonthEndGate::refusals_data()
{
    QTest::addColumn<int>("others");
    QTest::addColumn<bool>("flagSet");
    QTest::addColumn<QString>("message");
    QTest::newRow("one other workstation")
        << 1 << false
        << "The End Of Month cannot be run because:\n\n - There are 1 other user(s) currently using Quorvalen";
    QTest::newRow("flag set") << 0 << true << "The End Of Month cannot be run because:\n\n - The End of Month flag is set to true";
    QTest::newRow("both, in order")
        << 2 << true
        << "The End Of Month cannot be run because:\n\n - There are 2 other user(s) currently using Quorvalen"
           "\n - The End of Month flag is set to true";
}

void tst_MonthEndGate::refusals()
{
    QFETCH(int, others);
    QFETCH(bool, flagSet);
    QFETCH(QString, message);
    dm->exec(QStringLiteral("INSERT INTO \"user\" (machineID, lastlogin, loggedin) VALUES ('me', '2024-05-31 09:00:00', 1)"));
    for (int i = 0; i < others; ++i)
        dm->exec(QStringLiteral("INSERT INTO \"user\" (machineID, lastlogin, loggedin) VALUES ('desk-%1', '2024-05-31 09:00:00', 1)").arg(i));
    if (flagSet)
        dm->exec(QStringLiteral("UPDATE options SET isendof = 1"));

    bool shown = false;
    // The callback records whether the wizard would have been shown.
    const MonthEndGate::Result result = MonthEndGate(dm->dm).run(QStringLiteral("me"), Now, [&] { return shown = true; });
    QCOMPARE(result.outcome, MonthEndGate::Outcome::Refused);
    QCOMPARE(result.message, message);
    QVERIFY(!shown);
    QVERIFY(!QFile::exists(archivePath()));   // refused before the backup
    QCOMPARE(flag(), flagSet);                  // someone else's flag is left alone
}

void tst_MonthEndGate::failedBackupIsRefused()
{
    // A file where the archive folder belongs keeps the backup from being written.
    QFile blocker(dm->folder() + QStringLiteral("/EOM"));
    // A plain file named EOM sits where the archive folder must be created, so the backup cannot
    // be written.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    bool shown = false;
    const MonthEndGate::Result result = MonthEndGate(dm->dm).run(QStringLiteral("me"), Now, [&] { return shown = true; });
    QCOMPARE(result.outcome, MonthEndGate::Outcome::Refused);
    QCOMPARE(result.message,
             QStringLiteral("The End Of Month cannot be run because:\n\n - The Backup that runs before 'End Of Month' has failed!"));
    QVERIFY(!shown);
    // The flag was never set, because the refusal came before it.
    QVERIFY(!flag());
}

void tst_MonthEndGate::wizardDecidesCommitOrRollback_data()
{
    QTest::addColumn<int>("answer");   // 0 cancelled, 1 saved, 2 raises
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("rowsKept");
    QTest::addColumn<QString>("message");
    QTest::newRow("saved") << 1 << int(MonthEndGate::Outcome::Saved) << 1 << QString();
    QTest::newRow("cancelled") << 0 << int(MonthEndGate::Outcome::Cancelled) << 0 << QString();
    QTest::newRow("raises") << 2 << int(MonthEndGate::Outcome::Failed) << 0 << QStringLiteral("disk gone");
}

void tst_MonthEndGate::wizardDecidesCommitOrRollback()
{
    QFETCH(int, answer);
    QFETCH(int, outcome);
    QFETCH(int, rowsKept);
    QFETCH(QString, message);
    bool flagWhileShown = false;
    bool inTransaction = false;
    // The callback runs with the flag set and a transaction open; it writes one user row, then
    // answers or throws.
    const MonthEndGate::Result result = MonthEndGate(dm->dm).run(QStringLiteral("me"), Now, [&] {
        flagWhileShown = flag();
        inTransaction = dm->db().InTransaction();
        dm->exec(QStringLiteral("INSERT INTO \"user\" (machineID, lastlogin, loggedin) VALUES ('written', '2024-05-31 09:00:00', 0)"));
        // A DbError thrown here becomes the Failed outcome, with its text as the message.
        if (answer == 2)
            throw DbError(QStringLiteral("disk gone"));
        return answer == 1;
    });
    QCOMPARE(int(result.outcome), outcome);
    QCOMPARE(result.message, message);
    QVERIFY(flagWhileShown);
    QVERIFY(inTransaction);
    QVERIFY(!dm->db().InTransaction());
    // The written row survives only the saved answer; cancel and a throw both roll it back.
    QCOMPARE(users(), rowsKept);
    QVERIFY(!flag());                         // cleared whatever happened, never rolled back to true
    QVERIFY(QFile::exists(archivePath()));    // the safety archive stays
}

QTEST_MAIN(tst_MonthEndGate)
#include "tst_monthendgate.moc"
