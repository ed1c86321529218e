/*
 * Checks FirstShow::decide, which reads a connected data module and a clock time and returns a
 * plan: where start goes, whether the first-time setup shows, and whether an update check runs.
 * Each case builds a TestProgramFolder from one of its Data kinds and may change the options row
 * with SQL. It then connects the database and decides with the fixed Now. The decision rows cover
 * the no-tables, month-end and sign-in starts, and the update rows move LastCheck around the
 * fourteen-day boundary.
 */
#include "shell/FirstShow.h"
#include "tests/support/TestProgramFolder.h"

#include <QTest>

// The main window's first-show decision against real database folders.
class tst_FirstShow : public QObject {
    Q_OBJECT
private slots:
    void decision_data();
    void decision();
    void databaseThatNeverOpenedHasNoTables();
    void updateCheckAfterFourteenDays_data();
    void updateCheckAfterFourteenDays();
};

using Data = TestProgramFolder::Data;
using Start = FirstShow::Start;

namespace {

// Fixed clock passed to every decide call, so the fourteen-day arithmetic gives the same result on
// each run; its evening time matters to the stored-date row.
const QDateTime Now(QDate(2024, 5, 31), QTime(17, 45, 2));

// Points the data module at the folder's data and connects it, then sets LastCheck to Now, so no
// update check is due unless a test moves LastCheck back afterwards.
void connectDatabase(TestProgramFolder& folder)
{
    folder.dm().DatabasePath = folder.dataFolder();
    folder.dm().ConnectDatabase();
    folder.dm().LastCheck = Now;
}

} // namespace

void tst_FirstShow::decision_data()
{
    QTest::addColumn<Data>("data");
    QTest::addColumn<QString>("arrange");
    QTest::addColumn<Start>("start");
    QTest::addColumn<bool>("firstTime");
    QTest::newRow("no tables") << Data::EmptyDatabase << QString() << Start::NoTables << false;
    QTest::newRow("month end running") << Data::NewDatabase << "UPDATE options SET isendof = 1, firsttime = 0"
                                       << Start::EndOfMonthRunning << false;
    // The month end's refusal comes first, even when setup is still due.
    QTest::newRow("month end running, setup due") << Data::NewDatabase << "UPDATE options SET isendof = 1"
                                                  << Start::EndOfMonthRunning << false;
    QTest::newRow("new database") << Data::NewDatabase << QString() << Start::SignIn << true;
    QTest::newRow("normal") << Data::NewDatabase << "UPDATE options SET firsttime = 0" << Start::SignIn << false;
}

void tst_FirstShow::decision()
{
    QFETCH(Data, data);
    QFETCH(QString, arrange);
    QFETCH(Start, start);
    QFETCH(bool, firstTime);
    TestProgramFolder folder(data);
    // An empty arrange leaves the database as its Data kind built it; for NewDatabase firsttime is
    // then still set, which is why the new-database row expects the first-time setup.
    if (!arrange.isEmpty())
        folder.exec(arrange);
    connectDatabase(folder);
    const FirstShow plan = FirstShow::decide(folder.dm(), Now);
    QCOMPARE(plan.start, start);
    QCOMPARE(plan.showFirstTime, firstTime);
    // LastCheck equals Now after connectDatabase, so no decision row may ask for an update check.
    QVERIFY(!plan.checkUpdates);
}

void tst_FirstShow::databaseThatNeverOpenedHasNoTables()
{
    // Data::None gives a folder whose database was never connected; decide still returns a plan
    // and treats it like a database without tables.
    TestProgramFolder folder(Data::None);
    QCOMPARE(FirstShow::decide(folder.dm(), Now).start, Start::NoTables);
}

void tst_FirstShow::updateCheckAfterFourteenDays_data()
{
    QTest::addColumn<QDateTime>("lastCheck");
    QTest::addColumn<bool>("check");
    QTest::newRow("just checked") << Now << false;
    QTest::newRow("13 days") << Now.addDays(-13) << false;
    QTest::newRow("exactly 14 days") << Now.addDays(-14) << false;
    // Exactly fourteen days gives no check but one second more does, so a check needs strictly
    // more than fourteen days. In the stored-date row below, midnight to the evening Now is
    // fourteen days plus 17 h 45 min 2 s.
    QTest::newRow("14 days and a second") << Now.addDays(-14).addSecs(-1) << true;
    QTest::newRow("a year") << Now.addYears(-1) << true;
    // The settings keep a date: midnight 14 days back lies more than 14 days before the evening.
    QTest::newRow("stored date") << QDateTime(Now.date().addDays(-14), QTime(0, 0)) << true;
}

void tst_FirstShow::updateCheckAfterFourteenDays()
{
    QFETCH(QDateTime, lastCheck);
    QFETCH(bool, check);
    TestProgramFolder folder;
    // firsttime is cleared so that only LastCheck can decide checkUpdates.
    folder.exec(QStringLiteral("UPDATE options SET firsttime = 0"));
    connectDatabase(folder);
    folder.dm().LastCheck = lastCheck;
    QCOMPARE(FirstShow::decide(folder.dm(), Now).checkUpdates, check);
}

QTEST_MAIN(tst_FirstShow)
#include "tst_firstshow.moc"
