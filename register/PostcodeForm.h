#pragma once

#include <QDialog>

class LookupCombo;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class RecordBinder;

// The agency's postcode table: suburbs with their postcode, area, state and country, from which
// the owners and property windows fill addresses.
class TPostcode : public QDialog {
    Q_OBJECT
public:
    explicit TPostcode(QWidget* parent = nullptr);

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

    QLabel* HeadingLabel;
    QTableView* PostcodeGrid;
    QLineEdit* PostcodeDBEdit;
    QLineEdit* SuburbDBEdit;
    QLineEdit* CityDBEdit;
    QLineEdit* StateDBEdit;
    LookupCombo* CountryDBLookupComboBox;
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

extern TPostcode* Postcode;
