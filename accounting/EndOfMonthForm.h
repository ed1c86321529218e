#pragma once

#include "accounting/EndOfMonthSteps.h"
#include "accounting/OwnerPayments.h"
#include "platform/money/Money.h"

#include <QDialog>
#include <QList>
#include <QVariantList>

#include <array>
#include <functional>
#include <optional>

class DatePicker;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTableView;
class RadioGroup;
class WindowRegistry;

// The end-of-month wizard: thirteen pages that close the open month inside the transaction the
// main window started. It never commits or rolls back; Saved tells the main window which to do.
class TEndOfMonth : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool Saved MEMBER Saved)
public:
    // A listing the wizard previews: the template in "reports", the host's title and
    // description, and the report query with its values.
    struct ReportRequest {
        QString templateName;
        QString title;
        QString description;
        QString sql;
        QVariantList values;
    };
    using ReportPreview = std::function<void(const ReportRequest&)>;

    explicit TEndOfMonth(QWidget* parent = nullptr);

    bool Saved = false;
    bool StatementsProcessed = false;

    // Where the wizard opens the bank reconciliation sheet and the owner statements window.
    const WindowRegistry* Windows = nullptr;
    // The report host's preview; without one the print buttons show nothing.
    ReportPreview PreviewReport;

    // The page on show (EndOfMonthSteps::Page).
    int currentPage() const;

    // The bank reconciliation sheet reports its result here when it closes.
    void SetBankRecBalance(Money balance);

    QLabel* BankRecBalanceLabel = nullptr;
    RadioGroup* ProcessWhenRadioGroup = nullptr;
    QPushButton* ContinueOwnerStatementsBtn = nullptr;
    QPushButton* ProcessOwnerStatementsBtn = nullptr;

    void NextBtnClick();
    void BackBtnClick();
    void CloseBtnClick();
    void SetupStep(int index);

    bool ProcessClosingBalanceDate();
    bool ProcessPostHandling();
    bool BankRecZero();
    void PrintTransByDateBtnClick();
    void BankRecBtnClick();
    void ProduceReconciliationStatement();
    void GetOwnerPayments();
    void PostOwnerBtnClick();
    void PrintOwnerPaymentBtnClick();
    // Fills the owner statements window's grid with the owners who have open transactions.
    void GetOwnerStatementSettings();
    void ContinueOwnerStatementsBtnClick();
    void ProcessOwnerStatementsBtnClick();
    void CreateElectronicBankBtnClick();
    bool LockEndOfMonth();
    bool SetNewEOMDates();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void FormCreate();
    void FormShow();
    void ResetEOMImages();
    void SetStepDone(int step, bool done);
    bool RunNextStep(int page);
    void Preview(const ReportRequest& request, const char* errorHeading);
    void OwnerPaymentEdited(int row);
    void OpenWindow(const QString& name);
    EndOfMonthSteps::Confirmations confirmations() const;

    QWidget* buildPage(int index, const QString& heading, const QString& instruction);
    void buildPages();

    QStackedWidget* EOMPageControl = nullptr;
    QPushButton* NextBtn = nullptr;
    QPushButton* BackBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    std::array<QLabel*, 12> m_indicators{};

    DatePicker* OpeningDatePicker = nullptr;
    DatePicker* ClosingDatePicker = nullptr;
    DatePicker* PHDatePicker = nullptr;
    QCheckBox* PHGSTCheckBox = nullptr;
    QLineEdit* PHDetailsEdit = nullptr;
    QProgressBar* PHProgress = nullptr;
    QPushButton* PrintTransByDateBtn = nullptr;
    QCheckBox* PrintedTransCheckBox = nullptr;
    QCheckBox* CheckOffTransCheckBox = nullptr;
    QPushButton* BankRecBtn = nullptr;
    QPushButton* Reconciliation1Btn = nullptr;
    QTableView* OwnerPaymentGrid = nullptr;
    QStandardItemModel* m_paymentModel = nullptr;
    DatePicker* OwnerPostingDate = nullptr;
    QPushButton* PostOwnerBtn = nullptr;
    QPushButton* Reconciliation2Btn = nullptr;
    QPushButton* PrintOwnerPaymentBtn = nullptr;
    QCheckBox* PrintOwnerCheckBox = nullptr;
    DatePicker* ElectronicProcessPicker = nullptr;
    QPushButton* CreateElectronicBankBtn = nullptr;
    QCheckBox* ElectronicPaymentCheckBox = nullptr;
    QLabel* ProcessOwnerStatementsLabel = nullptr;
    QLineEdit* EOMLogNotesEdit = nullptr;
    DatePicker* NextEOMStartPicker = nullptr;
    DatePicker* NextEOMEndPicker = nullptr;

    QList<OwnerPayments::Line> m_paymentLines;
    std::optional<Money> m_bankRecBalance;
    bool m_bankFileWritten = false;
    bool m_fillingPayments = false;
};

extern TEndOfMonth* EndOfMonth;
