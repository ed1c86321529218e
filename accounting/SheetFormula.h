#pragma once

#include "platform/money/Money.h"

#include <QString>

#include <functional>
#include <optional>

// The formulas of a small money sheet: "=E6+E9-E13", "=SUM(E8:E12)", "=(D17+D19)*2/4".
// Numbers (up to four decimals), cell references (column letters from A for the first column,
// rows from 1), + - * /, unary minus, parentheses and SUM over one range. Arithmetic is exact
// money arithmetic: products and quotients truncate at the fourth decimal.
class SheetFormula {
public:
    // What a referenced cell holds, as a formula sees it.
    struct Operand {
        enum class Type { Empty, Number, Other, Error };
        Type type = Type::Empty;
        Money number;
    };
    using Lookup = std::function<Operand(int row, int column)>;

    // The value, or nothing for a malformed formula, a reference to text or to an error, a deleted
    // reference or a division by zero. An empty cell counts as 0; SUM passes over text and dates.
    static std::optional<Money> evaluate(const QString& formula, const Lookup& lookup);

    // The formula after a row was inserted at `row`: references at or below it move down, and a
    // range that ends on the row above grows to take the new row in.
    static QString afterRowInserted(const QString& formula, int row);
    // The formula after row `row` was removed: references below it move up, a range shrinks, and a
    // reference to the removed row itself becomes #REF!.
    static QString afterRowRemoved(const QString& formula, int row);

    // "E26" for row 26, column 5; parseAddress gives false for anything else.
    static QString address(int row, int column);
    static bool parseAddress(QStringView text, int& row, int& column);
};
