/*
 * Parses the text inside one pair of template brackets into an Expression. A small scanner walks
 * the source left to right and skips whitespace before each token. parse reads a leading
 * identifier and branches on what follows it: an opening bracket makes a function call, a dot
 * makes a field, and anything else makes a variable. Every error goes through fail, which throws
 * ReportError quoting the trimmed source, so parse either returns a complete expression or throws.
 */
#include "platform/report/Expression.h"

#include "platform/report/ReportError.h"

namespace {

// A small hand-written scanner: the grammar has no operators, so there is nothing to gain from more.
class Scanner {
public:
    // Only a reference to the text is kept, so the scanner must not outlive the string it was
    // given.
    explicit Scanner(const QString& text) : m_text(text) {}

    void skipSpace()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }
    bool atEnd()
    {
        skipSpace();
        return m_pos >= m_text.size();
    }
    bool take(QChar c)
    {
        skipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    QString identifier()
    {
        skipSpace();
        const qsizetype start = m_pos;
        // An identifier may start with a digit as well as a letter. It stops at the first
        // character that is not a letter, digit or underscore, and is empty when no such character
        // is found.
        while (m_pos < m_text.size() && (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == QLatin1Char('_')))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }
    // "name" or a bare identifier
    QString fieldName()
    {
        skipSpace();
        if (!take(QLatin1Char('"')))
            return identifier();
        // A quoted name runs to the next quote, with no escapes, so it may hold spaces and dots
        // but never a quote. An unclosed quote gives an empty name, which the callers report as an
        // error.
        const qsizetype close = m_text.indexOf(QLatin1Char('"'), m_pos);
        if (close < 0)
            return QString();
        const QString name = m_text.mid(m_pos, close - m_pos);
        m_pos = close + 1;
        return name;
    }

private:
    const QString& m_text;
    qsizetype m_pos = 0;
};

[[noreturn]] void fail(const QString& source, const QString& why)
{
    throw ReportError(QStringLiteral("The expression [%1] %2.").arg(source, why));
}

void readField(Scanner& s, Expression& e)
{
    e.dataset = s.identifier();
    if (e.dataset.isEmpty() || !s.take(QLatin1Char('.')))
        fail(e.source, QStringLiteral("needs a field written as Dataset.\"field\""));
    e.field = s.fieldName();
    if (e.field.isEmpty())
        fail(e.source, QStringLiteral("names no field"));
}

} // namespace

Expression Expression::parse(const QString& source)
{
    Expression e;
    e.source = source.trimmed();
    // The scanner runs on the untrimmed source. Leading and trailing space still does not matter,
    // because every token skips space first and atEnd does too.
    Scanner s(source);
    const QString first = s.identifier();
    if (first.isEmpty())
        fail(e.source, QStringLiteral("is empty or starts with a character that no name can start with"));

    if (s.take(QLatin1Char('('))) {
        // Function names are matched without regard to case, so "sum(Orders.amount)" and
        // "SUM(Orders.amount)" parse alike.
        const QString function = first.toUpper();
        if (function == QLatin1String("SUM") || function == QLatin1String("RUNNINGSUM")) {
            e.kind = function == QLatin1String("SUM") ? Kind::Sum : Kind::RunningSum;
            readField(s, e);
            // A group is read only for RUNNINGSUM. "SUM(A.b, G)" stops at the comma and fails for
            // its missing closing bracket.
            if (e.kind == Kind::RunningSum && s.take(QLatin1Char(','))) {
                e.group = s.identifier();
                if (e.group.isEmpty())
                    fail(e.source, QStringLiteral("names no group after the comma"));
            }
        } else if (function == QLatin1String("COUNT")) {
            e.kind = Kind::Count;
            e.dataset = s.identifier();
            if (e.dataset.isEmpty())
                fail(e.source, QStringLiteral("names no dataset to count"));
        } else {
            fail(e.source, QStringLiteral("calls %1, which is no function of the report engine").arg(first));
        }
        if (!s.take(QLatin1Char(')')))
            fail(e.source, QStringLiteral("misses its closing bracket"));
    } else if (s.take(QLatin1Char('.'))) {
        e.kind = Kind::Field;
        e.dataset = first;
        e.field = s.fieldName();
        if (e.field.isEmpty())
            fail(e.source, QStringLiteral("names no field"));
    } else {
        e.kind = Kind::Variable;
        e.name = first;
    }
    // Anything left after a complete expression is an error. For example, "Orders.total x" fails
    // here after Orders.
    if (!s.atEnd())
        fail(e.source, QStringLiteral("has text the engine does not understand after %1").arg(first));
    return e;
}
