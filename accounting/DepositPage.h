#pragma once

#include "accounting/DepositReceipt.h"
#include "accounting/NonRentalPage.h"

class RadioGroup;

// The deposit page: a deposit received on a lease or on a property, with the owner's fees the
// user chooses to charge on it.
class DepositPage : public NonRentalPage {
    Q_OBJECT
public:
    explicit DepositPage(QWidget* parent = nullptr);

    void setup() override;        // SetupDeposit
    bool process() override;      // ProcessDeposit

public slots:
    void DepositTypeRadioGroupClick();
    void DepositSelectIDBtnClick();

private:
    DepositReceipt::Type type() const;
    DepositReceipt::Entry entry() const;

    RadioGroup* DepositTypeRadioGroup;
    QLabel* DepositIDLabel;
    QLineEdit* DepositEdit;
    QPushButton* DepositSelectIDBtn;
    QLabel* DepositSelected;
    QLabel* DepositTypeImage;
    DatePicker* DepDatePaidPicker;
    QComboBox* DepPaymentTypeComboBox;
    QLineEdit* DepTransDetails;
    MoneyEdit* DepAmountPaidEdit;
    QComboBox* DepositCommYNComboBox;
    QComboBox* DepositManagementYNComboBox;
    QComboBox* DepositUserDefinedYNComboBox;
    QLineEdit* DepositCommentsEdit;
};
