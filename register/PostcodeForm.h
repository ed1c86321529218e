#pragma once

#include "register/RegisterForm.h"

class LookupCombo;
class QLineEdit;
class QTableView;

// The agency's postcode table: suburbs with their postcode, area, state and country, from which
// the owners and property windows fill addresses.
class TPostcode : public RegisterForm {
    Q_OBJECT
public:
    explicit TPostcode(QWidget* parent = nullptr);

public slots:
    void FormShow() override;
    void DeleteBtnClick();

protected:
    void clearLists() override;

private:
    QStringList validate() const;

    QTableView* PostcodeGrid;
    QLineEdit* PostcodeDBEdit;
    QLineEdit* SuburbDBEdit;
    QLineEdit* CityDBEdit;
    QLineEdit* StateDBEdit;
    LookupCombo* CountryDBLookupComboBox;
};

extern TPostcode* Postcode;
