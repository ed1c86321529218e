#pragma once

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

// The task alarms behind the main window's status text and alert window: which alarms are due,
// what the status bar says, and when the alert window may pop up again. The alert window shows
// whenever an alarm is due and the next alert time has passed; the user's touch of the alert
// window moves that time on by the options row's repeat interval.
class TaskAlarms {
public:
    struct Alarm {
        qint64 taskID = 0;
        QString title;
        QDateTime date_due;
        QString description;
        QString tasktype;
    };
    struct AlertMessage {
        QString text;
        int picture = 0;   // of the alert picture list: 2 property, 3 tenant, 4 general
        friend bool operator==(const AlertMessage&, const AlertMessage&) = default;
    };
    struct Result {
        int count = 0;
        QString statusText;
        bool showAlert = false;
        QList<AlertMessage> messages;   // to show, the last found first; empty unless showAlert
    };

    explicit TaskAlarms(std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); });

    // Invalid until the user first touches the alert window: the next search shows it.
    QDateTime NextAlertTime;

    // The alarms set, due by now, on tasks neither completed nor cancelled, by task. Raises DbError.
    static QList<Alarm> dueAlarms(QSqlDatabase& db, const QDateTime& now);
    static QString statusText(int count);
    static QList<AlertMessage> messages(const QList<Alarm>& alarms);

    // The search at the clock's now. Raises DbError.
    Result FindAlarms(QSqlDatabase& db) const;
    // The alert window stays down for the repeat interval, given in whole minutes. Raises
    // std::invalid_argument for a text that is no whole number; the next alert time stays.
    void SetNextAlert(const QString& repeatMinutes);

private:
    std::function<QDateTime()> m_clock;
};
