/*
 * Implements the fixed-point Money type: it parses typed text into a count of ten-thousandths,
 * forms exact products and quotients through 128-bit intermediates, and rounds to cents in three
 * ways. It also produces fixed and pattern-driven text forms. roundCountToCents serves both the
 * cent roundings and toString2. format splits a pattern into sections and hands one to
 * formatSection, which rounds, groups and places the digits.
 */
#include "platform/money/Money.h"

#include <QStringList>
#include <stdexcept>

namespace {

qint64 divideTowardZero(__int128 numerator, __int128 denominator)
{
    return static_cast<qint64>(numerator / denominator);   // C++ division truncates toward zero
}

qint64 roundCountToCents(qint64 count, bool halfEven)
{
    const qint64 unit = 100;
    qint64 whole = count / unit;
    const qint64 rest = count % unit;           // same sign as count
    const qint64 absRest = rest < 0 ? -rest : rest;
    const int sign = count < 0 ? -1 : 1;
    // Example with count 250 (0.025): whole is 2 and rest is 50. Half away from zero gives 300,
    // while half even keeps 200 because 2 is even; 350 goes to 400 either way. Negative counts
    // move by sign, away from zero.
    if (absRest > unit / 2 || (absRest == unit / 2 && (!halfEven || (whole % 2) != 0)))
        whole += sign;
    return whole * unit;
}

QString groupDigits(const QString& digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes before each position where the count of remaining digits is a multiple of
        // three: "1234567" gives "1,234,567".
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

// Formats the absolute value of count with one section of a display pattern.
QString formatSection(const QString& section, qint64 count)
{
    const int dot = int(section.indexOf(QLatin1Char('.')));
    int decimals = 0;
    if (dot >= 0)
        for (int i = dot + 1; i < section.size() && (section[i] == QLatin1Char('0') || section[i] == QLatin1Char('#')); ++i)
            ++decimals;
    const bool grouping = section.contains(QLatin1Char(','));

    // Round half away from zero to the pattern's decimals (at most four are stored).
    qint64 absCount = count < 0 ? -count : count;
    const int drop = 4 - qMin(decimals, 4);
    qint64 unit = 1;
    for (int i = 0; i < drop; ++i) unit *= 10;
    // Example: "#,##0.00" with count 12345678 (1234.5678). unit is 100, and scaled is 123456 plus
    // 1 for the remainder 78, so 123457. pow 100 splits that into "1234" and "57", which are
    // grouped and written as "1,234.57".
    qint64 scaled = absCount / unit + ((absCount % unit) * 2 >= unit ? 1 : 0);
    qint64 pow = 1;
    for (int i = 0; i < qMin(decimals, 4); ++i) pow *= 10;
    QString intPart = QString::number(scaled / pow);
    // Past four decimals the stored digits run out, so the fraction is padded with zeros.
    QString fracPart = decimals > 0 ? QString::number(scaled % pow).rightJustified(qMin(decimals, 4), QLatin1Char('0')) : QString();
    while (fracPart.size() < decimals) fracPart += QLatin1Char('0');

    // A pattern like "#,##0" shows no leading zero when it has no '0' before the point.
    const QString intPattern = section.left(dot >= 0 ? dot : section.size());
    if (intPart == QLatin1String("0") && !intPattern.contains(QLatin1Char('0')))
        intPart.clear();
    if (grouping)
        intPart = groupDigits(intPart);

    // Put the number where the digit placeholders stand; everything else is literal.
    QString out;
    bool numberWritten = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        const bool placeholder = c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char('.');
        if (placeholder) {
            // Only the first placeholder writes the number; later placeholders are swallowed.
            // Literals before it therefore come out before the number and all others after it.
            if (!numberWritten) {
                out += intPart;
                if (decimals > 0)
                    out += QLatin1Char('.') + fracPart;
                numberWritten = true;
            }
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace

std::optional<Money> Money::parse(QStringView text)
{
    QString t = text.trimmed().toString();
    bool negative = false;
    if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    if (t.startsWith(QLatin1Char('-'))) {
        negative = !negative;
        t = t.mid(1).trimmed();
    } else if (t.startsWith(QLatin1Char('+'))) {
        t = t.mid(1).trimmed();
    }
    if (t.startsWith(QLatin1Char('$')))
        t = t.mid(1).trimmed();
    // A minus after the dollar sign, as in "$-5.00", marks the value negative only when no sign
    // was seen before it.
    if (t.startsWith(QLatin1Char('-')) && !negative) {   // "$-5.00"
        negative = true;
        t = t.mid(1);
    }
    t.remove(QLatin1Char(','));
    if (t.isEmpty())
        return std::nullopt;

    const int dot = int(t.indexOf(QLatin1Char('.')));
    const QString whole = dot >= 0 ? t.left(dot) : t;
    const QString frac = dot >= 0 ? t.mid(dot + 1) : QString();
    if (whole.isEmpty() && frac.isEmpty())
        return std::nullopt;
    if (frac.size() > 4)
        return std::nullopt;
    for (QChar c : whole + frac)
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
    // Fourteen whole digits times 10,000, plus four decimals, stays below the qint64 limit, so
    // count cannot overflow.
    if (whole.size() > 14)
        return std::nullopt;

    const qint64 w = whole.isEmpty() ? 0 : whole.toLongLong();
    // The fraction is padded to four digits: "12.5" gives 5000, so count is 125000.
    const qint64 f = frac.isEmpty() ? 0 : QString(frac).leftJustified(4, QLatin1Char('0')).toLongLong();
    const qint64 count = w * Scale + f;
    return fromCount(negative ? -count : count);
}

Money Money::fromDb(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return Money();
    return fromCount(value.toLongLong());
}

Money Money::times(Money factor) const
{
    // The 128-bit product cannot overflow before the division. Example: 2.5 (25000) times 1.2345
    // (12345) is 308625000, which divided by 10,000 gives 30862, that is 3.0862 with the fifth
    // decimal dropped.
    return fromCount(divideTowardZero(__int128(m_count) * factor.m_count, Scale));
}

Money Money::dividedBy(Money divisor) const
{
    if (divisor.m_count == 0)
        throw std::domain_error("Division of a money amount by zero");
    // Example: 1 (10000) divided by 3 (30000) is 10000 × 10000 ÷ 30000 = 3333, that is 0.3333.
    return fromCount(divideTowardZero(__int128(m_count) * Scale, divisor.m_count));
}

Money Money::roundedToCents() const { return fromCount(roundCountToCents(m_count, false)); }
Money Money::roundedToCentsHalfEven() const { return fromCount(roundCountToCents(m_count, true)); }
// Integer division truncates toward zero, so -1.2345 becomes -1.23.
Money Money::truncatedToCents() const { return fromCount(m_count / 100 * 100); }

QString Money::toString2() const
{
    const qint64 rounded = roundCountToCents(m_count, false);
    // rounded is whole cents times 100, so dividing by 100 gives cents. For example, 1.2345 rounds
    // to count 12300, which is 123 cents, shown as "1.23".
    const qint64 absCents = (rounded < 0 ? -rounded : rounded) / 100;
    QString s = QString::number(absCents / 100) + QLatin1Char('.') + QString::number(absCents % 100).rightJustified(2, QLatin1Char('0'));
    return rounded < 0 ? QLatin1Char('-') + s : s;
}

QString Money::toString4() const
{
    const qint64 absCount = m_count < 0 ? -m_count : m_count;
    QString s = QString::number(absCount / Scale) + QLatin1Char('.') + QString::number(absCount % Scale).rightJustified(4, QLatin1Char('0'));
    return m_count < 0 ? QLatin1Char('-') + s : s;
}

QString Money::format(const QString& pattern) const
{
    const QStringList sections = pattern.split(QLatin1Char(';'));
    const QString positive = sections.value(0);
    const QString negative = sections.value(1);
    const QString zero = sections.value(2);

    // The zero section is used only when the pattern has three sections and the third is not
    // empty; otherwise zero goes through the positive section.
    if (m_count == 0 && sections.size() >= 3 && !zero.isEmpty()) {
        // A zero section without digit placeholders is a word ("Zero").
        const bool hasDigits = zero.contains(QLatin1Char('0')) || zero.contains(QLatin1Char('#'));
        return hasDigits ? formatSection(zero, 0) : zero;
    }
    if (m_count < 0) {
        // formatSection always writes the absolute value, so a negative section carries its own
        // sign as literals, such as "(#,##0.00)".
        if (!negative.isEmpty())
            return formatSection(negative, m_count);
        const QString shown = formatSection(positive, m_count);
        // A value that rounds to zero at the pattern's decimals shows no minus sign.
        const bool allZero = std::all_of(shown.begin(), shown.end(), [](QChar c) { return !c.isDigit() || c == QLatin1Char('0'); });
        return allZero ? shown : QLatin1Char('-') + shown;
    }
    return formatSection(positive, m_count);
}
