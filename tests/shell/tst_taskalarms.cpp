/*
 * Checks TaskAlarms, which finds tasks whose alarms are due and builds a status text and alert
 * messages for them. The clock is passed in as a function, so tests fix it at Noon or move a
 * captured time to step through the repeat interval. dueAlarms returns the raw rows. FindAlarms
 * adds a count, the status text, whether to show the alert, and the messages. SetNextAlert holds
 * the alert back for a number of whole minutes.
 */
#include "shell/TaskAlarms.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"

#include <QTest>

#include <stdexcept>

class tst_TaskAlarms : public QObject {
    Q_OBJECT
private slots:
    void countsDueAlarmsOfOpenTasksOnly();
    void statusText();
    void alertListsTheLastFoundFirst();
    void repeatIntervalHoldsTheAlertBack();
    void repeatIntervalMustBeWholeMinutes();
};

namespace {

// The fixed reference time: every alarm in these tests is placed relative to it.
const QDateTime Noon(QDate(2024, 8, 15), QTime(12, 0));

// Inserts a task whose alarm goes off at when and which falls due one day later. The description
// is the title plus ' details', which appears in the alert text.
qint64 alarm(Database& db, const QString& type, const QString& title, const QDateTime& when,
             const QString& status = QStringLiteral("Not started"), bool set = true)
{
    return Fixture::insertTask(db, {.tasktype = type, .title = title, .description = title + " details",
                                    .date_due = when.addDays(1), .status = status, .alarmset = set, .alarmtime = when});
}

} // namespace

void tst_TaskAlarms::countsDueAlarmsOfOpenTasksOnly()
{
    TestDatabase data;
    // An alarm is due at or before now, with the alarm set, for tasks neither completed nor
    // cancelled. Here the minute-early and exact ones count; the one a second late and the three
    // closed or unset ones do not.
    const qint64 due = alarm(data.db, "G", "Due", Noon.addSecs(-60));
    const qint64 exactly = alarm(data.db, "P", "Exactly now", Noon, "In progress");
    alarm(data.db, "G", "A second late", Noon.addSecs(1));
    alarm(data.db, "G", "Completed", Noon.addDays(-1), "Completed");
    alarm(data.db, "G", "Cancelled", Noon.addDays(-1), "Cancelled");
    alarm(data.db, "G", "Not set", Noon.addDays(-1), "Not started", false);

    const QList<TaskAlarms::Alarm> alarms = TaskAlarms::dueAlarms(data.connection(), Noon);
    QCOMPARE(alarms.size(), 2);
    QCOMPARE(alarms[0].taskID, due);
    QCOMPARE(alarms[1].taskID, exactly);
    QCOMPARE(alarms[1].tasktype, QStringLiteral("P"));
    QCOMPARE(alarms[1].date_due, Noon.addDays(1));

    const TaskAlarms search([] { return Noon; });
    const TaskAlarms::Result result = search.FindAlarms(data.connection());
    QCOMPARE(result.count, 2);
    QVERIFY(result.showAlert);
}

void tst_TaskAlarms::statusText()
{
    // A count of 0 gives the grey 'no alarms' text; a count of 3 gives the red blinking text with
    // the count.
    QCOMPARE(TaskAlarms::statusText(0), QStringLiteral("<IMG SRC=\"idx:0\"> <FONT color=\"#808080\"><b>no alarms</b></FONT>"));
    QCOMPARE(TaskAlarms::statusText(3),
             QStringLiteral("<IMG SRC=\"idx:0\"> <FONT color=\"#FF0000\"><b> <BLINK>3 Alarm Reminders!</BLINK></b></FONT>"));

    TestDatabase data;
    const TaskAlarms search([] { return Noon; });
    const TaskAlarms::Result none = search.FindAlarms(data.connection());
    QCOMPARE(none.count, 0);
    QCOMPARE(none.statusText, TaskAlarms::statusText(0));
    // With nothing due there is no alert and no message, and the status text is the zero form.
    QVERIFY(!none.showAlert);
    QVERIFY(none.messages.isEmpty());
}

void tst_TaskAlarms::alertListsTheLastFoundFirst()
{
    TestDatabase data;
    alarm(data.db, "P", "Roof", Noon.addSecs(-3));
    alarm(data.db, "T", "Entry <notice>", Noon.addSecs(-2));
    alarm(data.db, "G", "Call", Noon.addSecs(-1));

    const TaskAlarms search([] { return Noon; });
    const TaskAlarms::Result result = search.FindAlarms(data.connection());
    QCOMPARE(result.statusText, TaskAlarms::statusText(3));
    QCOMPARE(result.messages.size(), 3);
    // The last alarm found comes first. The due date is shown day first in 12-hour form. The task
    // type picks the picture number: G gives 4, T 3 and P 2 in this run.
    QCOMPARE(result.messages[0],
             (TaskAlarms::AlertMessage{QStringLiteral("<b>Call</b><br><br><b>Date Due: </b>16/08/2024 11:59:59 AM<br><br>Call details"), 4}));
    QCOMPARE(result.messages[1].picture, 3);
    // Titles are HTML-escaped inside the message.
    QVERIFY(result.messages[1].text.startsWith(QStringLiteral("<b>Entry &lt;notice&gt;</b>")));
    QCOMPARE(result.messages[2].picture, 2);
}

void tst_TaskAlarms::repeatIntervalHoldsTheAlertBack()
{
    TestDatabase data;
    alarm(data.db, "G", "Due", Noon.addSecs(-60));
    QDateTime now = Noon;
    TaskAlarms alarms([&now] { return now; });

    // Until SetNextAlert is called, every search with an alarm due shows the alert.
    QVERIFY(alarms.FindAlarms(data.connection()).showAlert);
    // Left alone, the alert is shown again at every search.
    now = Noon.addSecs(30);
    QVERIFY(alarms.FindAlarms(data.connection()).showAlert);

    alarms.SetNextAlert(QStringLiteral("60"));   // the user pressed "next"
    // Sixty minutes are counted from the current time, 30 s after Noon, so the next alert falls
    // 3630 s after Noon.
    QCOMPARE(alarms.NextAlertTime, Noon.addSecs(30 + 3600));
    now = Noon.addSecs(30 + 3599);
    const TaskAlarms::Result held = alarms.FindAlarms(data.connection());
    QVERIFY(!held.showAlert);
    // While held back, the alert and its messages are suppressed but the count still reflects the
    // due alarm.
    QCOMPARE(held.count, 1);   // the status text keeps counting
    QVERIFY(held.messages.isEmpty());
    now = Noon.addSecs(30 + 3600);
    // At exactly the next alert time the alert is still held; only a later time shows it again.
    QVERIFY(!alarms.FindAlarms(data.connection()).showAlert);
    now = Noon.addSecs(30 + 3601);
    QVERIFY(alarms.FindAlarms(data.connection()).showAlert);
}

void tst_TaskAlarms::repeatIntervalMustBeWholeMinutes()
{
    TaskAlarms alarms([] { return Noon; });
    alarms.SetNextAlert(QStringLiteral("5"));
    // A fractional interval throws invalid_argument and leaves the time set by the earlier call,
    // 300 s after Noon.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, alarms.SetNextAlert(QStringLiteral("2.5")));
    QCOMPARE(alarms.NextAlertTime, Noon.addSecs(300));
}

QTEST_MAIN(tst_TaskAlarms)
#include "tst_taskalarms.moc"
