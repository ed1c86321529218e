/*
 * Turns report values held in QVariant into display text by a format kind and pattern, and decides
 * whether a value counts as true. parse checks the kind name without regard to case and fills in a
 * default pattern for most kinds. format dispatches on the kind: money and number both go through
 * Money, and dates go through a reader for the stored text forms. plain and truth are static and
 * use no format. Invalid or null values give empty text and count as false.
 */
#include "platform/report/ValueFormat.h"

#include "platform/money/Money.h"
#include "platform/report/ReportError.h"

#include <QDate>
#include <QDateTime>

namespace {

const QString DefaultMoneyPattern = QStringLiteral("$#,##0.00");
const QString DefaultNumberPattern = QStringLiteral("0");
const QString DefaultDatePattern = QStringLiteral("dd/MM/yyyy");
const QString DefaultBooleanPattern = QStringLiteral("Yes;No");
// A pattern equal to this text selects Money::toString2 instead of Money::format.
const QString TwoDecimals = QStringLiteral("%.2f");

// Only integer types count; doubles do not, so formatMoney raises an error for a double.
bool isWholeNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// Stored dates are 'yyyy-mm-dd' or 'yyyy-mm-dd hh:mm:ss' text.
QDateTime toDateTime(const QVariant& v)
{
    // A QDate becomes midnight of that day.
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    const QString text = v.toString().trimmed();
    const QDateTime full = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (full.isValid())
        return full;
    // Only the first ten characters are tried as a date, so text with another time form, such as
    // "yyyy-mm-ddThh:mm", still gives midnight of that day. Anything else gives an invalid
    // QDateTime.
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

} // namespace

ValueFormat ValueFormat::parse(const QString& kind, const QString& pattern)
{
    ValueFormat f;
    // Kind names are trimmed and lower-cased, so " Money " is accepted; an empty kind means no
    // formatting.
    const QString k = kind.trimmed().toLower();
    if (k.isEmpty() || k == QLatin1String("none"))
        f.m_kind = Kind::None;
    else if (k == QLatin1String("money"))
        f.m_kind = Kind::Money;
    else if (k == QLatin1String("number"))
        f.m_kind = Kind::Number;
    else if (k == QLatin1String("date"))
        f.m_kind = Kind::Date;
    else if (k == QLatin1String("boolean"))
        f.m_kind = Kind::Boolean;
    else if (k == QLatin1String("choice"))
        f.m_kind = Kind::Choice;
    else
        throw ReportError(QStringLiteral("%1 is no format of the report engine (money, number, date, boolean, choice).").arg(kind));
    // The given pattern is checked before any default is applied, because choice has no default
    // pattern.
    if (f.m_kind == Kind::Choice && !pattern.contains(QLatin1Char('=')))
        throw ReportError(QStringLiteral("A choice format needs a pattern such as \"W=Weekly;F=Fortnightly\"."));
    f.m_pattern = pattern;
    // Only an empty pattern is replaced; none and choice keep theirs empty.
    if (f.m_pattern.isEmpty()) {
        switch (f.m_kind) {
        case Kind::Money: f.m_pattern = DefaultMoneyPattern; break;
        case Kind::Number: f.m_pattern = DefaultNumberPattern; break;
        case Kind::Date: f.m_pattern = DefaultDatePattern; break;
        case Kind::Boolean: f.m_pattern = DefaultBooleanPattern; break;
        case Kind::None:
        case Kind::Choice: break;
        }
    }
    return f;
}

QString ValueFormat::format(const QVariant& value) const
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (m_kind) {
    case Kind::None:
        return plain(value);
    case Kind::Money:
    case Kind::Number:
        return formatMoney(value);
    case Kind::Date:
        return formatDate(value);
    case Kind::Boolean: {
        const QStringList texts = m_pattern.split(QLatin1Char(';'));
        // The pattern is "true text;false text". A missing part gives empty text, so "Yes" alone
        // shows nothing for false.
        return truth(value) ? texts.value(0) : texts.value(1);
    }
    case Kind::Choice: {
        // The value's plain text is compared exactly with the code left of each "=", and the first
        // match wins. With "W=Weekly;F=Fortnightly", W shows Weekly, and a code not listed is
        // shown as it is.
        const QString code = plain(value);
        for (const QString& entry : m_pattern.split(QLatin1Char(';'))) {
            const qsizetype equals = entry.indexOf(QLatin1Char('='));
            if (equals >= 0 && entry.left(equals) == code)
                return entry.mid(equals + 1);
        }
        return code;
    }
    }
    return QString();
}

QString ValueFormat::formatMoney(const QVariant& value) const
{
    Money amount;
    if (value.canConvert<Money>() && value.typeId() == qMetaTypeId<Money>()) {
        amount = value.value<Money>();
    } else if (isWholeNumber(value) || value.typeId() == QMetaType::QString) {
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        if (!ok)
            return value.toString();   // text that is no number is shown as it stands
        amount = m_kind == Kind::Money ? Money::fromDb(n) : Money::fromDollars(n);
    } else {
        // Any other type, such as a double or a date, raises ReportError instead of being shown.
        throw ReportError(QStringLiteral("The value %1 cannot be shown as money or a number: it is no whole number.")
                              .arg(value.toString()));
    }
    return m_pattern == TwoDecimals ? amount.toString2() : amount.format(m_pattern);
}

QString ValueFormat::formatDate(const QVariant& value) const
{
    const QDateTime when = toDateTime(value);
    // Text that is no date is shown as it stands; other unreadable values show nothing.
    if (!when.isValid())
        return value.typeId() == QMetaType::QString ? value.toString() : QString();
    return when.toString(m_pattern);
}

QString ValueFormat::plain(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    // Money is written with two decimals, whatever the pattern.
    if (value.typeId() == qMetaTypeId<Money>())
        return value.value<Money>().toString2();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(DefaultDatePattern);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(DefaultDatePattern + QStringLiteral(" hh:mm"));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // Byte arrays show no text.
    case QMetaType::QByteArray:
        return QString();
    default:
        return value.toString();
    }
}

bool ValueFormat::truth(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return false;
    if (value.typeId() == qMetaTypeId<Money>())
        return !value.value<Money>().isZero();
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (isWholeNumber(value))
        return value.toLongLong() != 0;
    const QString text = value.toString().trimmed();
    // Text is false when blank, "0" or "false" in any case; "0.0" or "no" count as true.
    return !text.isEmpty() && text != QLatin1String("0") && text.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}
