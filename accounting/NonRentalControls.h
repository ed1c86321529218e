#pragma once

#include <QString>

class DatePicker;
class MoneyEdit;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The controls the non-rental pages have in common, made alike on every page.
namespace NonRentalControls {

template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// How the money came in, no choice made yet.
QComboBox* paymentTypes(QWidget* parent, const char* name);
// Amounts as typed, never negative.
MoneyEdit* amount(QWidget* parent, const char* name);
// The read-only edit that shows the pick.
QLineEdit* pickEdit(QWidget* parent, const char* name);
// The mini-HTML panel that shows the pick.
QLabel* pickPanel(QWidget* parent, const char* name);
// A fee's YES or NO, no choice made yet.
QComboBox* yesNo(QWidget* parent, const char* name);
// The receipt's comment.
QLineEdit* comments(QWidget* parent, const char* name);

// The signed balance, read only.
QLineEdit* balance(QWidget* parent, const char* name);

// The edit, the button that picks into it and, below them, the panel that shows the pick.
QGridLayout* pickGrid(QWidget* label, QLineEdit* edit, QPushButton* button, QLabel* panel);
// A date and, when given, the payment type; the details; the amount.
QGridLayout* moneyGrid(QWidget* parent, const QString& dateCaption, DatePicker* date, QComboBox* paymentType, QLineEdit* details,
                       const QString& amountCaption, MoneyEdit* amount);
// The money received: date paid and payment type, details, amount paid.
QGridLayout* receivedGrid(QWidget* parent, DatePicker* date, QComboBox* paymentType, QLineEdit* details, MoneyEdit* amount);
// The owner's three fees, each caption above its YES/NO choice.
QGridLayout* feesGrid(QWidget* parent, QComboBox* commission, QComboBox* management, QComboBox* userDefined);
// "Balance" with its edit and state picture, at the right.
QHBoxLayout* balanceRow(QWidget* parent, QLineEdit* edit, QLabel* image);
// "Receipt Comment" and its edit.
QHBoxLayout* commentRow(QWidget* parent, QLineEdit* comments);

} // namespace NonRentalControls
