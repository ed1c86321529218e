/*
 * Lays out the bond page of the non-rental receipts: a lease pick, a Received box with date,
 * payment type, details and amount, a Payment box with date, details and amount, a balance line
 * and comments. A change to either amount recalculates the balance through CalcBond. entry reads
 * the controls into a BondReceipt::Entry, which both the balance display and process use, so what
 * is shown and what is saved come from the same reading.
 */
#include "accounting/BondPage.h"

#include "accounting/BalanceIndicator.h"
#include "accounting/NonRentalControls.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/MoneyEdit.h"
#include "shell/DataModule.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace NonRentalControls;

BondPage::BondPage(QWidget* parent)
    : NonRentalPage(parent), BondSelectLeaseBtn(named(new QPushButton(QStringLiteral("Select Lease"), this), "BondSelectLeaseBtn")),
      BondLeaseEdit(pickEdit(this, "BondLeaseEdit")), BondSelectedLease(pickPanel(this, "BondSelectedLease")),
      BondDatePaidPicker1(named(new DatePicker(this), "BondDatePaidPicker1")),
      BondPaymentTypeComboBox1(paymentTypes(this, "BondPaymentTypeComboBox1")),
      BondTransDetails1(named(new QLineEdit(this), "BondTransDetails1")), BondAmountPaidEdit1(amount(this, "BondAmountPaidEdit1")),
      BondDatePaidPicker2(named(new DatePicker(this), "BondDatePaidPicker2")),
      BondTransDetails2(named(new QLineEdit(this), "BondTransDetails2")), BondAmountPaidEdit2(amount(this, "BondAmountPaidEdit2")),
      BondBalanceEdit(balance(this, "BondBalanceEdit")), BondBalanceImage(named(new QLabel(this), "BondBalanceImage")),
      BondCommentsEdit(comments(this, "BondCommentsEdit"))
{
    auto* received = new QGroupBox(QStringLiteral("Received"), this);
    received->setLayout(receivedGrid(this, BondDatePaidPicker1, BondPaymentTypeComboBox1, BondTransDetails1, BondAmountPaidEdit1));

    auto* payment = new QGroupBox(QStringLiteral("Payment"), this);
    // The Payment box passes nullptr where Received has a payment type, because the entry keeps no
    // payment type for the money paid out.
    payment->setLayout(moneyGrid(this, QStringLiteral("Date"), BondDatePaidPicker2, nullptr, BondTransDetails2, QStringLiteral("Amount"),
                                 BondAmountPaidEdit2));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pickGrid(new QLabel(QStringLiteral("Lease ID"), this), BondLeaseEdit, BondSelectLeaseBtn, BondSelectedLease));
    layout->addWidget(received);
    layout->addWidget(payment);
    layout->addLayout(balanceRow(this, BondBalanceEdit, BondBalanceImage));
    layout->addLayout(commentRow(this, BondCommentsEdit));
    layout->addStretch();

    connect(BondSelectLeaseBtn, &QPushButton::clicked, this, &BondPage::BondSelectLeaseBtnClick);
    connect(BondAmountPaidEdit1, &QLineEdit::textChanged, this, &BondPage::BondAmountPaidEdit1Change);
    connect(BondAmountPaidEdit2, &QLineEdit::textChanged, this, &BondPage::BondAmountPaidEdit2Change);
}

void BondPage::setup()
{
    clearSelection(BondLeaseEdit, BondSelectedLease);
    setPaymentDates({BondDatePaidPicker1, BondDatePaidPicker2});
    // clearIncome is given only the received side and the comments, so the payment side's details
    // and amount are cleared separately below.
    clearIncome(BondPaymentTypeComboBox1, BondTransDetails1, BondAmountPaidEdit1, BondCommentsEdit);
    BondTransDetails2->clear();
    BondAmountPaidEdit2->setValue(Money());
    // Recalculated after clearing, so the balance shows the emptied entry rather than the last
    // one.
    CalcBond();
}

void BondPage::BondSelectLeaseBtnClick()
{
    // false asks for a lease rather than a property, the same flag DepositPage passes when its
    // type is a property.
    pick(false, BondLeaseEdit, BondSelectedLease);
}

void BondPage::CalcBond()
{
    // The balance is received minus paid: 500.00 received and 450.00 paid shows 50.00 and is not
    // green; green needs a zero balance on a non-zero amount received.
    const BondReceipt::Entry e = entry();
    BalanceIndicator::show(BondBalanceEdit, BondBalanceImage, BondReceipt::balance(e), BondReceipt::balanced(e));
}

void BondPage::BondAmountPaidEdit1Change()
{
    CalcBond();
}

void BondPage::BondAmountPaidEdit2Change()
{
    CalcBond();
}

BondReceipt::Entry BondPage::entry() const
{
    BondReceipt::Entry e;
    readIncome(e, BondDatePaidPicker1, BondPaymentTypeComboBox1, BondTransDetails1, BondAmountPaidEdit1, BondCommentsEdit);
    e.paidDate = BondDatePaidPicker2->date();
    e.paidDetails = BondTransDetails2->text();
    // valueOrZero lets an empty payment count as 0.00, so the balance can still be shown; validate
    // then refuses the zero amount.
    e.paid = BondAmountPaidEdit2->valueOrZero();
    return e;
}

bool BondPage::process()
{
    // save is given an operation whose check, ledger rows, bond-held update and receipt all
    // capture this entry.
    const BondReceipt bond(*DM);
    return save(bond.operation(entry()));
}
