/*
 * Evaluates spreadsheet-style money formulas and rewrites their cell references after a row is
 * inserted or removed. Both start from tokenize, which splits the text after an optional leading
 * '=' into numbers, letter-and-digit references, names, single-character operators and #REF!
 * markers, failing on any other character. Evaluator is a recursive-descent parser that computes
 * while it parses, reads cells through the caller's Lookup and reports any failure by throwing
 * Failed, which evaluate turns into an empty result. rewrite replaces only the text of references
 * and ranges, keeping the rest of the formula and its spacing as written.
 */
#include "accounting/SheetFormula.h"

#include <QList>

#include <stdexcept>

namespace {

// start and length locate the token in the original formula so rewrite can splice it; row and
// column are set only for Ref tokens.
struct Token {
    enum Kind { Number, Ref, Name, Op, RefError };
    Kind kind;
    qsizetype start;
    qsizetype length;
    QString text;
    int row = 0;
    int column = 0;
};

const QString RefErrorText = QStringLiteral("#REF!");

bool isLetter(QChar c) { return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')); }
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Nothing for a character that belongs to no token.
std::optional<QList<Token>> tokenize(const QString& formula)
{
    QList<Token> tokens;
    qsizetype i = formula.startsWith(QLatin1Char('=')) ? 1 : 0;
    while (i < formula.size()) {
        const QChar c = formula.at(i);
        const qsizetype start = i;
        if (c.isSpace()) {
            ++i;
        } else if (isDigit(c) || c == QLatin1Char('.')) {
            while (i < formula.size() && (isDigit(formula.at(i)) || formula.at(i) == QLatin1Char('.')))
                ++i;
            tokens.append({Token::Number, start, i - start, formula.mid(start, i - start)});
        } else if (isLetter(c)) {
            while (i < formula.size() && isLetter(formula.at(i)))
                ++i;
            while (i < formula.size() && isDigit(formula.at(i)))
                ++i;
            // "B12" becomes a Ref with row 12, column 2; letters alone, such as "SUM", stay a
            // Name.
            Token t{Token::Name, start, i - start, formula.mid(start, i - start)};
            if (SheetFormula::parseAddress(t.text, t.row, t.column))
                t.kind = Token::Ref;
            else if (isDigit(formula.at(i - 1)))
                return std::nullopt;   // letters and digits that make no address
            tokens.append(t);
        } else if (formula.mid(i, RefErrorText.size()).compare(RefErrorText, Qt::CaseInsensitive) == 0) {
            i += RefErrorText.size();
            tokens.append({Token::RefError, start, i - start, RefErrorText});
        } else if (QStringLiteral("+-*/():,").contains(c)) {
            ++i;
            tokens.append({Token::Op, start, 1, QString(c)});
        } else {
            return std::nullopt;
        }
    }
    return tokens;
}

struct Failed {};   // unwinds a failed evaluation to its top

// Grammar: expression is terms joined by + or -, term is factors joined by * or /, factor is a
// signed factor, a parenthesised expression, a number, a reference or SUM; both loops are
// left-associative, so "10-2-3" gives 5.
class Evaluator {
public:
    Evaluator(const QList<Token>& tokens, const SheetFormula::Lookup& lookup) : m_tokens(tokens), m_lookup(lookup) {}

    Money formula()
    {
        const Money value = expression();
        // Leftover tokens fail the formula, e.g. "1 2" stops after 1.
        if (m_pos != m_tokens.size())
            throw Failed{};
        return value;
    }

private:
    bool nextIs(const char* op) const
    {
        return m_pos < m_tokens.size() && m_tokens.at(m_pos).kind == Token::Op && m_tokens.at(m_pos).text == QLatin1String(op);
    }
    void expect(const char* op)
    {
        if (!nextIs(op))
            throw Failed{};
        ++m_pos;
    }

    Money expression()
    {
        Money value = term();
        while (nextIs("+") || nextIs("-")) {
            const bool plus = m_tokens.at(m_pos++).text == QLatin1String("+");
            const Money right = term();
            value = plus ? value + right : value - right;
        }
        return value;
    }

    Money term()
    {
        Money value = factor();
        while (nextIs("*") || nextIs("/")) {
            const bool times = m_tokens.at(m_pos++).text == QLatin1String("*");
            const Money right = factor();
            // Division by zero fails before dividedBy is called.
            if (!times && right.isZero())
                throw Failed{};
            value = times ? value.times(right) : value.dividedBy(right);
        }
        return value;
    }

    Money factor()
    {
        if (m_pos >= m_tokens.size())
            throw Failed{};
        if (nextIs("-")) {
            ++m_pos;
            // Signs nest, so "--5" gives 5.
            return -factor();
        }
        if (nextIs("+")) {
            ++m_pos;
            return factor();
        }
        if (nextIs("(")) {
            ++m_pos;
            const Money value = expression();
            expect(")");
            return value;
        }
        const Token& t = m_tokens.at(m_pos++);
        switch (t.kind) {
        case Token::Number: {
            const std::optional<Money> number = Money::parse(t.text);
            if (!number)
                throw Failed{};
            return *number;
        }
        case Token::Ref:
            return cell(t.row, t.column);
        case Token::Name:
            if (t.text.compare(QLatin1String("SUM"), Qt::CaseInsensitive) != 0)
                throw Failed{};
            return sum();
        // Operators in factor position and #REF! markers fail, so any formula holding #REF! has no
        // value.
        default:
            throw Failed{};
        }
    }

    Money cell(int row, int column)
    {
        const SheetFormula::Operand operand = m_lookup(row, column);
        switch (operand.type) {
        // An empty cell counts as zero; any other non-number cell fails the formula.
        case SheetFormula::Operand::Type::Empty: return Money();
        case SheetFormula::Operand::Type::Number: return operand.number;
        default: throw Failed{};
        }
    }

    Money sum()
    {
        // Takes only one reference or one range, not expressions; corners may be in either order,
        // so SUM(B3:A1) covers A1 to B3.
        expect("(");
        if (m_pos >= m_tokens.size() || m_tokens.at(m_pos).kind != Token::Ref)
            throw Failed{};
        const Token first = m_tokens.at(m_pos++);
        Token last = first;
        if (nextIs(":")) {
            ++m_pos;
            if (m_pos >= m_tokens.size() || m_tokens.at(m_pos).kind != Token::Ref)
                throw Failed{};
            last = m_tokens.at(m_pos++);
        }
        expect(")");
        Money total;
        for (int r = std::min(first.row, last.row); r <= std::max(first.row, last.row); ++r)
            for (int c = std::min(first.column, last.column); c <= std::max(first.column, last.column); ++c) {
                const SheetFormula::Operand operand = m_lookup(r, c);
                if (operand.type == SheetFormula::Operand::Type::Error)
                    throw Failed{};
                // Cells that are neither numbers nor errors add nothing.
                if (operand.type == SheetFormula::Operand::Type::Number)
                    total += operand.number;
            }
        return total;
    }

    // Held by reference, so the Evaluator must not outlive the tokens and lookup it was given.
    const QList<Token>& m_tokens;
    const SheetFormula::Lookup& m_lookup;
    qsizetype m_pos = 0;
};

// Rewrites every reference and range through `single` and `range`; an empty replacement means
// the reference is gone (#REF!).
template <typename Single, typename Range>
QString rewrite(const QString& formula, Single single, Range range)
{
    const std::optional<QList<Token>> tokens = tokenize(formula);
    // A formula that does not tokenize is returned unchanged.
    if (!tokens)
        return formula;
    struct Edit { qsizetype start, length; QString text; };
    QList<Edit> edits;
    const QList<Token>& t = *tokens;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t.at(i).kind != Token::Ref)
            continue;
        // A range is Ref, ':', Ref; the callback gets only its rows, and columns are never
        // changed.
        const bool isRange = i + 2 < t.size() && t.at(i + 1).kind == Token::Op && t.at(i + 1).text == QLatin1String(":")
                             && t.at(i + 2).kind == Token::Ref;
        if (isRange) {
            int top = std::min(t.at(i).row, t.at(i + 2).row);
            int bottom = std::max(t.at(i).row, t.at(i + 2).row);
            const int left = std::min(t.at(i).column, t.at(i + 2).column);
            const int right = std::max(t.at(i).column, t.at(i + 2).column);
            const qsizetype end = t.at(i + 2).start + t.at(i + 2).length;
            // The range is written back normalised, so "B3:A1" becomes "A1:B3"; a refused range
            // turns into a single #REF!.
            const QString text = range(top, bottom)
                ? SheetFormula::address(top, left) + QLatin1Char(':') + SheetFormula::address(bottom, right)
                : RefErrorText;
            edits.append({t.at(i).start, end - t.at(i).start, text});
            i += 2;
        } else {
            int row = t.at(i).row;
            const QString text = single(row) ? SheetFormula::address(row, t.at(i).column) : RefErrorText;
            edits.append({t.at(i).start, t.at(i).length, text});
        }
    }
    QString out = formula;
    // Applied from last to first so a replacement of a different length does not move the start of
    // any edit still to be applied.
    for (qsizetype i = edits.size() - 1; i >= 0; --i)
        out.replace(edits.at(i).start, edits.at(i).length, edits.at(i).text);
    return out;
}

} // namespace

std::optional<Money> SheetFormula::evaluate(const QString& formula, const Lookup& lookup)
{
    const std::optional<QList<Token>> tokens = tokenize(formula);
    // A formula with no tokens, such as "=" alone, has no value.
    if (!tokens || tokens->isEmpty())
        return std::nullopt;
    try {
        return Evaluator(*tokens, lookup).formula();
    } catch (const Failed&) {
        return std::nullopt;
    } catch (const std::exception&) {   // arithmetic beyond the money range
        return std::nullopt;
    }
}

QString SheetFormula::afterRowInserted(const QString& formula, int row)
{
    return rewrite(
        formula,
        [row](int& r) { if (r >= row) ++r; return true; },
        [row](int& top, int& bottom) {
            if (top >= row)
                ++top;
            // A range ending just above the new row grows over it: inserting row 4 turns A1:A3
            // into A1:A4, A4:A6 into A5:A7 and A2:A5 into A2:A6, while a single A3 stays.
            if (bottom >= row - 1)
                ++bottom;
            return true;
        });
}

QString SheetFormula::afterRowRemoved(const QString& formula, int row)
{
    return rewrite(
        formula,
        [row](int& r) {
            // A single reference to the removed row becomes #REF!.
            if (r == row)
                return false;
            if (r > row)
                --r;
            return true;
        },
        [row](int& top, int& bottom) {
            // A range is lost only when it is exactly the removed row; otherwise it shrinks:
            // removing row 4 turns A2:A6 into A2:A5, A4:A6 into A4:A5 and A5:A8 into A4:A7.
            if (top == row && bottom == row)
                return false;
            if (top > row)
                --top;
            if (bottom >= row)
                --bottom;
            return true;
        });
}

QString SheetFormula::address(int row, int column)
{
    QString letters;
    // Letters count from 1 without a zero digit: column 1 is A, 26 is Z, 27 is AA; a column of 0
    // or less gives no letters.
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QLatin1Char(char('A' + (c - 1) % 26)));
    return letters + QString::number(row);
}

bool SheetFormula::parseAddress(QStringView text, int& row, int& column)
{
    qsizetype i = 0;
    int c = 0;
    // "AB12" gives column 28; letters stop adding once the column reaches 1000, and any letters
    // left then fail the number conversion.
    while (i < text.size() && isLetter(text.at(i)) && c < 1000)
        c = c * 26 + (text.at(i++).toUpper().unicode() - 'A' + 1);
    // Refuses text with no letters, no digits after them, or a row with a leading zero such as
    // "A01".
    if (i == 0 || i == text.size() || text.at(i) == QLatin1Char('0'))
        return false;
    bool ok = false;
    const int r = text.mid(i).toInt(&ok);
    if (!ok || r <= 0)
        return false;
    // toInt alone would accept text such as a sign before the digits, so every remaining character
    // must be a digit.
    for (qsizetype j = i; j < text.size(); ++j)
        if (!isDigit(text.at(j)))
            return false;
    row = r;
    column = c;
    return true;
}
