#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <compare>
#include <cstdint>
#include <optional>

// Fixed-point currency: a signed count of ten-thousandths of a dollar.
// Products and quotients truncate toward zero at the fourth decimal place, as the
// accounting rules require; nothing here ever goes through a double.
class Money {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromCount(qint64 count) { Money m; m.m_count = count; return m; }
    static constexpr Money fromCents(qint64 cents) { return fromCount(cents * 100); }
    static constexpr Money fromDollars(qint64 dollars) { return fromCount(dollars * Scale); }

    // Typed or stored text: "1234.5", "-12.3456", "$1,234.56", "(12.50)", " 7 ".
    // Empty or malformed text, or more than four decimals, gives nothing.
    static std::optional<Money> parse(QStringView text);

    // Database edge: INTEGER ten-thousandths. NULL reads as zero.
    static Money fromDb(const QVariant& value);
    QVariant toDb() const { return QVariant::fromValue<qlonglong>(m_count); }

    constexpr qint64 count() const { return m_count; }
    constexpr bool isZero() const { return m_count == 0; }
    constexpr bool isNegative() const { return m_count < 0; }

    constexpr Money operator-() const { return fromCount(-m_count); }
    constexpr Money operator+(Money o) const { return fromCount(m_count + o.m_count); }
    constexpr Money operator-(Money o) const { return fromCount(m_count - o.m_count); }
    constexpr Money& operator+=(Money o) { m_count += o.m_count; return *this; }
    constexpr Money& operator-=(Money o) { m_count -= o.m_count; return *this; }
    constexpr auto operator<=>(const Money&) const = default;

    // Currency product and quotient: integer part of (a × b ÷ 10,000) and (a × 10,000 ÷ b).
    Money times(Money factor) const;
    Money dividedBy(Money divisor) const;   // a zero divisor throws std::domain_error
    Money times(qint64 whole) const { return fromCount(m_count * whole); }

    // To whole cents: away from zero at half a cent (display), to even at half a cent
    // (schedule splitting), or toward zero (amounts offered for payment).
    Money roundedToCents() const;
    Money roundedToCentsHalfEven() const;
    Money truncatedToCents() const;

    // "1234.56" — the grid and "%.2f" form, rounded half away from zero.
    QString toString2() const;
    // "1234.5678" — every stored digit.
    QString toString4() const;
    // A display pattern in the style "$#,##0.00;;Zero": up to three sections (positive;
    // negative;zero), an empty section falling back to the positive one; '0' and '#' digits,
    // ',' grouping, '.' decimals, anything else literal. Negative values in the positive
    // section get a leading '-'.
    QString format(const QString& pattern) const;

private:
    qint64 m_count = 0;
};

Q_DECLARE_METATYPE(Money)
