/*
 * Splits template text into literal and expression segments, kept in the order they appear.
 * Evaluation joins the literals with the formatted value of each expression, taken from an
 * ExpressionContext. Parsing scans one character at a time, gathering literal text until an
 * opening bracket that is not doubled. The original text is kept as the source. isTrue reuses
 * evaluate unless the text is exactly one expression.
 */
#include "platform/report/TextTemplate.h"

#include "platform/report/ExpressionContext.h"
#include "platform/report/ReportError.h"
#include "platform/report/ValueFormat.h"

TextTemplate TextTemplate::parse(const QString& text)
{
    TextTemplate t;
    t.m_source = text;
    QString literal;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const QChar c = text[pos];
        if (c != QLatin1Char('[')) {
            literal += c;
            ++pos;
            continue;
        }
        // "[[" adds a single "[" to the literal and skips both characters, so "a[[b" gives the
        // literal "a[b". A "]" outside brackets simply stays literal.
        if (pos + 1 < text.size() && text[pos + 1] == QLatin1Char('[')) {
            literal += c;
            pos += 2;
            continue;
        }
        // The expression runs to the first "]" after the opening bracket, so it cannot contain "]"
        // itself. For example, "No. [x]" gives the literal "No. " followed by the expression x.
        const qsizetype close = text.indexOf(QLatin1Char(']'), pos + 1);
        if (close < 0)
            throw ReportError(QStringLiteral("The text \"%1\" opens a bracket that is never closed.").arg(text));
        // The pending literal is stored before the expression so that segments keep the order of
        // the text.
        if (!literal.isEmpty()) {
            t.m_segments.append({literal, false, {}});
            literal.clear();
        }
        t.m_segments.append({QString(), true, Expression::parse(text.mid(pos + 1, close - pos - 1))});
        pos = close + 1;
    }
    if (!literal.isEmpty())
        t.m_segments.append({literal, false, {}});
    return t;
}

bool TextTemplate::hasExpressions() const
{
    for (const Segment& s : m_segments)
        if (s.isExpression)
            return true;
    return false;
}

const Expression* TextTemplate::soleExpression() const
{
    // Only text with nothing around the expression qualifies; " [x]" has a leading literal and
    // gives null.
    return m_segments.size() == 1 && m_segments.first().isExpression ? &m_segments.first().expression : nullptr;
}

// The pointers point into this template's own segments, so callers can change its expressions in
// place.
QList<Expression*> TextTemplate::expressions()
{
    QList<Expression*> out;
    for (Segment& s : m_segments)
        if (s.isExpression)
            out.append(&s.expression);
    return out;
}

QString TextTemplate::evaluate(ExpressionContext& context, const ValueFormat& format, bool escapeHtml) const
{
    QString out;
    for (const Segment& s : m_segments) {
        if (!s.isExpression) {
            out += s.literal;
            continue;
        }
        const QVariant v = context.value(s.expression);
        // A count is shown plainly rather than through the field's format, so it is never written
        // as money or a date.
        QString value = s.expression.isCount() ? ValueFormat::plain(v) : format.format(v);
        if (escapeHtml)
            value = value.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br/>"));
        out += value;
    }
    return out;
}

bool TextTemplate::isTrue(ExpressionContext& context, const ValueFormat& format) const
{
    if (const Expression* e = soleExpression())
        return ValueFormat::truth(context.value(*e));
    // Otherwise, any non-blank text after evaluation is true: "[x] " with x empty gives " ", which
    // trims to nothing and is false.
    return !evaluate(context, format).trimmed().isEmpty();
}
