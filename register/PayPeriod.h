#pragma once

// The pay periods in the order the lease wizard lists them; the value is the list item.
enum class PayPeriod {
    Daily = 0,
    Weekly = 1,
    Fortnightly = 2,
    FourWeeks = 3,        // 28 days
    CalendarMonths = 4,   // part months pro rata
    DayOfMonth = 5,       // from a day of the month to the day before it a month later
};
