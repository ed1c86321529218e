#pragma once

#include "register/OwnerValidation.h"
#include "register/RegisterForm.h"

class BsbEdit;
class CheckBoxDelegate;
class LookupCombo;
class MoneyDelegate;
class MoneyEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class RadioGroup;

// The owners register: each owner's postal address and contacts, the bank details the month
// end pays them through, the agency's fee rates, how they get their statement, who bears GST on
// the fees and whether they are offered in pick lists. Owners are never deleted.
class TOwners : public RegisterForm {
    Q_OBJECT
public:
    static constexpr int HelpContextOwners = 250;

    explicit TOwners(QWidget* parent = nullptr);

public slots:
    void FormShow() override;
    void AddBtnClick() override;
    void SuburbAutoFillBtnClick();
    void PostcodeAutoFillBtnClick();

protected:
    void clearLists() override;

private:
    OwnerValidation::Entry entry() const;
    void layOut();

    QTableView* OwnerGrid;
    QLineEdit* FirstNameDBEdit;
    QLineEdit* LastNameDBEdit;
    QLineEdit* StreetDBEdit;
    QLineEdit* SuburbDBEdit;
    QLineEdit* CityDBEdit;
    QLineEdit* StateDBEdit;
    QLineEdit* PostcodeDBEdit;
    QPushButton* SuburbAutoFillBtn;
    QPushButton* PostcodeAutoFillBtn;
    LookupCombo* CountryDBLookupComboBox;
    QLineEdit* PhoneDBEdit;
    QLineEdit* FaxDBEdit;
    QLineEdit* MobileDBEdit;
    QLineEdit* emailDBEdit;
    BsbEdit* BSBDBEdit;
    QLineEdit* AccNoDBEdit;
    QLineEdit* AccNameDBEdit;
    QLineEdit* LodgeRefDBEdit;
    QCheckBox* BankFileDBCheckBox;
    RadioGroup* PostEmailDBRadioGroup;
    RadioGroup* GSTDBRadioGroup;
    QPlainTextEdit* CommentsDBMemo;
    MoneyEdit* PandHDBEdit;
    MoneyEdit* CommDBEdit;
    MoneyEdit* ManagementFeesDBEdit;
    MoneyEdit* UserFeesDBEdit;
    QComboBox* UserFeesTypeDBComboBox;
    QCheckBox* VisibleDBCheckBox;
    MoneyDelegate* m_moneyCells;
    CheckBoxDelegate* m_flagCells;
};

extern TOwners* Owners;
