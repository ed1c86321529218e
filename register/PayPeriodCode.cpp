/*
 * Maps each pay period to the one-letter code a lease stores and to the captions the lease wizard
 * and lease window show, all from one table whose rows run in enum order. code indexes the table
 * by the enum's value, fromCode searches it, and the two item lists walk it in order.
 */
#include "register/PayPeriodCode.h"

#include <array>

namespace {

struct Words {
    PayPeriod period;
    const char* code;
    const char* wizard;
    const char* leaseWindow;
};

// Row i must hold PayPeriod(i), because code() indexes by the enum value and wizardItems relies on
// order: swapping two rows would give a period another's letter.
constexpr std::array<Words, 6> Table{{
    {PayPeriod::Daily, "D", "Daily", "Daily"},
    {PayPeriod::Weekly, "W", "Weekly", "Weekly"},
    {PayPeriod::Fortnightly, "F", "Fortnightly", "Fortnightly"},
    {PayPeriod::FourWeeks, "M", "4 Weeks (28 days)", "Monthly"},
    {PayPeriod::CalendarMonths, "C", "Calendar Months", "Calendar Month"},
    {PayPeriod::DayOfMonth, "I", "Day Of Month", "Day In Month"},
}};

} // namespace

namespace PayPeriodCode {

QString code(PayPeriod period)
{
    return QString::fromLatin1(Table[std::size_t(period)].code);
}

std::optional<PayPeriod> fromCode(const QString& code)
{
    // The match is exact and case-sensitive, so "w" or an empty string finds no row and gives
    // nullopt.
    for (const Words& words : Table)
        if (code == QLatin1String(words.code))
            return words.period;
    return std::nullopt;
}

QStringList wizardItems()
{
    QStringList items;
    // Table order makes item i stand for PayPeriod(i), as the wizard expects.
    for (const Words& words : Table)
        items << QString::fromLatin1(words.wizard);
    return items;
}

QList<QPair<QString, QString>> leaseWindowItems()
{
    QList<QPair<QString, QString>> items;
    for (const Words& words : Table)
        items.append({QString::fromLatin1(words.leaseWindow), QString::fromLatin1(words.code)});
    return items;
}

} // namespace PayPeriodCode
