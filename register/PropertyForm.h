#pragma once

#include "register/PropertyValidation.h"
#include "register/RegisterForm.h"

class CheckBoxDelegate;
class LookupCombo;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

// The property register: the properties the agency manages, each known by the code typed when
// it is added, with its owner, address, service flags and whether it is on the rent roll.
// Properties are never deleted and their codes never change.
class TProperty : public RegisterForm {
    Q_OBJECT
public:
    static constexpr int HelpContextProperty = 260;

    explicit TProperty(QWidget* parent = nullptr);

public slots:
    void FormShow() override;
    void EditBtnClick() override;
    void AddBtnClick() override;
    void SaveBtnClick() override;
    void PropertyIDDBEditExit();
    void SuburbAutoFillBtnClick();
    void PostcodeAutoFillBtnClick();

protected:
    void clearLists() override;

private:
    PropertyValidation::Entry entry() const;
    void loadOwners();
    void layOut();

    QTableView* PropertyGrid;
    QLineEdit* PropertyIDDBEdit;
    LookupCombo* OwnerDBLookupComboBox;
    QLineEdit* StreetDBEdit;
    QLineEdit* SuburbDBEdit;
    QLineEdit* CityDBEdit;
    QLineEdit* StateDBEdit;
    QLineEdit* PostcodeDBEdit;
    QPushButton* SuburbAutoFillBtn;
    QPushButton* PostcodeAutoFillBtn;
    LookupCombo* CountryDBLookupComboBox;
    QLineEdit* PhoneDBEdit;
    QPlainTextEdit* CommentsDBMemo;
    QCheckBox* PetsDBCheckBox;
    QCheckBox* TelephoneDBCheckBox;
    QCheckBox* WaterDBCheckBox;
    QCheckBox* ElectricityDBCheckBox;
    QCheckBox* GasDBCheckBox;
    QCheckBox* RentRollDBCheckBox;
    CheckBoxDelegate* m_flagCells;
};

extern TProperty* Property;
