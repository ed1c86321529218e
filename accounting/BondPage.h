#pragma once

#include "accounting/BondReceipt.h"
#include "accounting/NonRentalPage.h"

// The bond page: a bond received on a lease and paid out again in the same receipt.
class BondPage : public NonRentalPage {
    Q_OBJECT
public:
    explicit BondPage(QWidget* parent = nullptr);

    void setup() override;        // SetupBond
    bool process() override;      // ProcessBond

public slots:
    void CalcBond();
    void BondSelectLeaseBtnClick();
    void BondAmountPaidEdit1Change();
    void BondAmountPaidEdit2Change();

private:
    BondReceipt::Entry entry() const;

    QPushButton* BondSelectLeaseBtn;
    QLineEdit* BondLeaseEdit;
    QLabel* BondSelectedLease;
    DatePicker* BondDatePaidPicker1;
    QComboBox* BondPaymentTypeComboBox1;
    QLineEdit* BondTransDetails1;
    MoneyEdit* BondAmountPaidEdit1;
    DatePicker* BondDatePaidPicker2;
    QLineEdit* BondTransDetails2;
    MoneyEdit* BondAmountPaidEdit2;
    QLineEdit* BondBalanceEdit;
    QLabel* BondBalanceImage;
    QLineEdit* BondCommentsEdit;
};
