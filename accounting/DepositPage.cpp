/*
 * Lays out the deposit page: a type choice between lease and property, a pick for that type, a
 * received box, three YES/NO fee choices and comments. Choosing a type relabels the pick, swaps
 * the type picture and clears any earlier pick, so an ID never outlives the type it was chosen
 * for. entry reads the controls into a DepositReceipt::Entry, and process hands DepositReceipt's
 * operation for it to save.
 */
#include "accounting/DepositPage.h"

#include "accounting/NonRentalControls.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/MoneyEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "shell/DataModule.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace NonRentalControls;

namespace {

// Indexes into the data module's 32x32 image list for no type, a lease and a property.
constexpr int NoTypeIcon = 18;
constexpr int LeaseIcon = 4;
constexpr int PropertyIcon = 7;

// Made with its buttons before the page's other controls, so that Tab starts at the type.
RadioGroup* depositTypes(QWidget* parent)
{
    auto* group = named(new RadioGroup(QStringLiteral("Deposit type"), parent), "DepositTypeRadioGroup");
    group->setItems({{QStringLiteral("Lease Deposit"), QStringLiteral("Lease Deposit")},
                     {QStringLiteral("Property Deposit"), QStringLiteral("Property Deposit")}},
                    2);
    return group;
}

} // namespace

DepositPage::DepositPage(QWidget* parent)
    : NonRentalPage(parent), DepositTypeRadioGroup(depositTypes(this)),
      DepositIDLabel(named(new QLabel(this), "DepositIDLabel")), DepositEdit(pickEdit(this, "DepositEdit")),
      DepositSelectIDBtn(named(new QPushButton(QStringLiteral("Select"), this), "DepositSelectIDBtn")),
      DepositSelected(pickPanel(this, "DepositSelected")), DepositTypeImage(named(new QLabel(this), "DepositTypeImage")),
      DepDatePaidPicker(named(new DatePicker(this), "DepDatePaidPicker")),
      DepPaymentTypeComboBox(paymentTypes(this, "DepPaymentTypeComboBox")),
      DepTransDetails(named(new QLineEdit(this), "DepTransDetails")), DepAmountPaidEdit(amount(this, "DepAmountPaidEdit")),
      DepositCommYNComboBox(yesNo(this, "DepositCommYNComboBox")),
      DepositManagementYNComboBox(yesNo(this, "DepositManagementYNComboBox")),
      DepositUserDefinedYNComboBox(yesNo(this, "DepositUserDefinedYNComboBox")), DepositCommentsEdit(comments(this, "DepositCommentsEdit"))
{
    auto* type = new QHBoxLayout;
    type->addWidget(DepositTypeRadioGroup, 1);
    type->addWidget(DepositTypeImage);

    auto* received = new QGroupBox(QStringLiteral("Deposit Received"), this);
    received->setLayout(receivedGrid(this, DepDatePaidPicker, DepPaymentTypeComboBox, DepTransDetails, DepAmountPaidEdit));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(type);
    layout->addLayout(pickGrid(DepositIDLabel, DepositEdit, DepositSelectIDBtn, DepositSelected));
    layout->addWidget(received);
    layout->addLayout(feesGrid(this, DepositCommYNComboBox, DepositManagementYNComboBox, DepositUserDefinedYNComboBox));
    layout->addLayout(commentRow(this, DepositCommentsEdit));
    layout->addStretch();

    connect(DepositTypeRadioGroup, &RadioGroup::valueChosen, this, &DepositPage::DepositTypeRadioGroupClick);
    connect(DepositSelectIDBtn, &QPushButton::clicked, this, &DepositPage::DepositSelectIDBtnClick);
}

void DepositPage::setup()
{
    // The picture is set only when the data module exists, so the page can be set up without one.
    if (DM)
        DepositTypeImage->setPixmap(DM->ImageList32X32.pixmap(NoTypeIcon));
    setPaymentDates({DepDatePaidPicker});
    // With no item chosen, type() falls to its default and reports None until the user picks.
    DepositTypeRadioGroup->setValue(QString());
    DepositSelectIDBtn->setVisible(false);
    clearSelection(DepositEdit, DepositSelected);
    DepositIDLabel->clear();
    // n/a fills the pick until a type is chosen and the Select button shows.
    DepositEdit->setText(QStringLiteral("n/a"));
    clearIncome(DepPaymentTypeComboBox, DepTransDetails, DepAmountPaidEdit, DepositCommentsEdit);
    // -1 leaves each YES/NO box unchosen, so its text is empty and validate asks for it.
    for (QComboBox* box : {DepositCommYNComboBox, DepositManagementYNComboBox, DepositUserDefinedYNComboBox})
        box->setCurrentIndex(-1);
}

DepositReceipt::Type DepositPage::type() const
{
    // Maps by position: the first item is a lease, the second a property; any other index,
    // including no choice, is None.
    switch (DepositTypeRadioGroup->itemIndex()) {
    case 0: return DepositReceipt::Type::Lease;
    case 1: return DepositReceipt::Type::Property;
    default: return DepositReceipt::Type::None;
    }
}

void DepositPage::DepositTypeRadioGroupClick()
{
    // Anything other than a property labels the pick as a lease.
    const bool property = type() == DepositReceipt::Type::Property;
    DepositIDLabel->setText(property ? QStringLiteral("Property ID") : QStringLiteral("Lease ID"));
    if (DM)
        DepositTypeImage->setPixmap(DM->ImageList32X32.pixmap(property ? PropertyIcon : LeaseIcon));
    // The old pick is cleared because an ID chosen for one type means nothing for the other.
    clearSelection(DepositEdit, DepositSelected);
    DepositSelectIDBtn->setVisible(true);
}

void DepositPage::DepositSelectIDBtnClick()
{
    // Without a type Select does nothing; the flag tells pick to look for a property rather than a
    // lease.
    if (type() != DepositReceipt::Type::None)
        pick(type() == DepositReceipt::Type::Property, DepositEdit, DepositSelected);
}

DepositReceipt::Entry DepositPage::entry() const
{
    DepositReceipt::Entry e;
    readIncome(e, DepDatePaidPicker, DepPaymentTypeComboBox, DepTransDetails, DepAmountPaidEdit, DepositCommentsEdit);
    e.type = type();
    // The boxes' texts go in as they are: empty means no choice, and only the text YES charges a
    // fee.
    e.commission = DepositCommYNComboBox->currentText();
    e.management = DepositManagementYNComboBox->currentText();
    e.userDefined = DepositUserDefinedYNComboBox->currentText();
    return e;
}

bool DepositPage::process()
{
    const DepositReceipt deposit(*DM);
    return save(deposit.operation(entry()));
}
