/*
 * Finds due task alarms and turns them into status text and alert messages. FindAlarms reads the
 * injected clock once and queries with that moment. SetNextAlert moves NextAlertTime on from the
 * same clock, and FindAlarms compares against it.
 */
#include "shell/TaskAlarms.h"

#include "platform/db/Query.h"
#include "shell/DisplayText.h"
#include "shell/TaskCodes.h"

#include <stdexcept>

namespace {

constexpr const char* SelectDueAlarms = R"(
SELECT taskID, title, date_due, description, tasktype
FROM task
WHERE alarmset = 1
AND alarmtime <= ?
AND status <> 'Completed'
AND status <> 'Cancelled'
ORDER BY taskID
)";

// A type other than property or tenant, including an unknown one, gets picture 4.
int alertPicture(const QString& type)
{
    if (type == TaskCodes::Property)
        return 2;
    if (type == TaskCodes::Tenant)
        return 3;
    return 4;
}

} // namespace

TaskAlarms::TaskAlarms(std::function<QDateTime()> clock) : m_clock(std::move(clock)) {}

QList<TaskAlarms::Alarm> TaskAlarms::dueAlarms(QSqlDatabase& db, const QDateTime& now)
{
    Query q(db, QString::fromLatin1(SelectDueAlarms));
    q.bind(now);
    q.exec();
    QList<Alarm> alarms;
    while (q.next())
        alarms << Alarm{q.integer(0), q.text(1), q.dateTime(2), q.text(3), q.text(4)};
    return alarms;
}

QString TaskAlarms::statusText(int count)
{
    // A count of zero or less shows the grey no-alarms text.
    if (count < 1)
        return QStringLiteral("<IMG SRC=\"idx:0\"> <FONT color=\"#808080\"><b>no alarms</b></FONT>");
    return QStringLiteral("<IMG SRC=\"idx:0\"> <FONT color=\"#FF0000\"><b> <BLINK>") + QString::number(count)
        + QStringLiteral(" Alarm Reminders!</BLINK></b></FONT>");
}

QList<TaskAlarms::AlertMessage> TaskAlarms::messages(const QList<Alarm>& alarms)
{
    // Each message goes in first, so the last alarm found ends up on top.
    QList<AlertMessage> list;
    for (const Alarm& a : alarms) {
        const QString text = QStringLiteral("<b>") + a.title.toHtmlEscaped() + QStringLiteral("</b><br><br><b>Date Due: </b>")
            + DisplayText::dateTime(a.date_due) + QStringLiteral("<br><br>") + a.description.toHtmlEscaped();
        list.prepend(AlertMessage{text, alertPicture(a.tasktype)});
    }
    return list;
}

TaskAlarms::Result TaskAlarms::FindAlarms(QSqlDatabase& db) const
{
    const QDateTime now = m_clock();
    const QList<Alarm> alarms = dueAlarms(db, now);
    Result result;
    result.count = int(alarms.size());
    result.statusText = statusText(result.count);
    // The alert shows when an alarm is due and either no next time is set or it lies strictly
    // before now.
    result.showAlert = result.count > 0 && (!NextAlertTime.isValid() || NextAlertTime < now);
    if (result.showAlert)
        result.messages = messages(alarms);
    return result;
}

void TaskAlarms::SetNextAlert(const QString& repeatMinutes)
{
    bool ok = false;
    const int minutes = repeatMinutes.trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument(QStringLiteral("'%1' is not a valid integer value").arg(repeatMinutes).toStdString());
    // For example, a repeat of '15' at 09:00 gives 09:15. A negative number puts the time in the
    // past, so the next search shows the alert again.
    NextAlertTime = m_clock().addSecs(qint64(minutes) * 60);
}
