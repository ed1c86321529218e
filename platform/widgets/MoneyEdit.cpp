/*
 * Keeps a line edit's text to amounts with at most four decimals and converts between that text
 * and Money. When showing a value, trailing zeros are trimmed only down to the chosen minimum
 * number of decimals.
 */
#include "platform/widgets/MoneyEdit.h"

#include <QRegularExpressionValidator>

MoneyEdit::MoneyEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    updateValidator();
}

void MoneyEdit::setDecimals(int decimals)
{
    // Clamped to 0..4, the range display can trim to; it affects only later setValue calls.
    m_decimals = qBound(0, decimals, 4);
}

void MoneyEdit::setAllowNegative(bool allow)
{
    m_allowNegative = allow;
    updateValidator();
}

void MoneyEdit::updateValidator()
{
    const QString sign = m_allowNegative ? QStringLiteral("-?") : QString();
    // Allows up to 13 whole digits and 4 decimals. Each call installs a new validator owned by
    // this edit.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^%1[0-9]{0,13}(\\.[0-9]{0,4})?$").arg(sign)), this));
}

std::optional<Money> MoneyEdit::value() const
{
    return Money::parse(text());
}

void MoneyEdit::setValue(Money value)
{
    setText(display(value, m_decimals));
}

void MoneyEdit::setValue(std::optional<Money> value)
{
    if (value)
        setValue(*value);
    else
        clear();
}

QString MoneyEdit::display(Money value, int decimals)
{
    QString text = value.toString4();
    const int point = int(text.indexOf(QLatin1Char('.')));
    int keep = 4;
    // Relies on toString4 giving four digits after the point. For example, "12.5000" with 2
    // decimals trims to keep 2, giving "12.50"; "12.0000" with 0 decimals reaches keep 0 and drops
    // the point, giving "12".
    while (keep > decimals && text.at(point + keep) == QLatin1Char('0'))
        --keep;
    text.truncate(keep == 0 ? point : point + keep + 1);
    return text;
}
