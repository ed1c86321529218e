#pragma once

#include "register/OwnerValidation.h"

#include <QDialog>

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
class RecordBinder;

// The owners register: each owner's postal address and contacts, the bank details the month
// end pays them through, the agency's fee rates, how they get their statement, who bears GST on
// the fees and whether they are offered in pick lists. Owners are never deleted.
class TOwners : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContextOwners = 250;

    explicit TOwners(QWidget* parent = nullptr);

    RecordBinder* binder() const { return m_binder; }

public slots:
    void FormShow();
    void EditBtnClick();
    void AddBtnClick();
    void SaveBtnClick();
    void CancelBtnClick();
    void CloseBtnClick();
    void SuburbAutoFillBtnClick();
    void PostcodeAutoFillBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;   // the close box, Esc and Close: refused while editing

private:
    OwnerValidation::Entry entry() const;
    void layOut();

    QLabel* HeadingLabel;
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
    QComboBox* SearchFieldComboBox;
    QLineEdit* SearchEdit;
    QPushButton* EditBtn;
    QPushButton* AddBtn;
    QPushButton* SaveBtn;
    QPushButton* CancelBtn;
    QPushButton* CloseBtn;
    RecordBinder* m_binder;
    MoneyDelegate* m_moneyCells;
    CheckBoxDelegate* m_flagCells;
};

extern TOwners* Owners;
