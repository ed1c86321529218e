#pragma once

#include "platform/money/Money.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QVariant>

// One cell of the bank reconciliation sheet. Its kind says what the user may type into it, and
// shows as the cell's colour: pale yellow for money, light orange for dates, light blue for text;
// a cell of no colour is read-only. A formula cell is read-only and holds its last result.
struct BankRecCell {
    enum class Kind { ReadOnly, Money, Date, Text };

    Kind kind = Kind::ReadOnly;
    Qt::AlignmentFlag alignment = Qt::AlignLeft;   // horizontal; every cell is centred vertically
    QVariant value;      // Money, QDate or QString; invalid when empty
    QString formula;     // "=..." or empty
    bool failed = false; // the formula gave no value: the cell shows "Error"

    bool isEditable() const { return kind != Kind::ReadOnly && formula.isEmpty(); }
    bool isEmpty() const { return kind == Kind::ReadOnly && alignment == Qt::AlignLeft && !value.isValid() && formula.isEmpty(); }

    // The colour of a kind (colour numbers 0x99FFFF, 0x99CCFF and 0xFFCC99 in blue-green-red order);
    // invalid for read-only cells.
    static QColor colour(Kind kind)
    {
        switch (kind) {
        case Kind::Money: return QColor(0xFF, 0xFF, 0x99);
        case Kind::Date: return QColor(0xFF, 0xCC, 0x99);
        case Kind::Text: return QColor(0x99, 0xCC, 0xFF);
        case Kind::ReadOnly: break;
        }
        return QColor();
    }
};
