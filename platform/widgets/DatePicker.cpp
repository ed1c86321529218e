/*
 * Sets up a day-first date edit with a calendar drop-down, whose range falls back to fixed outer
 * dates on any side given an invalid bound.
 */
#include "platform/widgets/DatePicker.h"

namespace {
const QDate EarliestDate(1900, 1, 1);
const QDate LatestDate(9999, 12, 31);
}

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QString::fromLatin1(DisplayFormat));
    setDateRange(EarliestDate, LatestDate);
    setDate(QDate::currentDate());
}

void DatePicker::setRange(const QDate& minimum, const QDate& maximum)
{
    // An invalid minimum becomes 1 January 1900 and an invalid maximum 31 December 9999, so both
    // sides always have a limit.
    setDateRange(minimum.isValid() ? minimum : EarliestDate, maximum.isValid() ? maximum : LatestDate);
}
