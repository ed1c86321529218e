#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class RecordBinder;

// The banks register: the banks by name and three-letter code, one of which the options name
// as the trust account's bank.
class TBanks : public QDialog {
    Q_OBJECT
public:
    explicit TBanks(QWidget* parent = nullptr);

    RecordBinder* binder() const { return m_binder; }

public slots:
    void FormShow();
    void EditBtnClick();
    void AddBtnClick();
    void DeleteBtnClick();
    void SaveBtnClick();
    void CancelBtnClick();
    void CloseBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;   // the close box, Esc and Close: refused while editing

private:
    QStringList validate() const;

    QLabel* TitleImage;
    QLabel* HeadingLabel;
    QTableView* BanksGrid;
    QLineEdit* BankNameDBEdit;
    QLineEdit* BankCodeDBEdit;
    QComboBox* SearchFieldComboBox;
    QLineEdit* SearchEdit;
    QPushButton* EditBtn;
    QPushButton* AddBtn;
    QPushButton* DeleteBtn;
    QPushButton* SaveBtn;
    QPushButton* CancelBtn;
    QPushButton* CloseBtn;
    RecordBinder* m_binder;
};

extern TBanks* Banks;
