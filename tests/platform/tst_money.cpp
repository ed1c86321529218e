/*
 * Pins down Money's value rules without widgets, so QTEST_APPLESS_MAIN runs it with no application
 * object. Each case parses text with Money::parse and acts on the result. It then compares either
 * the count, in ten-thousandths so 1234.5 is 12345000, or the four-place text from toString4. The
 * cases cover what parse accepts, products and quotients cut at the fourth place, three ways to
 * reach cents, two formatting paths, and the exception on division by zero.
 */
#include "platform/money/Money.h"

#include <QTest>

class tst_Money : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void currencyArithmetic_data();
    void currencyArithmetic();
    void rounding_data();
    void rounding();
    void format_data();
    void format();
    void divisionByZeroRaises();
};

void tst_Money::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("count");
    // Accepted forms include a currency sign, grouping commas, brackets for a negative, a minus
    // after the sign, surrounding spaces and a leading point, so .05 gives 500.
    QTest::newRow("plain") << "1234.5" << true << qint64(12345000);
    QTest::newRow("four decimals") << "-12.3456" << true << qint64(-123456);
    QTest::newRow("currency grouped") << "$1,234.56" << true << qint64(12345600);
    QTest::newRow("brackets negative") << "(12.50)" << true << qint64(-125000);
    QTest::newRow("dollar then minus") << "$-5.00" << true << qint64(-50000);
    QTest::newRow("padded") << " 7 " << true << qint64(70000);
    QTest::newRow("leading point") << ".05" << true << qint64(500);
    // More than four decimals, letters, empty text, a bare point or an exponent each give an empty
    // optional, not a rounded or partial value.
    QTest::newRow("five decimals refused") << "1.23456" << false << qint64(0);
    QTest::newRow("letters refused") << "12a" << false << qint64(0);
    QTest::newRow("empty refused") << "" << false << qint64(0);
    QTest::newRow("lone point refused") << "." << false << qint64(0);
    QTest::newRow("exponent refused") << "1e5" << false << qint64(0);
}

void tst_Money::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, count);
    const auto m = Money::parse(text);
    QCOMPARE(m.has_value(), ok);
    if (ok)
        QCOMPARE(m->count(), count);
}

// a op b in currency arithmetic: products and quotients truncate toward zero at four decimals.
void tst_Money::currencyArithmetic_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("expected");
    // 100 / 1.1 is 90.90909..., cut to 90.9090, and the negative case gives -90.9090, not
    // -90.9091.
    QTest::newRow("gst split net 100 at 10%") << "100.00" << "/" << "1.1" << "90.9090";
    QTest::newRow("gst split net -100") << "-100.00" << "/" << "1.1" << "-90.9090";
    QTest::newRow("gst split 110") << "110.00" << "/" << "1.1" << "100.0000";
    QTest::newRow("12.5% factor") << "112.50" << "/" << "1.125" << "100.0000";
    // 3.3333 × 7.5 is 24.99975, cut to 24.9997, and -0.0001 × 0.5 is -0.00005, cut to zero.
    QTest::newRow("commission 7.5% of 333.33") << "3.3333" << "*" << "7.5" << "24.9997";
    QTest::newRow("commission on one dollar") << "0.0100" << "*" << "7.5" << "0.0750";
    QTest::newRow("negative product truncates toward zero") << "-0.0001" << "*" << "0.5" << "0.0000";
    // The exact product is 8999991000, so every digit must come through at this size.
    QTest::newRow("large amounts keep precision") << "90000000.00" << "*" << "99.9999" << "8999991000.0000";
    QTest::newRow("one cent per hundred") << "333.33" << "/" << "100" << "3.3333";
}

void tst_Money::currencyArithmetic()
{
    QFETCH(QString, a);
    QFETCH(QString, op);
    QFETCH(QString, b);
    QFETCH(QString, expected);
    // Dereferencing relies on every operand parsing, so the data rows keep to at most four
    // decimals.
    const Money x = *Money::parse(a);
    const Money y = *Money::parse(b);
    const Money result = op == QLatin1String("*") ? x.times(y) : x.dividedBy(y);
    QCOMPARE(result.toString4(), expected);
}

void tst_Money::rounding_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("awayFromZero");
    QTest::addColumn<QString>("halfEven");
    QTest::addColumn<QString>("truncated");
    // 0.125 lies exactly halfway. Away from zero gives 0.13, half even picks the even 0.12, and
    // truncation gives 0.12. 0.135 goes to the even 0.14 both ways, and truncating -0.125 moves
    // toward zero to -0.12.
    QTest::newRow("below half") << "9.0949" << "9.0900" << "9.0900" << "9.0900";
    QTest::newRow("exact half, even below") << "0.125" << "0.1300" << "0.1200" << "0.1200";
    QTest::newRow("exact half, odd below") << "0.135" << "0.1400" << "0.1400" << "0.1300";
    QTest::newRow("negative half") << "-0.125" << "-0.1300" << "-0.1200" << "-0.1200";
    QTest::newRow("above half") << "90.9090" << "90.9100" << "90.9100" << "90.9000";
}

void tst_Money::rounding()
{
    QFETCH(QString, value);
    QFETCH(QString, awayFromZero);
    QFETCH(QString, halfEven);
    QFETCH(QString, truncated);
    const Money m = *Money::parse(value);
    QCOMPARE(m.roundedToCents().toString4(), awayFromZero);
    QCOMPARE(m.roundedToCentsHalfEven().toString4(), halfEven);
    QCOMPARE(m.truncatedToCents().toString4(), truncated);
}

void tst_Money::format_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    QTest::newRow("grid two decimals") << "1234.5" << "%.2f" << "1234.50";
    // toString2 rounds to two places: 9.0910 to 9.09, and -0.005 away from zero to -0.01.
    QTest::newRow("grid rounds") << "9.0910" << "%.2f" << "9.09";
    QTest::newRow("grid negative") << "-0.005" << "%.2f" << "-0.01";
    // Patterns split on semicolons into positive, negative and zero sections. An empty negative
    // section reuses the positive one with a minus in front, an empty zero section falls back to
    // the positive one, and a zero word replaces only an exact zero.
    QTest::newRow("0.00;; positive") << "12.3456" << "0.00;;" << "12.35";
    QTest::newRow("0.00;; zero falls back") << "0" << "0.00;;" << "0.00";
    QTest::newRow("0.00;; negative gets minus") << "-3" << "0.00;;" << "-3.00";
    QTest::newRow("currency grouped") << "1234567.891" << "$#,##0.00;;" << "$1,234,567.89";
    QTest::newRow("currency negative") << "-1234" << "$#,##0.00;;" << "-$1,234.00";
    QTest::newRow("currency small") << "0.5" << "$#,##0.00;;" << "$0.50";
    QTest::newRow("zero word") << "0" << "#,##0.00;;Zero" << "Zero";
    QTest::newRow("zero word not for cents") << "0.01" << "#,##0.00;;Zero" << "0.01";
    QTest::newRow("no grouping dollar") << "1234.5" << "$0.00" << "$1234.50";
    // -0.0001 rounds to zero cents and is shown with no minus sign.
    QTest::newRow("tiny negative shows no minus") << "-0.0001" << "$0.00" << "$0.00";
}

void tst_Money::format()
{
    QFETCH(QString, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    const Money m = *Money::parse(value);
    const QString shown = pattern == QLatin1String("%.2f") ? m.toString2() : m.format(pattern);
    QCOMPARE(shown, expected);
}

void tst_Money::divisionByZeroRaises()
{
    // Dividing by a default-constructed Money must throw std::domain_error.
    QVERIFY_THROWS_EXCEPTION(std::domain_error, Money::fromDollars(1).dividedBy(Money()));
}

QTEST_APPLESS_MAIN(tst_Money)
#include "tst_money.moc"
