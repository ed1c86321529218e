/*
 * Builds the journal page: a typed reference, two sides (From lease and To lease) each with a
 * lease picker, date, details and amount, and a balance row. Picking a lease fills that side's
 * three ID strings and its read-only edit and panel, and setup clears them all. Every amount
 * change runs CalcJournal, which packs the widgets through entry() into a LeaseJournal::Entry and
 * shows its balance. process hands the same packed entry to LeaseJournal's operation through the
 * base page's save.
 */
#include "accounting/JournalPage.h"

#include "accounting/BalanceIndicator.h"
#include "accounting/NonRentalControls.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/MoneyEdit.h"
#include "shell/DataModule.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace NonRentalControls;

namespace {

// Fills only the three identifiers of a NonRentalSelection; every other field keeps its default.
NonRentalSelection lease(const QString& propertyID, const QString& leaseID, const QString& ownerID)
{
    NonRentalSelection s;
    s.propertyID = propertyID;
    s.leaseID = leaseID;
    s.ownerID = ownerID;
    return s;
}

// One side's controls under its caption.
QGroupBox* sideBox(QWidget* parent, const QString& caption, QPushButton* button, QLineEdit* lease, QLabel* panel,
                   DatePicker* date, QLineEdit* details, MoneyEdit* amount)
{
    // Stacks the lease pick grid over a date/details/amount form; the page's widgets are
    // reparented to the box when its layout takes them.
    auto* box = new QGroupBox(parent);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Date"), date);
    form->addRow(QStringLiteral("Details"), details);
    form->addRow(QStringLiteral("Amount"), amount);
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(pickGrid(new QLabel(caption, box), lease, button, panel));
    layout->addLayout(form);
    layout->addStretch();
    return box;
}

} // namespace

JournalPage::JournalPage(QWidget* parent)
    : NonRentalPage(parent), JournalRefEdit(named(new QLineEdit(this), "JournalRefEdit")),
      JournalLeaseFromBtn(named(new QPushButton(QStringLiteral("Select Lease"), this), "JournalLeaseFromBtn")),
      JournalLeaseFromEdit(pickEdit(this, "JournalLeaseFromEdit")), JournalSelectedLeaseFrom(pickPanel(this, "JournalSelectedLeaseFrom")),
      JournalDatePaidPickerFrom(named(new DatePicker(this), "JournalDatePaidPickerFrom")),
      JournalTransDetailsFrom(named(new QLineEdit(this), "JournalTransDetailsFrom")),
      JournalAmountPaidFromEdit(named(new MoneyEdit(this), "JournalAmountPaidFromEdit")),
      JournalLeaseToBtn(named(new QPushButton(QStringLiteral("Select Lease"), this), "JournalLeaseToBtn")),
      JournalLeaseToEdit(pickEdit(this, "JournalLeaseToEdit")), JournalSelectedLeaseTo(pickPanel(this, "JournalSelectedLeaseTo")),
      JournalDatePaidPickerTo(named(new DatePicker(this), "JournalDatePaidPickerTo")),
      JournalTransDetailsTo(named(new QLineEdit(this), "JournalTransDetailsTo")),
      JournalAmountPaidToEdit(named(new MoneyEdit(this), "JournalAmountPaidToEdit")),
      JournalBalanceEdit(balance(this, "JournalBalanceEdit")),
      JournalBalanceImage(named(new QLabel(this), "JournalBalanceImage"))
{
    // The reference is capped at LeaseJournal::RefLength characters.
    JournalRefEdit->setMaxLength(LeaseJournal::RefLength);
    JournalRefEdit->setMaximumWidth(120);
    // The pattern allows only letters and digits but also accepts an empty reference, which
    // validate then reports.
    JournalRefEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]*")), this));

    auto* ref = new QHBoxLayout;
    ref->addWidget(new QLabel(QStringLiteral("Ref"), this));
    ref->addWidget(JournalRefEdit);
    ref->addStretch();

    auto* sides = new QHBoxLayout;
    sides->addWidget(sideBox(this, QStringLiteral("From Lease ID"), JournalLeaseFromBtn, JournalLeaseFromEdit,
                             JournalSelectedLeaseFrom, JournalDatePaidPickerFrom, JournalTransDetailsFrom,
                             JournalAmountPaidFromEdit));
    sides->addWidget(sideBox(this, QStringLiteral("To Lease ID"), JournalLeaseToBtn, JournalLeaseToEdit,
                             JournalSelectedLeaseTo, JournalDatePaidPickerTo, JournalTransDetailsTo,
                             JournalAmountPaidToEdit));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ref);
    layout->addLayout(sides);
    layout->addLayout(balanceRow(this, JournalBalanceEdit, JournalBalanceImage));
    layout->addStretch();

    // The amount edits are wired to textChanged, so the balance is recomputed on every keystroke,
    // not only when focus leaves.
    connect(JournalLeaseFromBtn, &QPushButton::clicked, this, &JournalPage::JournalLeaseFromBtnClick);
    connect(JournalLeaseToBtn, &QPushButton::clicked, this, &JournalPage::JournalLeaseToBtnClick);
    connect(JournalAmountPaidFromEdit, &QLineEdit::textChanged, this, &JournalPage::JournalAmountPaidFromEditChange);
    connect(JournalAmountPaidToEdit, &QLineEdit::textChanged, this, &JournalPage::JournalAmountPaidToEditChange);
}

void JournalPage::setup()
{
    setPaymentDates({JournalDatePaidPickerFrom, JournalDatePaidPickerTo});
    // Clears the IDs of the previous journal so its leases cannot reach the next entry.
    for (QString* member : {&FromPropertyIDStr, &FromLeaseIDStr, &FromOwnerIDStr, &ToPropertyIDStr, &ToLeaseIDStr, &ToOwnerIDStr})
        member->clear();
    for (QLineEdit* edit : {JournalRefEdit, JournalLeaseFromEdit, JournalLeaseToEdit, JournalTransDetailsFrom, JournalTransDetailsTo})
        edit->clear();
    JournalSelectedLeaseFrom->clear();
    JournalSelectedLeaseTo->clear();
    JournalAmountPaidFromEdit->setValue(Money());
    JournalAmountPaidToEdit->setValue(Money());
    // Recomputes after clearing, so the indicator shows both amounts at zero, which counts as not
    // balanced.
    CalcJournal();
}

void JournalPage::JournalLeaseFromBtnClick()
{
    pickSide(FromPropertyIDStr, FromLeaseIDStr, FromOwnerIDStr, JournalLeaseFromEdit, JournalSelectedLeaseFrom);
}

void JournalPage::JournalLeaseToBtnClick()
{
    pickSide(ToPropertyIDStr, ToLeaseIDStr, ToOwnerIDStr, JournalLeaseToEdit, JournalSelectedLeaseTo);
}

void JournalPage::pickSide(QString& propertyID, QString& leaseID, QString& ownerID, QLineEdit* edit, QLabel* panel)
{
    // A cancelled pick returns no selection and leaves that side exactly as it was.
    if (const std::optional<Selection> s = pickSelection(false)) {
        propertyID = s->propertyID;
        leaseID = s->leaseID;
        ownerID = s->ownerID;
        // The edit shows the lease ID, and entry() later reads the lease ID back from this edit
        // text.
        edit->setText(s->leaseID);
        panel->setText(selectionHtml(*s));
    }
}

void JournalPage::JournalAmountPaidFromEditChange()
{
    CalcJournal();
}

void JournalPage::JournalAmountPaidToEditChange()
{
    CalcJournal();
}

void JournalPage::CalcJournal()
{
    const LeaseJournal::Entry e = entry();
    // With From 100.00 and To 60.00 the balance is 40.00 and not balanced; with both at 0.00 the
    // balance is zero, but it is still not balanced because nothing is moved.
    BalanceIndicator::show(JournalBalanceEdit, JournalBalanceImage, LeaseJournal::balance(e), LeaseJournal::balanced(e));
}

LeaseJournal::Entry JournalPage::entry() const
{
    // Empty amount edits count as zero through valueOrZero, so validate reports "Amounts cannot be
    // 0.00" rather than failing to read them.
    return {JournalRefEdit->text(),
            {lease(FromPropertyIDStr, JournalLeaseFromEdit->text(), FromOwnerIDStr), JournalDatePaidPickerFrom->date(),
             JournalTransDetailsFrom->text(), JournalAmountPaidFromEdit->valueOrZero()},
            {lease(ToPropertyIDStr, JournalLeaseToEdit->text(), ToOwnerIDStr), JournalDatePaidPickerTo->date(),
             JournalTransDetailsTo->text(), JournalAmountPaidToEdit->valueOrZero()}};
}

// The journal is a local, and the operation's checks and writes capture it, so they are used
// within save while it still exists; the entry is captured by value, as it stood at Accept.
bool JournalPage::process()
{
    const LeaseJournal journal(*DM);
    return save(journal.operation(entry()));
}
