#pragma once

#include "accounting/Receipting.h"

#include <QDialog>

#include <array>

class NonRentalPage;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

// Trust income other than rent, and journals between leases: the user chooses a function and
// its page does the rest.
class TNonRental : public QDialog {
    Q_OBJECT
public:
    enum Function { Bond, Deposit, Other, Journal, Functions };

    explicit TNonRental(QWidget* parent = nullptr);

    // How receipts are previewed before the final question (every page); the report host's by default.
    void setPreview(const Receipting::Preview& preview);

    QComboBox* FunctionComboBox;
    QTabWidget* FunctionPageControl;
    QLabel* HTMLDetails;
    QPushButton* SaveBtn;
    QPushButton* CloseBtn;

public slots:
    void FormCreate();
    void FormShow();
    void FunctionComboBoxChange();
    void SaveBtnClick();
    void CloseBtnClick();

    void SetupBond();
    void SetupDeposit();
    void SetupOther();
    void SetupJournal();
    bool ProcessBond();
    bool ProcessDeposit();
    bool ProcessOther();
    bool ProcessJournal();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addPage(Function function, NonRentalPage* page, const char* tabName);
    void setupPage(Function function);
    bool processPage(Function function);
    void setDetails(const QString& miniHtml);

    std::array<NonRentalPage*, Functions> m_pages{};
};

extern TNonRental* NonRental;
