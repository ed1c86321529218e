#pragma once

#include <QString>

class DatePicker;
class MoneyEdit;
class QComboBox;
class QLabel;
class QLineEdit;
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

} // namespace NonRentalControls
