/*
 * Tests for the task rules that need no window: the save check, the completion stamp, loading and
 * saving a TaskRecord, and the wizard page checks, review text and create step. Each check takes
 * the moment to judge against as an argument, so the tests pass the fixed Now and the expected
 * lines never depend on when they run. validTask gives a record the save check accepts, and each
 * data row breaks it in one or more ways. The database tests build a ConnectedDataModule of their
 * own and check that create writes the task and its links together or nothing, and leaves no
 * transaction open.
 */
#include "platform/db/DbError.h"
#include "register/TaskLinkStore.h"
#include "register/TaskRecord.h"
#include "register/TaskSaveCheck.h"
#include "register/TaskWizardPages.h"
#include "support/ConnectedDataModule.h"
#include "support/Fixture.h"

#include <QTest>

#include <memory>

namespace {

// Moment passed as the current time to every check and to newTask, so each expected message and
// stamp is fixed.
const QDateTime Now(QDate(2024, 8, 15), QTime(10, 0));

// Type P, created a day before Now and due two days after, with the alarm set one second after
// Now, so check returns no lines.
TaskRecord validTask()
{
    TaskRecord t;
    t.taskID = 1;
    t.tasktype = QStringLiteral("P");
    t.title = QStringLiteral("Fix roof");
    t.date_created = Now.addDays(-1);
    t.date_due = Now.addDays(2);
    t.status = QStringLiteral("In progress");
    t.alarmset = true;
    t.alarmtime = Now.addSecs(1);
    return t;
}

} // namespace

class tst_TaskRules : public QObject {
    Q_OBJECT
private slots:
    void saveCheck_data();
    void saveCheck();
    void completingStampsOnce();
    void recordRoundTripAndVanishedRow();
    void wizardDetails_data();
    void wizardDetails();
    void wizardDates_data();
    void wizardDates();
    void wizardReview();
    void createWritesLinksUnderTheTasksOwnKey();
    void createGeneralTaskWritesNoLinks();
    void failedCreateWritesNothing();
};

void tst_TaskRules::saveCheck_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("valid") << "" << QStringList{};
    QTest::newRow("created after due") << "created" << QStringList{"The Created Date is greater than the Due Date."};
    QTest::newRow("alarm now") << "alarm now" << QStringList{"The Alarm set must be in the future."};
    QTest::newRow("alarm fired") << "alarm past" << QStringList{"The Alarm set must be in the future."};
    QTest::newRow("fired alarm unticked") << "alarm past unticked" << QStringList{};
    QTest::newRow("title blanks") << "title" << QStringList{"Title has not been entered"};
    QTest::newRow("no type") << "type" << QStringList{"Task Type has not been selected"};
    QTest::newRow("all, in order") << "created alarm past title type"
                                   << QStringList{"The Created Date is greater than the Due Date.",
                                                  "The Alarm set must be in the future.", "Title has not been entered",
                                                  "Task Type has not been selected"};
}

void tst_TaskRules::saveCheck()
{
    QFETCH(QString, change);
    QFETCH(QStringList, lines);
    TaskRecord t = validTask();
    // Each keyword in change edits one field; a row naming several applies them all, and alarm
    // past unticked runs both the alarm past and the unticked step.
    if (change.contains("created"))
        t.date_created = t.date_due.addSecs(1);
    if (change.contains("alarm now"))
        t.alarmtime = Now;
    if (change.contains("alarm past"))
        t.alarmtime = Now.addDays(-3);
    if (change.contains("unticked"))
        t.alarmset = false;
    if (change.contains("title"))
        t.title = QStringLiteral("   ");
    if (change.contains("type"))
        t.tasktype.clear();
    // Lines come in a fixed order, dates, alarm, title, type, whatever the order of the changes.
    QCOMPARE(TaskSaveCheck::check(t, Now), lines);
}

void tst_TaskRules::completingStampsOnce()
{
    TaskRecord t = validTask();
    t.status = QStringLiteral("Completed");
    // The old status is In progress and the new one Completed, so the stamp takes the given
    // moment.
    t.stampCompletion(QStringLiteral("In progress"), Now);
    QCOMPARE(t.date_completed, Now);
    // Called again a day later with Completed as the old status, the stamp keeps the first moment.
    t.stampCompletion(QStringLiteral("Completed"), Now.addDays(1));
    QCOMPARE(t.date_completed, Now);
    TaskRecord open = validTask();
    // A status other than Completed leaves the stamp unset.
    open.stampCompletion(QStringLiteral("Not started"), Now);
    QVERIFY(!open.date_completed.isValid());
}

void tst_TaskRules::recordRoundTripAndVanishedRow()
{
    ConnectedDataModule data;
    TaskRecord t = validTask();
    t.alarmtime = Now.addMSecs(1500);   // kept to the second, as stored
    t.insert(data.dm.db());
    QVERIFY(t.taskID > 0);
    const std::optional<TaskRecord> loaded = TaskRecord::load(data.dm.db(), t.taskID);
    QVERIFY(loaded);
    // 1500 ms after Now comes back as one second after, so the fraction is dropped rather than
    // rounded.
    QCOMPARE(loaded->alarmtime, Now.addSecs(1));
    QCOMPARE(loaded->title, t.title);
    QVERIFY(!loaded->date_completed.isValid());

    TaskRecord changed = *loaded;
    changed.status = QStringLiteral("Cancelled");
    changed.update(data.dm.db());
    QCOMPARE(TaskRecord::load(data.dm.db(), t.taskID)->status, QStringLiteral("Cancelled"));

    // With the row gone, load returns an empty optional and update throws DbError instead of
    // changing nothing.
    data.exec(QStringLiteral("DELETE FROM task"));
    QVERIFY(!TaskRecord::load(data.dm.db(), t.taskID));
    QVERIFY_THROWS_EXCEPTION(DbError, changed.update(data.dm.db()));
}

void tst_TaskRules::wizardDetails_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("valid") << "Roof" << "Leaks" << "G" << QStringList{};
    // A space, a newline and an empty type each count as missing.
    QTest::newRow("all missing") << " " << "\n" << ""
                                 << QStringList{"Title is blank", "Description is blank", "Task Type not selected"};
    QTest::newRow("description") << "Roof" << "" << "T" << QStringList{"Description is blank"};
}

void tst_TaskRules::wizardDetails()
{
    QFETCH(QString, title);
    QFETCH(QString, description);
    QFETCH(QString, type);
    QFETCH(QStringList, lines);
    QCOMPARE(TaskWizardPages::checkDetails(title, description, type), lines);
}

void tst_TaskRules::wizardDates_data()
{
    QTest::addColumn<QDateTime>("due");
    QTest::addColumn<bool>("alarmSet");
    QTest::addColumn<QDateTime>("alarm");
    QTest::addColumn<QStringList>("lines");
    const QDateTime later = Now.addDays(1);
    // With the alarm unticked its time is not checked, even five days in the past.
    QTest::newRow("no alarm") << later << false << Now.addDays(-5) << QStringList{};
    // A due moment equal to Now passes, while one earlier the same day fails.
    QTest::newRow("due exactly now") << Now << false << Now << QStringList{};
    QTest::newRow("nine this morning") << QDateTime(Now.date(), QTime(9, 0)) << false << Now
                                       << QStringList{"Due date / time must be in the future!"};
    QTest::newRow("day before at due time") << later << true << Now.addSecs(60) << QStringList{};
    // Unlike the due moment, an alarm equal to Now is refused.
    QTest::newRow("alarm now") << later << true << Now << QStringList{"Alarm must be set in the future!"};
    // An alarm one second after due is refused, while one exactly at due passes.
    QTest::newRow("alarm after due") << later << true << later.addSecs(1)
                                     << QStringList{"Alarm must be set prior to Due Date/Time!"};
    QTest::newRow("alarm at due") << later << true << later << QStringList{};
    // Due a minute ago and alarm half a minute ago: the alarm is both past and after due, so all
    // three lines come out in this order.
    QTest::newRow("every line") << Now.addSecs(-60) << true << Now.addSecs(-30)
                                << QStringList{"Due date / time must be in the future!", "Alarm must be set in the future!",
                                               "Alarm must be set prior to Due Date/Time!"};
}

void tst_TaskRules::wizardDates()
{
    QFETCH(QDateTime, due);
    QFETCH(bool, alarmSet);
    QFETCH(QDateTime, alarm);
    QFETCH(QStringList, lines);
    QCOMPARE(TaskWizardPages::checkDates(due, alarmSet, alarm, Now), lines);
}

void tst_TaskRules::wizardReview()
{
    const QDateTime due(QDate(2024, 8, 20), QTime(9, 0));
    // Each section is an underlined bold heading, its value and two breaks; an unticked alarm
    // reads Not Set and dates show day, month, year and a 12-hour time.
    QCOMPARE(TaskWizardPages::review("Roof", "Leaks", due, false, due),
             QStringLiteral("<u><b>Title</b></u><br>Roof<br><br><u><b>Description</b></u><br>Leaks<br><br>"
                            "<u><b>Due</b></u><br>20/08/2024 9:00:00 AM<br><br><u><b>Alarm</b></u><br>Not Set<br><br>"));
    // With the alarm ticked the last section shows the alarm moment instead.
    QVERIFY(TaskWizardPages::review("Roof", "Leaks", due, true, due.addDays(-1))
                .endsWith(QStringLiteral("<u><b>Alarm</b></u><br>19/08/2024 9:00:00 AM<br><br>")));
}

void tst_TaskRules::createWritesLinksUnderTheTasksOwnKey()
{
    ConnectedDataModule data;
    // A removed last task leaves the next key above MAX + 1.
    Fixture::insertTask(data.db());
    const qint64 removed = Fixture::insertTask(data.db());
    data.exec(QStringLiteral("DELETE FROM task WHERE taskID = %1").arg(removed));

    const QDateTime due = Now.addDays(3);
    const TaskRecord task = TaskWizardPages::newTask("T", "Entry", "Notice", due, false, due.addDays(-1), Now);
    const QList<TaskLink> links{{5, "A1", "Ann  ", Money::fromCents(2500), false}, {6, "B2", "Bo  ", Money(), false}};
    const qint64 key = TaskWizardPages::create(data.db(), task, links);
    // If the two inserts got keys k and k+1 and k+1 is removed, MAX + 1 would be k+1 again, but
    // create must return k+2 and store the links under it.
    QCOMPARE(key, removed + 1);
    // The links come back with their amounts and unpaid flags exactly as passed.
    QCOMPARE(TaskLinkStore::load(data.db(), key), links);
    const std::optional<TaskRecord> stored = TaskRecord::load(data.dm.db(), key);
    // newTask starts the task as Not started, created at the Now passed in, with no completion
    // stamp.
    QCOMPARE(stored->status, QStringLiteral("Not started"));
    QCOMPARE(stored->date_created, Now);
    QVERIFY(!stored->date_completed.isValid());
    QVERIFY(!stored->alarmset);
    // The alarm is unticked, yet its proposed time, a day before due, is still stored.
    QCOMPARE(stored->alarmtime, due.addDays(-1));
    // A successful create leaves no transaction open.
    QVERIFY(!data.db().InTransaction());
}

void tst_TaskRules::createGeneralTaskWritesNoLinks()
{
    ConnectedDataModule data;
    const TaskRecord task = TaskWizardPages::newTask("G", "Call", "Ring", Now, true, Now, Now);
    // A link passed with a general task is ignored: one task row is written and no link row.
    TaskWizardPages::create(data.db(), task, {{5, "A1", "Ann", Money(), false}});
    QCOMPARE(data.scalar("SELECT COUNT(*) FROM task").toInt(), 1);
    QCOMPARE(data.scalar("SELECT COUNT(*) FROM tasklink").toInt(), 0);
}

void tst_TaskRules::failedCreateWritesNothing()
{
    ConnectedDataModule data;
    // The trigger aborts every link insert, so create fails on the first link after the task row
    // is in.
    data.exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON tasklink BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const TaskRecord task = TaskWizardPages::newTask("P", "Roof", "Leaks", Now, false, Now, Now);
    QVERIFY_THROWS_EXCEPTION(DbError, TaskWizardPages::create(data.db(), task, {{5, "A1", "Ann", Money(), false}}));
    // The task row is undone too, and the transaction is closed after the failure.
    QCOMPARE(data.scalar("SELECT COUNT(*) FROM task").toInt(), 0);
    QVERIFY(!data.db().InTransaction());
}

QTEST_MAIN(tst_TaskRules)
#include "tst_taskrules.moc"
