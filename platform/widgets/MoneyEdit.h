#pragma once

#include "platform/money/Money.h"

#include <QLineEdit>

#include <optional>

// An edit for an amount or a rate held as Money. It accepts digits, one point and up to four
// decimals (an optional leading minus), so the typed text always converts exactly.
class MoneyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MoneyEdit(QWidget* parent = nullptr);

    // The fewest decimals shown by setValue (2 by default); more show when the value has them.
    void setDecimals(int decimals);
    int decimals() const { return m_decimals; }
    void setAllowNegative(bool allow);

    // The typed amount: nothing when the edit is blank (or holds only "-" or ".").
    std::optional<Money> value() const;
    Money valueOrZero() const { return value().value_or(Money()); }
    bool isBlank() const { return !value().has_value(); }

    void setValue(Money value);
    void setValue(std::optional<Money> value);

    // The text setValue shows: at least `decimals` decimals, never losing a stored digit.
    static QString display(Money value, int decimals);

private:
    void updateValidator();

    int m_decimals = 2;
    bool m_allowNegative = true;
};
