#pragma once

#include "register/PropertyValidation.h"

#include <QDialog>

class CheckBoxDelegate;
class LookupCombo;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class RecordBinder;

// The property register: the properties the agency manages, each known by the code typed when
// it is added, with its owner, address, service flags and whether it is on the rent roll.
// Properties are never deleted and their codes never change.
class TProperty : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContextProperty = 260;

    explicit TProperty(QWidget* parent = nullptr);

    RecordBinder* binder() const { return m_binder; }

public slots:
    void FormShow();
    void EditBtnClick();
    void AddBtnClick();
    void SaveBtnClick();
    void CancelBtnClick();
    void CloseBtnClick();
    void PropertyIDDBEditExit();
    void SuburbAutoFillBtnClick();
    void PostcodeAutoFillBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;   // the close box, Esc and Close: refused while editing

private:
    PropertyValidation::Entry entry() const;
    void loadOwners();
    void layOut();

    QLabel* HeadingLabel;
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
    QComboBox* SearchFieldComboBox;
    QLineEdit* SearchEdit;
    QPushButton* EditBtn;
    QPushButton* AddBtn;
    QPushButton* SaveBtn;
    QPushButton* CancelBtn;
    QPushButton* CloseBtn;
    RecordBinder* m_binder;
    CheckBoxDelegate* m_flagCells;
};

extern TProperty* Property;
