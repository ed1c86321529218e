/*
 * Tests RentSchedule on lease terms. generate_data rows must pass check and produce a schedule
 * with no gaps, exact ends and whole-cent amounts. refused_data rows must fail check with the
 * listed lines and generate nothing. Expected part-period amounts agree with a daily rate kept to
 * four decimal places, multiplied by the days covered and rounded to the cent, with ties going to
 * the even cent.
 */
#include "register/RentSchedule.h"

#include <QTest>

namespace {

const QString DateFormat = QStringLiteral("yyyy-MM-dd");

QDate day(const char* text) { return QDate::fromString(QString::fromLatin1(text), DateFormat); }

// "2024-01-15 2024-01-31 548.39"
QString rowText(const RentRow& row)
{
    // toString4 gives four decimal places; chopping two leaves cents, which the loop in generate
    // has already checked are whole.
    return row.from.toString(DateFormat) + QLatin1Char(' ') + row.to.toString(DateFormat) + QLatin1Char(' ')
        + row.rentDue.toString4().chopped(2);
}

std::optional<PayPeriod> periodOf(int item)
{
    // A negative item means no period was chosen; any other value is cast to PayPeriod.
    return item < 0 ? std::nullopt : std::optional<PayPeriod>(PayPeriod(item));
}

} // namespace

class tst_RentSchedule : public QObject {
    Q_OBJECT
private slots:
    void generate_data();
    void generate();
    void refused_data();
    void refused();
};

// Every schedule is checked in full for gaps and its ends; the rows listed are its last
// rows (all of them for short leases).
void tst_RentSchedule::generate_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QStringList>("lastRows");
    QTest::addColumn<QString>("total");

    const int daily = int(PayPeriod::Daily), weekly = int(PayPeriod::Weekly), fortnightly = int(PayPeriod::Fortnightly),
              fourWeeks = int(PayPeriod::FourWeeks), months = int(PayPeriod::CalendarMonths), dayOfMonth = int(PayPeriod::DayOfMonth);

    // Two full weeks, then six days at 350/7 = 50 a day, giving 300.00.
    QTest::newRow("weekly, part week at the end") << weekly << day("2024-01-01") << day("2024-01-20") << "350" << 3
        << QStringList{"2024-01-01 2024-01-07 350.00", "2024-01-08 2024-01-14 350.00", "2024-01-15 2024-01-20 300.00"}
        << "$1,000.00";
    // The 3 remaining days at 100/7 = 14.2857 a day make 42.8571, shown as 42.86.
    QTest::newRow("weekly, ten days, rate to the ten-thousandth") << weekly << day("2024-01-01") << day("2024-01-10") << "100" << 2
        << QStringList{"2024-01-01 2024-01-07 100.00", "2024-01-08 2024-01-10 42.86"} << "$142.86";
    QTest::newRow("daily") << daily << day("2024-01-01") << day("2024-01-03") << "10" << 3
        << QStringList{"2024-01-01 2024-01-01 10.00", "2024-01-02 2024-01-02 10.00", "2024-01-03 2024-01-03 10.00"} << "$30.00";
    QTest::newRow("fortnightly, exactly one period") << fortnightly << day("2024-03-01") << day("2024-03-14") << "500" << 1
        << QStringList{"2024-03-01 2024-03-14 500.00"} << "$500.00";
    // Ten days of a 28-day period at 1400/28 = 50 a day give 500.00.
    QTest::newRow("4 weeks, shorter than a period") << fourWeeks << day("2024-03-01") << day("2024-03-10") << "1400" << 1
        << QStringList{"2024-03-01 2024-03-10 500.00"} << "$500.00";
    // 2024 has 366 days, so 13 periods of 28 days plus 2 days at 1234.56/28 = 44.0914 give 88.18
    // and 14 rows; 2023 has one day over, giving 44.09.
    QTest::newRow("4 weeks over leap 2024") << fourWeeks << day("2024-01-01") << day("2024-12-31") << "1234.56" << 14
        << QStringList{"2024-12-02 2024-12-29 1234.56", "2024-12-30 2024-12-31 88.18"} << "$16,137.46";
    QTest::newRow("4 weeks over 2023") << fourWeeks << day("2023-01-01") << day("2023-12-31") << "1234.56" << 14
        << QStringList{"2023-12-03 2023-12-30 1234.56", "2023-12-31 2023-12-31 44.09"} << "$16,093.37";
    // Across 29 February 2024 the first fortnight ends on 4 March and 5 March is one day at 50.00;
    // in 2023 the same dates make exactly 14 days.
    QTest::newRow("fortnightly over 29 February") << fortnightly << day("2024-02-20") << day("2024-03-05") << "700" << 2
        << QStringList{"2024-02-20 2024-03-04 700.00", "2024-03-05 2024-03-05 50.00"} << "$750.00";
    QTest::newRow("fortnightly, same dates in 2023") << fortnightly << day("2023-02-20") << day("2023-03-05") << "700" << 1
        << QStringList{"2023-02-20 2023-03-05 700.00"} << "$700.00";

    QTest::newRow("one day, daily") << daily << day("2024-06-30") << day("2024-06-30") << "45.50" << 1
        << QStringList{"2024-06-30 2024-06-30 45.50"} << "$45.50";
    // A single day of a longer period is charged one day's share: 100/7, 100/14 and 100/28 round
    // to 14.29, 7.14 and 3.57.
    QTest::newRow("one day, weekly") << weekly << day("2024-06-30") << day("2024-06-30") << "100" << 1
        << QStringList{"2024-06-30 2024-06-30 14.29"} << "$14.29";
    QTest::newRow("one day, fortnightly") << fortnightly << day("2024-06-30") << day("2024-06-30") << "100" << 1
        << QStringList{"2024-06-30 2024-06-30 7.14"} << "$7.14";
    QTest::newRow("one day, 4 weeks") << fourWeeks << day("2024-06-30") << day("2024-06-30") << "100" << 1
        << QStringList{"2024-06-30 2024-06-30 3.57"} << "$3.57";
    // 0.07/7 = 0.01 a day, the smallest part that still reaches a cent.
    QTest::newRow("smallest part period, one cent") << weekly << day("2024-01-01") << day("2024-01-08") << "0.07" << 2
        << QStringList{"2024-01-01 2024-01-07 0.07", "2024-01-08 2024-01-08 0.01"} << "$0.08";

    // Part months are charged by the days of that calendar month: 17 of January's 31 days at 1000
    // give 548.39, and 10 of April's 30 give 333.33.
    QTest::newRow("calendar months, part months at both ends") << months << day("2024-01-15") << day("2024-04-10") << "1000" << 4
        << QStringList{"2024-01-15 2024-01-31 548.39", "2024-02-01 2024-02-29 1000.00", "2024-03-01 2024-03-31 1000.00",
                       "2024-04-01 2024-04-10 333.33"}
        << "$2,881.72";
    QTest::newRow("calendar months from the 1st") << months << day("2023-03-01") << day("2023-05-15") << "900" << 3
        << QStringList{"2023-03-01 2023-03-31 900.00", "2023-04-01 2023-04-30 900.00", "2023-05-01 2023-05-15 435.48"}
        << "$2,235.48";
    QTest::newRow("calendar months across the year end") << months << day("2023-11-15") << day("2024-02-20") << "1000" << 4
        << QStringList{"2023-11-15 2023-11-30 533.33", "2023-12-01 2023-12-31 1000.00", "2024-01-01 2024-01-31 1000.00",
                       "2024-02-01 2024-02-20 689.66"}
        << "$3,222.99";
    // A one-day first month still uses January's 31 days, so 1000/31 gives 32.26.
    QTest::newRow("calendar months from the 31st, leap February") << months << day("2024-01-31") << day("2024-03-15") << "1000" << 3
        << QStringList{"2024-01-31 2024-01-31 32.26", "2024-02-01 2024-02-29 1000.00", "2024-03-01 2024-03-15 483.87"}
        << "$1,516.13";
    QTest::newRow("calendar months from the 31st, to a 30-day month") << months << day("2023-01-31") << day("2023-04-30") << "1000" << 4
        << QStringList{"2023-01-31 2023-01-31 32.26", "2023-02-01 2023-02-28 1000.00", "2023-03-01 2023-03-31 1000.00",
                       "2023-04-01 2023-04-30 1000.00"}
        << "$3,032.26";
    QTest::newRow("calendar months, one day each side of new year") << months << day("2023-12-31") << day("2024-01-01") << "1000" << 2
        << QStringList{"2023-12-31 2023-12-31 32.26", "2024-01-01 2024-01-01 32.26"} << "$64.52";

    // Part amounts that fall exactly half-way between two cents go to the even cent.
    QTest::newRow("tie at the cent, calendar months") << months << day("2023-01-27") << day("2023-03-15") << "500" << 3
        << QStringList{"2023-01-27 2023-01-31 80.64", "2023-02-01 2023-02-28 500.00", "2023-03-01 2023-03-15 241.94"}
        << "$822.58";
    // 25 days at 100/28 = 3.5714 make 89.2850, which goes to 89.28.
    QTest::newRow("tie at the cent, 4 weeks") << fourWeeks << day("2024-01-01") << day("2024-02-22") << "100" << 2
        << QStringList{"2024-01-01 2024-01-28 100.00", "2024-01-29 2024-02-22 89.28"} << "$189.28";
    // 1.05/14 = 0.075 a day for 3 days is 0.225, which goes to 0.22.
    QTest::newRow("tie at the cent, fortnightly") << fortnightly << day("2024-01-01") << day("2024-01-17") << "1.05" << 2
        << QStringList{"2024-01-01 2024-01-14 1.05", "2024-01-15 2024-01-17 0.22"} << "$1.27";

    // Each period runs from the start's day of the month to the day before it in the next month,
    // so every row is a full payment.
    QTest::newRow("day of month") << dayOfMonth << day("2024-01-15") << day("2024-04-14") << "1200" << 3
        << QStringList{"2024-01-15 2024-02-14 1200.00", "2024-02-15 2024-03-14 1200.00", "2024-03-15 2024-04-14 1200.00"}
        << "$3,600.00";
    QTest::newRow("day of month across the year end") << dayOfMonth << day("2023-11-20") << day("2024-02-19") << "800" << 3
        << QStringList{"2023-11-20 2023-12-19 800.00", "2023-12-20 2024-01-19 800.00", "2024-01-20 2024-02-19 800.00"}
        << "$2,400.00";
    // From the 29th, the first period ends on 28 February and the next starts on the leap day, 29
    // February.
    QTest::newRow("day of month from the 29th over leap February") << dayOfMonth << day("2024-01-29") << day("2024-03-28") << "1000" << 2
        << QStringList{"2024-01-29 2024-02-28 1000.00", "2024-02-29 2024-03-28 1000.00"} << "$2,000.00";
    // From 31 July the single period ends on 30 August, the day before the next anniversary.
    QTest::newRow("day of month from the 31st, one period") << dayOfMonth << day("2024-07-31") << day("2024-08-30") << "1000" << 1
        << QStringList{"2024-07-31 2024-08-30 1000.00"} << "$1,000.00";
}

void tst_RentSchedule::generate()
{
    QFETCH(int, period);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, amount);
    QFETCH(int, rowCount);
    QFETCH(QStringList, lastRows);
    QFETCH(QString, total);

    const RentSchedule::Terms terms{start, end, PayPeriod(period), *Money::parse(amount)};
    // Every generate row must first pass check with no lines.
    QCOMPARE(RentSchedule::check(terms), QStringList());
    const QList<RentRow> rows = RentSchedule::generate(terms);

    QCOMPARE(rows.size(), rowCount);
    QCOMPARE(rows.first().from, start);
    QCOMPARE(rows.last().to, end);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QVERIFY2(rows[i].to >= rows[i].from, qPrintable(rowText(rows[i])));
        // Each row must start the day after the previous one ends, so the schedule has no gap or
        // overlap.
        QVERIFY2(i == 0 || rows[i].from == rows[i - 1].to.addDays(1), qPrintable(rowText(rows[i])));
        // count() is in ten-thousandths, so a multiple of 100 is a whole cent.
        QCOMPARE(rows[i].rentDue.count() % 100, 0);   // whole cents
    }
    QStringList tail;
    // Compares only the last lastRows.size() rows; the loop above has already covered the rest.
    for (qsizetype i = rows.size() - lastRows.size(); i < rows.size(); ++i)
        tail << rowText(rows[i]);
    QCOMPARE(tail, lastRows);
    QCOMPARE(RentSchedule::totalText(RentSchedule::total(rows)), total);
}

void tst_RentSchedule::refused_data()
{
    QTest::addColumn<int>("period");   // -1: none chosen
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QStringList>("lines");

    const QString order = QStringLiteral("\n - Lease cannot end before Start of Lease");
    const QString period = QStringLiteral("\n - Payment Period must be selected");
    const QString monthsOneMonth = QStringLiteral("\n - Calendar Month payment periods must start and end in different months");
    const QString dayOneMonth = QStringLiteral("\n - Day In Month payment periods must start and end in different months");
    const QString dayExact = QStringLiteral("\n - Day In Month payment periods must start and end on exact period (i.e. 15th - 14th)");
    const QString dayNeverEnds = QStringLiteral("\n - Day In Month payment periods do not end on End of Lease "
                                                "(a start day of 29th - 31st is cut short in shorter months)");
    const QString amount = QStringLiteral("\n - Amount per period must be greater than $0.00");
    const QString belowCent = QStringLiteral("\n - Amount per period is too small: every Rent Due Payment must be at least $0.01");
    const int daily = int(PayPeriod::Daily), weekly = int(PayPeriod::Weekly), months = int(PayPeriod::CalendarMonths),
              dayOfMonth = int(PayPeriod::DayOfMonth);

    QTest::newRow("end before start") << daily << day("2024-03-02") << day("2024-03-01") << "10" << QStringList{order};
    // Several lines can come at once, in a fixed order: dates, period, period-specific checks,
    // then amount.
    QTest::newRow("no period, no amount") << -1 << day("2024-03-01") << day("2024-03-31") << "0" << QStringList{period, amount};
    QTest::newRow("negative amount") << weekly << day("2024-03-01") << day("2024-03-31") << "-5" << QStringList{amount};
    QTest::newRow("calendar months in one month") << months << day("2024-03-01") << day("2024-03-31") << "10"
        << QStringList{monthsOneMonth};
    QTest::newRow("calendar months, every check in order") << months << day("2024-03-20") << day("2024-03-10") << "0"
        << QStringList{order, monthsOneMonth, amount};
    // Day of month adds two checks after its one-month check; these dates fail the one-month and
    // exact-period checks as well as the order.
    QTest::newRow("day of month, every check in order") << dayOfMonth << day("2024-03-20") << day("2024-03-10") << "0"
        << QStringList{order, dayOneMonth, dayExact, amount};
    // Starting on the 1st is refused as not exact, even when the lease ends on a month's last day.
    QTest::newRow("day of month from the 1st") << dayOfMonth << day("2024-01-01") << day("2024-03-31") << "10"
        << QStringList{dayExact};
    // Ending on the 15th instead of the 14th breaks the exact period.
    QTest::newRow("day of month, end day not the day before") << dayOfMonth << day("2024-01-15") << day("2024-04-15") << "10"
        << QStringList{dayExact};
    // A cut-short anniversary stays short, so no period ends on these ends.
    QTest::newRow("day of month 30 Jan - 29 Feb 2024") << dayOfMonth << day("2024-01-30") << day("2024-02-29") << "10"
        << QStringList{dayNeverEnds};
    QTest::newRow("day of month 31 Mar - 30 Apr") << dayOfMonth << day("2024-03-31") << day("2024-04-30") << "10"
        << QStringList{dayNeverEnds};
    QTest::newRow("day of month 31 Jul - 30 Sep") << dayOfMonth << day("2024-07-31") << day("2024-09-30") << "10"
        << QStringList{dayNeverEnds};
    QTest::newRow("day of month 29 Jan - 28 Mar 2023") << dayOfMonth << day("2023-01-29") << day("2023-03-28") << "10"
        << QStringList{dayNeverEnds};
    // The same holds however many years the lease runs.
    QTest::newRow("day of month from the 31st over many years") << dayOfMonth << day("2024-01-31") << day("2099-12-30") << "10"
        << QStringList{dayNeverEnds};
    // The never-ending line comes before the amount line.
    QTest::newRow("day of month never ending, no amount") << dayOfMonth << day("2024-03-31") << day("2024-04-30") << "0"
        << QStringList{dayNeverEnds, amount};
    // One day at 0.01 a week is 0.0014, which rounds to $0.00; one day at 0.10 over January's 31
    // days likewise rounds to nothing.
    QTest::newRow("part week under a cent") << weekly << day("2024-01-01") << day("2024-01-08") << "0.01" << QStringList{belowCent};
    QTest::newRow("part month under a cent") << months << day("2023-01-31") << day("2023-03-10") << "0.10" << QStringList{belowCent};
}

void tst_RentSchedule::refused()
{
    QFETCH(int, period);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, amount);
    QFETCH(QStringList, lines);

    const RentSchedule::Terms terms{start, end, periodOf(period), *Money::parse(amount)};
    QCOMPARE(RentSchedule::check(terms), lines);
    // Terms that fail check must produce no rows at all.
    QVERIFY(RentSchedule::generate(terms).isEmpty());
}

QTEST_APPLESS_MAIN(tst_RentSchedule)
#include "tst_rentschedule.moc"
