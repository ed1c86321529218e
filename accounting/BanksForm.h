#pragma once

#include "register/RegisterForm.h"

class QLineEdit;
class QTableView;

// The banks register: the banks by name and three-letter code, one of which the options name
// as the trust account's bank.
class TBanks : public RegisterForm {
    Q_OBJECT
public:
    explicit TBanks(QWidget* parent = nullptr);

public slots:
    void FormShow() override;
    void DeleteBtnClick();

private:
    QStringList validate() const;

    QTableView* BanksGrid;
    QLineEdit* BankNameDBEdit;
    QLineEdit* BankCodeDBEdit;
};

extern TBanks* Banks;
