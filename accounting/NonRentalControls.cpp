/*
 * Makes the widgets and layouts the non-rental pages share. Each widget function creates its
 * control with the given parent and name, then presets it (no selection, no negatives, read-only,
 * a length cap or alignment). Each grid or row function places widgets the caller already made
 * into fixed cells and adds captions, and the caller installs the returned layout. No state is
 * kept.
 */
#include "accounting/NonRentalControls.h"

#include "accounting/TrustLedger.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/MoneyEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace NonRentalControls {

namespace {

// The most characters a receipt comment edit accepts.
constexpr int CommentsLength = 254;

QComboBox* noChoiceYet(QWidget* parent, const char* name, const QStringList& items)
{
    auto* box = named(new QComboBox(parent), name);
    box->addItems(items);
    // Starts at -1, so no item is shown until the user makes a choice.
    box->setCurrentIndex(-1);
    return box;
}

} // namespace

QComboBox* paymentTypes(QWidget* parent, const char* name)
{
    return noChoiceYet(parent, name, TrustLedger::paymentTypes());
}

QComboBox* yesNo(QWidget* parent, const char* name)
{
    return noChoiceYet(parent, name, {QStringLiteral("YES"), QStringLiteral("NO")});
}

MoneyEdit* amount(QWidget* parent, const char* name)
{
    auto* edit = named(new MoneyEdit(parent), name);
    // Amount edits refuse negative values.
    edit->setAllowNegative(false);
    return edit;
}

QLineEdit* pickEdit(QWidget* parent, const char* name)
{
    auto* edit = named(new QLineEdit(parent), name);
    // Read-only: only a lease pick fills it.
    edit->setReadOnly(true);
    return edit;
}

QLabel* pickPanel(QWidget* parent, const char* name)
{
    auto* panel = named(new QLabel(parent), name);
    panel->setTextFormat(Qt::RichText);
    // A minimum height keeps room for the panel while it is still empty.
    panel->setMinimumHeight(48);
    panel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A long address wraps instead of widening the window.
    panel->setWordWrap(true);
    return panel;
}

QLineEdit* comments(QWidget* parent, const char* name)
{
    auto* edit = named(new QLineEdit(parent), name);
    edit->setMaxLength(CommentsLength);
    return edit;
}

QLineEdit* balance(QWidget* parent, const char* name)
{
    auto* edit = named(new QLineEdit(parent), name);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QGridLayout* pickGrid(QWidget* label, QLineEdit* edit, QPushButton* button, QLabel* panel)
{
    auto* grid = new QGridLayout;
    grid->addWidget(label, 0, 0);
    grid->addWidget(edit, 0, 1);
    grid->addWidget(button, 0, 2);
    // The panel spans all three columns on the second row.
    grid->addWidget(panel, 1, 0, 1, 3);
    // Only the edit's column takes extra width.
    grid->setColumnStretch(1, 1);
    // The button may have been made before its edit; Tab goes from the edit to the button.
    QWidget::setTabOrder(edit, button);
    return grid;
}

QGridLayout* moneyGrid(QWidget* parent, const QString& dateCaption, DatePicker* date, QComboBox* paymentType, QLineEdit* details,
                       const QString& amountCaption, MoneyEdit* amount)
{
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(dateCaption, parent), 0, 0);
    grid->addWidget(date, 0, 1);
    // A null payment type leaves row 0's two right-hand cells empty.
    if (paymentType) {
        grid->addWidget(new QLabel(QStringLiteral("Payment Type"), parent), 0, 2);
        grid->addWidget(paymentType, 0, 3);
    }
    grid->addWidget(new QLabel(QStringLiteral("Details"), parent), 1, 0);
    grid->addWidget(details, 1, 1, 1, 3);
    // The amount sits at the right of row 2, under the payment type, with the left cells left
    // blank.
    grid->addWidget(new QLabel(amountCaption, parent), 2, 2);
    grid->addWidget(amount, 2, 3);
    return grid;
}

QGridLayout* receivedGrid(QWidget* parent, DatePicker* date, QComboBox* paymentType, QLineEdit* details, MoneyEdit* amount)
{
    return moneyGrid(parent, QStringLiteral("Date paid"), date, paymentType, details, QStringLiteral("Amount paid"), amount);
}

QGridLayout* feesGrid(QWidget* parent, QComboBox* commission, QComboBox* management, QComboBox* userDefined)
{
    auto* grid = new QGridLayout;
    // Array order fixes the columns: commission, then management, then user defined.
    const std::pair<const char*, QComboBox*> fees[] = {
        {"Commission Fee", commission}, {"Management fee", management}, {"User Defined Fee", userDefined}};
    for (int column = 0; column < 3; ++column) {
        grid->addWidget(new QLabel(QString::fromLatin1(fees[column].first), parent), 0, column);
        grid->addWidget(fees[column].second, 1, column);
    }
    return grid;
}

QHBoxLayout* balanceRow(QWidget* parent, QLineEdit* edit, QLabel* image)
{
    auto* row = new QHBoxLayout;
    // The leading stretch pushes the caption, edit and image to the right.
    row->addStretch();
    row->addWidget(new QLabel(QStringLiteral("Balance"), parent));
    row->addWidget(edit);
    row->addWidget(image);
    return row;
}

QHBoxLayout* commentRow(QWidget* parent, QLineEdit* comments)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Receipt Comment"), parent));
    // Stretch factor 1 lets the comment edit take all the remaining width.
    row->addWidget(comments, 1);
    return row;
}

} // namespace NonRentalControls
