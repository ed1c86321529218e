#pragma once

#include "accounting/BankRecFigures.h"

#include <QDialog>
#include <QFont>
#include <memory>

class BankRecTableModel;
class QPrinter;
class QPushButton;
class QSpinBox;
class QTableView;

// The bank reconciliation sheet of the month end: the template's sheet with the agency, the
// ledger's opening balance and the open period's totals filled in, the bank figures typed by the
// user. It keeps its work in the program folder's misc/ between shows and hands its result to
// the end-of-month wizard whenever it closes.
class TBankRec : public QDialog {
    Q_OBJECT
public:
    explicit TBankRec(QWidget* parent = nullptr);
    ~TBankRec() override;

    // The rows of outstanding deposits and of unpresented cheques on the sheet (1 to 20 each).
    int DepositRows() const;
    int ChequeRows() const;

    void FormShow();
    // Loads the working sheet and fills in the header, the opening balance and the period totals.
    // Raises BankRecError or DbError.
    void LoadBankRec(bool afterReset);
    // The open period's deposits and payments into the figures. Raises DbError.
    void CalcToFromTrust(BankRecFigures& figures);
    // Copies the template over the working sheet; false when that failed.
    bool ResetRec();
    void FormClose();

    void DepRecAddItemBtnClick();
    void DepRecDeleteItemBtnClick();
    void ChqAddItemBtnClick();
    void ChqDeleteItemBtnClick();
    void ZoomEditChange();
    void PrintBtnClick();
    void ExportExcelBtnClick();
    void ResetBankRecBtnClick();
    void CloseBtnClick();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    // LoadBankRec with its failure shown to the user.
    void Load(bool afterReset);

    QTableView* AdvSpreadGrid1;
    BankRecTableModel* m_model;
    QSpinBox* ZoomEdit;
    QPushButton* PrintBtn;
    QPushButton* ExportExcelBtn;
    QPushButton* ResetBankRecBtn;
    QPushButton* DepRecAddItemBtn;
    QPushButton* DepRecDeleteItemBtn;
    QPushButton* ChqAddItemBtn;
    QPushButton* ChqDeleteItemBtn;
    QPushButton* CloseBtn;

    QFont m_gridFont;    // the grid's font at zoom 0
    std::unique_ptr<QPrinter> m_printer;   // made at the first print; keeps the choices of its dialog
    bool m_loaded = false;   // the sheet on screen is this show's working sheet: closing saves it
};

extern TBankRec* BankRec;
