#pragma once

#include <QString>
#include <QVariant>

// How a text object shows the values of its expressions.
//   money    stored INTEGER ten-thousandths or a Money value; pattern "$#,##0.00" (default),
//            "#,##0.00;;Zero", "0.00;;" and the like, or "%.2f"
//   number   whole numbers or Money values, with the same patterns
//   date     a date, a date-time or stored 'yyyy-mm-dd' text; a Qt date pattern, "dd/MM/yyyy" by default
//   boolean  "Yes;No" by default: the texts for true and false
//   choice   "W=Weekly;F=Fortnightly": the text for each stored code; another code shows as it is
// A null value shows as nothing whatever the format.
class ValueFormat {
public:
    enum class Kind { None, Money, Number, Date, Boolean, Choice };

    ValueFormat() = default;
    // Raises ReportError for an unknown kind.
    static ValueFormat parse(const QString& kind, const QString& pattern);

    Kind kind() const { return m_kind; }
    QString pattern() const { return m_pattern; }

    QString format(const QVariant& value) const;
    // Plain text of a value with no format: money with two decimals, dates as dd/MM/yyyy.
    static QString plain(const QVariant& value);
    // Whether a value counts as true for an object's visibility: null, zero, false and empty text do not.
    static bool truth(const QVariant& value);

private:
    QString formatMoney(const QVariant& value) const;
    QString formatDate(const QVariant& value) const;

    Kind m_kind = Kind::None;
    QString m_pattern;
};
