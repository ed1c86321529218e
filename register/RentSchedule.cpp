/*
 * Turns lease terms into a rent schedule and checks the terms first. check collects every message
 * about the terms, and builds the rows only once the other checks pass, to test that no row is
 * under a cent. generate returns rows only when check is empty. Fixed periods end in a part period
 * charged at a daily rate. Calendar months charge each part month by its own day count.
 * Day-of-month periods must land exactly on the lease end.
 */
#include "register/RentSchedule.h"

#include <algorithm>

namespace {

const Money OneCent = Money::fromCents(1);

// The amount per day to the nearest ten-thousandth, a tie going to the even neighbour.
// Exact integer division: with divisors of at most 31 a quotient is never near enough
// to a tie for floating point to round it differently.
Money dailyRate(Money amount, int days)
{
    // For example, count 110 over 7 days gives 15 with rest 5; twice 5 is more than 7, so the
    // result rounds up to 16. Count 7 over 2 gives 3 with rest 1, an exact tie, and the odd 3 goes
    // to 4. Count 5 over 2 ties at 2 and stays, because 2 is even.
    const qint64 count = amount.count();
    qint64 quotient = count / days;
    const qint64 rest = count % days;
    const qint64 twiceRest = 2 * (rest < 0 ? -rest : rest);
    if (twiceRest > days || (twiceRest == days && quotient % 2 != 0))
        quotient += count < 0 ? -1 : 1;
    return Money::fromCount(quotient);
}

Money inCents(Money amount) { return amount.roundedToCentsHalfEven(); }

bool sameMonth(QDate a, QDate b) { return a.year() == b.year() && a.month() == b.month(); }

} // namespace

QStringList RentSchedule::check(const Terms& terms)
{
    QStringList lines;
    const bool ordered = terms.start <= terms.end;
    const bool oneMonth = sameMonth(terms.start, terms.end);
    if (!ordered)
        lines << QStringLiteral("\n - Lease cannot end before Start of Lease");
    if (!terms.period)
        lines << QStringLiteral("\n - Payment Period must be selected");
    if (terms.period == PayPeriod::CalendarMonths && oneMonth)
        lines << QStringLiteral("\n - Calendar Month payment periods must start and end in different months");
    if (terms.period == PayPeriod::DayOfMonth) {
        // For example, 15 March to 14 December passes, while 15 March to 15 December does not.
        const bool exactPeriod = terms.start.day() == terms.end.day() + 1;
        if (oneMonth)
            lines << QStringLiteral("\n - Day In Month payment periods must start and end in different months");
        if (!exactPeriod)
            lines << QStringLiteral("\n - Day In Month payment periods must start and end on exact period (i.e. 15th - 14th)");
        // A start on the 29th to 31st is cut short in a shorter month and stays short,
        // so the periods can pass the end of the lease without ending on it.
        if (ordered && !oneMonth && exactPeriod && dayOfMonth(terms.start, terms.end, terms.amount).isEmpty())
            lines << QStringLiteral("\n - Day In Month payment periods do not end on End of Lease "
                                    "(a start day of 29th - 31st is cut short in shorter months)");
    }
    if (terms.amount <= Money())
        lines << QStringLiteral("\n - Amount per period must be greater than $0.00");
    // The rows are built only when every other check has passed. This catches terms whose rounded
    // part periods come to $0.00.
    if (lines.isEmpty()) {
        const QList<RentRow> rows = rowsFor(terms);
        if (std::any_of(rows.begin(), rows.end(), [](const RentRow& r) { return r.rentDue < OneCent; }))
            lines << QStringLiteral("\n - Amount per period is too small: every Rent Due Payment must be at least $0.01");
    }
    return lines;
}

QList<RentRow> RentSchedule::generate(const Terms& terms)
{
    return check(terms).isEmpty() ? rowsFor(terms) : QList<RentRow>();
}

QList<RentRow> RentSchedule::rowsFor(const Terms& terms)
{
    if (!terms.period)
        return {};
    switch (*terms.period) {
    case PayPeriod::Daily: return fixedPeriods(terms.start, terms.end, 1, terms.amount);
    case PayPeriod::Weekly: return fixedPeriods(terms.start, terms.end, 7, terms.amount);
    case PayPeriod::Fortnightly: return fixedPeriods(terms.start, terms.end, 14, terms.amount);
    case PayPeriod::FourWeeks: return fixedPeriods(terms.start, terms.end, 28, terms.amount);
    case PayPeriod::CalendarMonths: return calendarMonths(terms.start, terms.end, terms.amount);
    case PayPeriod::DayOfMonth: return dayOfMonth(terms.start, terms.end, terms.amount);
    }
    return {};
}

QList<RentRow> RentSchedule::fixedPeriods(QDate start, QDate end, int periodDays, Money amount)
{
    QList<RentRow> rows;
    // For example, $700 weekly from 1 to 17 January is 17 days: two full weeks at $700, then 15 to
    // 17 January at a daily rate of 100 × 3 = $300.
    const qint64 days = start.daysTo(end) + 1;
    if (days <= 0)
        return rows;
    const qint64 full = days / periodDays;
    const qint64 rest = days % periodDays;
    for (qint64 i = 0; i < full; ++i) {
        const QDate from = start.addDays(i * periodDays);
        rows.append({from, from.addDays(periodDays - 1), inCents(amount)});
    }
    if (rest > 0)
        rows.append({start.addDays(full * periodDays), end, inCents(dailyRate(amount, periodDays).times(rest))});
    return rows;
}

QList<RentRow> RentSchedule::calendarMonths(QDate start, QDate end, Money amount)
{
    QList<RentRow> rows;
    if (start > end || sameMonth(start, end))
        return rows;
    // For example, $310 from 15 January to 10 March 2024 gives 15 to 31 January for 17 × 10 =
    // $170. February's 29 days at 10.6897 each round to $310.00, and 1 to 10 March comes to 10 ×
    // 10 = $100.
    for (QDate month = start;; ) {
        const int days = month.daysInMonth();
        const Money rate = dailyRate(amount, days);
        if (sameMonth(month, end)) {
            rows.append({QDate(end.year(), end.month(), 1), end, inCents(rate.times(end.day()))});
            return rows;
        }
        // Only the first month can start part way through. Each later month starts on the 1st.
        const int firstDay = rows.isEmpty() ? start.day() : 1;
        const QDate last(month.year(), month.month(), days);
        rows.append({QDate(month.year(), month.month(), firstDay), last, inCents(rate.times(days - firstDay + 1))});
        // One month after a month's last day always falls in the next month, which is all the loop
        // needs.
        month = last.addMonths(1);
    }
}

QList<RentRow> RentSchedule::dayOfMonth(QDate start, QDate end, Money amount)
{
    QList<RentRow> rows;
    if (start > end)
        return rows;
    // Every period is at least 28 days long, so this ends once a period reaches the end.
    for (QDate from = start;; from = from.addMonths(1)) {
        // Each period ends the day before the same day next month, so 15 January runs to 14
        // February. Because each start is stepped from the previous start, a start cut short from
        // the 31st to the 29th stays on the 29th.
        const QDate to = from.addMonths(1).addDays(-1);
        rows.append({from, to, inCents(amount)});
        if (to >= end)
            break;
    }
    // If the last period runs past the lease end, no schedule is returned. check relies on this
    // empty result.
    if (rows.last().to != end)
        rows.clear();
    return rows;
}

Money RentSchedule::total(const QList<RentRow>& rows)
{
    Money sum;
    for (const RentRow& row : rows)
        sum += row.rentDue;
    return sum;
}

QString RentSchedule::totalText(Money total)
{
    return total.format(QStringLiteral("$#,##0.00;;"));
}
