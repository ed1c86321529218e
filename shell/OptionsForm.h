#pragma once

#include <QDialog>

class BsbEdit;
class CheckBoxDelegate;
class DatePicker;
class LookupCombo;
class MoneyEdit;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class RadioGroup;
class RecordBinder;

// The agency's settings: the options row (edited from the show until Save or Cancel), the
// expense categories' titles and GST flags (kept as soon as another category is chosen or the
// window closes) and the e-mail settings of this installation.
class TOptionsSettings : public QDialog {
    Q_OBJECT
public:
    explicit TOptionsSettings(QWidget* parent = nullptr);

    RecordBinder* optionsBinder() const { return m_options; }
    RecordBinder* categoriesBinder() const { return m_categories; }

public slots:
    void FormShow();
    void SaveBtnClick();
    void CloseBtnClick();
    void LoadLogoBtnClick();
    void AuthenticationCheckBoxClick();
    void GSTAllowEditCheckBoxClick();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;   // the close box, Esc and Cancel: refused while the row is in edit

private:
    QWidget* buildManagersTab();
    QWidget* buildReportTab();
    QWidget* buildDefaultMessagesTab();
    QWidget* buildReceiptTab();
    QWidget* buildGSTTab();
    QWidget* buildEOMTab();
    void bindFields();
    void showLogo();
    QStringList validate() const;

    QLabel* TitleImage;
    QLabel* HeadingLabel;
    QTabWidget* PageControl;
    QPushButton* SaveBtn;
    QPushButton* CloseBtn;

    // Managers Details
    QLabel* ManagerDetailsHTML;
    QLineEdit* EmailDBEdit;
    QLineEdit* WebsiteDBEdit;
    QLineEdit* PhoneDBEdit;
    QLineEdit* FaxDBEdit;
    QLineEdit* TrustCompanyDBEdit;
    LookupCombo* TrustBankDBLookupComboBox;
    QLabel* BankCodeDBText;
    QLineEdit* UserNumberDBEdit;
    BsbEdit* TrustBSBDBMaskEdit;
    QLineEdit* TrustAccountNoDBEdit;
    QLineEdit* UserTraceDBEdit;

    // Report Settings
    QLabel* LogoDBImage;
    QPushButton* LoadLogoBtn;
    QLineEdit* ledHost;
    QCheckBox* AuthenticationCheckBox;
    QSpinBox* PortEdit;
    QLineEdit* Username;
    QLineEdit* Password;
    QLineEdit* ledFrom;
    QLineEdit* ledSalutation;
    QPlainTextEdit* EmailBodyDBMemo;

    // Default Messages / Alarm Reminders
    QPlainTextEdit* SpecialConditionsDBMemo;
    QPlainTextEdit* StatementDBMemo;
    QPlainTextEdit* ReceiptDBMemo;
    QLabel* RentPaymentTextLabel;
    QPlainTextEdit* RentPaymentTextDBMemo;
    QSpinBox* DontRemindForEdit;

    // Receipt / Lease Agreement
    QSpinBox* NextReceiptNoEdit;
    RadioGroup* LeaseTypeDBRadioGroup;

    // GST / Expenses
    MoneyEdit* GSTEdit;
    QCheckBox* GSTAllowEditCheckBox;
    QLineEdit* UserDefinedFeeDBEdit;
    QTableView* ExpenseCategoryDBGrid;
    QLineEdit* ExpenseTitleDBEdit;
    QLabel* CategoryDBText;
    QCheckBox* ExpenseGSTDBCheckBox;
    CheckBoxDelegate* m_gstCells;
    QCheckBox* DBCheckBox1;
    QCheckBox* DBCheckBox2;
    QCheckBox* DBCheckBox3;

    // End of Month
    DatePicker* DBEOMFromPicker;
    DatePicker* DBEOMToPicker;

    RecordBinder* m_options;
    RecordBinder* m_categories;
};

extern TOptionsSettings* OptionsSettings;
