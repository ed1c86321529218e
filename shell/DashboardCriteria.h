#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// What a dashboard shows: the typed search, the chosen filter item, the date range and the
// moment the rows are chosen at.
struct DashboardCriteria {
    QString search;             // as typed; counts only when it is not blank
    int filter = 0;             // the filter list's item index, 0 "ALL"
    bool useDateRange = false;  // the range counts only when ticked and From is not after To
    QDate from;
    QDate to;
    QDateTime now;

    bool searching() const { return !search.trimmed().isEmpty(); }
    // The search as the queries match it: lowered, untrimmed, anywhere in the text.
    QString pattern() const { return QLatin1Char('%') + search.toLower() + QLatin1Char('%'); }
    bool ranged() const { return useDateRange && from.isValid() && to.isValid() && from <= to; }
};
