/*
 * Holds the work all non-rental pages share. It loads the open month's dates into date pickers,
 * runs the shared lease/property picker and keeps the page's one accepted pick. It also renders
 * that pick as HTML, reads the income controls into a NonRentalIncome and saves through Receipting
 * with the page's preview. A subclass changes its pick through pick or clearSelection, gathers its
 * entry with readIncome and commits with save.
 */
#include "accounting/NonRentalPage.h"

#include "accounting/NonRentalIncome.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/MoneyEdit.h"
#include "register/LeaseSelectForm.h"
#include "shell/DataModule.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

NonRentalPage::NonRentalPage(QWidget* parent)
    : QWidget(parent), m_preview([](const QString& ref) { DM->PrintReceipt(ref); })
{
}

void NonRentalPage::setPaymentDates(std::initializer_list<DatePicker*> pickers)
{
    // The EOM dates are reloaded before EOMStart is read, so each call sees the current open
    // month.
    DM->GetCurrentEOMDates();
    const QDate start = DM->EOMStart.date();
    for (DatePicker* picker : pickers) {
        // The earliest date that can be picked is the open month's first day.
        picker->setRange(start, QDate());
        // If the month starts on the 1st and today is the 15th, the picker shows the 15th. If the
        // month starts after today, it shows the month's start.
        picker->setDate(std::max(QDate::currentDate(), start));
    }
}

std::optional<NonRentalPage::Selection> NonRentalPage::pickSelection(bool property)
{
    // Having no picker window is treated the same as a cancelled pick.
    if (!LeaseSelect)
        return std::nullopt;
    // SelectMode 1 asks for a property and 0 asks for a lease.
    LeaseSelect->SelectMode = property ? 1 : 0;
    Dialogs::execModal(LeaseSelect);
    if (!LeaseSelect->Accepted)
        return std::nullopt;
    Selection s;
    s.property = property;
    s.propertyID = LeaseSelect->PropertyIDStr;
    s.address = LeaseSelect->AddressStr;
    s.ownerID = LeaseSelect->OwnerIDStr;
    // The picker keeps the lease texts of an earlier lease pick: a property has none.
    if (property) {
        s.ownerName = LeaseSelect->OwnerNameStr;
    } else {
        s.leaseID = LeaseSelect->LeaseIDStr;
        s.tenants = LeaseSelect->TenantsStr;
    }
    return s;
}

QString NonRentalPage::selectionHtml(const Selection& s)
{
    QString html = QStringLiteral("<b>Property code:</b> ") + s.propertyID.toHtmlEscaped() + QStringLiteral("<br><b>Address:</b> ")
                   + s.address.toHtmlEscaped();
    if (s.property)
        html += QStringLiteral("<br><b>Owner:</b> ") + s.ownerName.toHtmlEscaped();
    else
        html += QStringLiteral("<br><b>Tenant(s):</b> ") + s.tenants.toHtmlEscaped();
    return html;
}

bool NonRentalPage::save(const Receipting::Operation& operation)
{
    // Only the Saved outcome counts as success; every other outcome returns false.
    return Receipting(*DM, m_preview).run(operation) == Receipting::Outcome::Saved;
}

bool NonRentalPage::pick(bool property, QLineEdit* edit, QLabel* panel)
{
    std::optional<Selection> picked = pickSelection(property);
    if (!picked)
        return false;
    // The old selection is replaced only after a pick is accepted, so a cancel leaves the edit and
    // panel unchanged.
    m_selection = std::move(picked);
    edit->setText(m_selection->id());
    panel->setText(selectionHtml(*m_selection));
    return true;
}

void NonRentalPage::clearSelection(QLineEdit* edit, QLabel* panel)
{
    m_selection.reset();
    edit->clear();
    panel->clear();
}

void NonRentalPage::clearIncome(QComboBox* paymentType, QLineEdit* details, MoneyEdit* amount, QLineEdit* comments)
{
    paymentType->setCurrentIndex(-1);
    details->clear();
    amount->setValue(Money());
    comments->clear();
}

void NonRentalPage::readIncome(NonRentalIncome& income, const DatePicker* date, const QComboBox* paymentType,
                               const QLineEdit* details, const MoneyEdit* amount, const QLineEdit* comments) const
{
    // With no pick, a default selection is used: not a property and with empty IDs, so rowOn gives
    // lease ID 0.
    income.pick = m_selection.value_or(Selection{});
    income.date = date->date();
    income.paymentType = paymentType->currentText();
    income.details = details->text();
    // An empty amount is read as zero.
    income.amount = amount->valueOrZero();
    income.comments = comments->text();
}
