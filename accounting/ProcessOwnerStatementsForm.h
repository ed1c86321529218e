#pragma once

#include "accounting/OwnerStatementModel.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class ReportEngine;

// Prints and e-mails the month's owner statements during the end of month. The wizard fills the
// grid before each show; an approved run tells the wizard that statements are done.
class TProcessOwnerStatements : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* SubjectRule = "A subject line must be entered.";
    static constexpr const char* DefaultSubject = "Owners Statement";

    explicit TProcessOwnerStatements(QWidget* parent = nullptr);

    // The wizard's rows for the grid (outcomes reset to "-").
    void SetOwners(const QList<OwnerStatementModel::Row>& rows);
    OwnerStatementModel* model() const { return m_model; }

    // Prints the statement the report engine has prepared, on the printer kept from the first
    // print of the run; false when nothing was printed. Tests install one without a printer.
    std::function<bool(ReportEngine& engine)> PrintStatement;

    // One owner's statement: preview it, or e-mail it and then print it. A failure is shown under
    // "Error with Report" and comes back as an unsent, unprinted outcome.
    OwnerStatementModel::Outcome PrintEmailOwnerStatements(const QString& ownerID, const QString& ownerName,
                                                           const QString& address, bool print, bool email, bool preview,
                                                           const QString& subject, bool showPrintDialog);

    void PrintEmailOwnerStatementsBtnClick();
    void PreviewOwnerBtnClick();
    void PostEmailGridDblClickCell(int row);
    void SelectAllPrintMouseUp();
    void SelectAllEmailMouseUp();
    bool PostEmailGridCanEditCell(int row, int column) const;
    QString PostEmailGridCellBalloon(int row) const;
    void CloseBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void previewRow(int row);
    void approveRun();

    QLabel* TitleImage;
    QLabel* HeadingLabel;
    QLabel* NoteLabel;
    QTableView* PostEmailGrid;
    QLabel* ErrorsNoticeLabel;
    QLabel* ErrorLabel;
    QLineEdit* emailSubjectEdit;
    QCheckBox* SelectAllPrint;
    QCheckBox* SelectAllEmail;
    QPushButton* PrintEmailOwnerStatementsBtn;
    QPushButton* PreviewOwnerBtn;
    QPushButton* CloseBtn;
    OwnerStatementModel* m_model;
};

extern TProcessOwnerStatements* ProcessOwnerStatements;
