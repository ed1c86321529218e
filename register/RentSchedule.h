#pragma once

#include "register/PayPeriod.h"
#include "register/RentRow.h"

#include <QList>
#include <QStringList>

#include <optional>

// A lease's rent schedule worked out from its dates, pay period and rent per period.
// Rates are per day to the ten-thousandth; every amount in the schedule is whole cents,
// a value exactly half-way between two cents going to the even cent.
class RentSchedule {
public:
    struct Terms {
        QDate start;
        QDate end;                          // last day of the lease, included
        std::optional<PayPeriod> period;    // none until the user picks one
        Money amount;                       // rent per period
    };

    // The lines of every failed check, each beginning "\n - ", in the order the user
    // reads them; empty when the terms give a schedule.
    static QStringList check(const Terms& terms);

    // The schedule of terms that pass check(): rows from start to end without gap,
    // each at least one cent. Terms that fail give no rows.
    static QList<RentRow> generate(const Terms& terms);

    // Whole periods at the amount; a shorter last period pro rata by day.
    static QList<RentRow> fixedPeriods(QDate start, QDate end, int periodDays, Money amount);
    // One row per calendar month; the first and last month pro rata by day of that month.
    // No rows when start and end fall in the same month or are out of order.
    static QList<RentRow> calendarMonths(QDate start, QDate end, Money amount);
    // Monthly from the start's day to the day before it; no rows unless a period ends on end.
    static QList<RentRow> dayOfMonth(QDate start, QDate end, Money amount);

    static Money total(const QList<RentRow>& rows);
    // The lease total as the wizard shows it under the schedule: "$2,881.72".
    static QString totalText(Money total);

private:
    static QList<RentRow> rowsFor(const Terms& terms);
};
