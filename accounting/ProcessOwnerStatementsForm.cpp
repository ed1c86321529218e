/*
 * Builds the dialog that prints and e-mails owner statements over an `OwnerStatementModel`.
 * `SetOwners()` fills the grid, and the button runs the model with a producer that prepares each
 * owner's report through the global `Report` and `DM`. An approved run marks the month end's
 * statements as processed and closes the dialog. A declined run unticks what went out and lets the
 * user run again. Preview, double-click and the select-all boxes act on the model directly, and
 * `PrintStatement` is the one place where a statement goes to the printer.
 */
#include "accounting/ProcessOwnerStatementsForm.h"

#include "accounting/EndOfMonthForm.h"
#include "accounting/EndOfMonthSteps.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/report/ReportEngine.h"
#include "platform/widgets/RadioGroup.h"
#include "reporting/OwnerStatement.h"
#include "reporting/ReportForm.h"
#include "shell/DataModule.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

// Starts null. Nothing in this file sets it.
TProcessOwnerStatements* ProcessOwnerStatements = nullptr;

namespace {

template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The outcome of a statement that failed before its e-mail went: never the previous owner's.
constexpr const char* NotProducedStatus = "Error:The statement could not be produced.";

} // namespace

// The model is parented to the dialog, so it is destroyed with it.
TProcessOwnerStatements::TProcessOwnerStatements(QWidget* parent) : QDialog(parent), m_model(new OwnerStatementModel(this))
{
    FormCreate();
}

void TProcessOwnerStatements::FormCreate()
{
    setObjectName(QStringLiteral("ProcessOwnerStatements"));
    setWindowTitle(QStringLiteral("Process Owner Statements"));
    resize(820, 520);

    TitleImage = named(new QLabel(this), "TitleImage");
    TitleImage->setPixmap(DM->ImageList32X32.icon(13).pixmap(32, 32));
    HeadingLabel = named(new QLabel(QStringLiteral("Print / Email Owner Statements"), this), "HeadingLabel");
    QFont font = HeadingLabel->font();
    // The heading is one and a half times the default point size, in bold.
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    HeadingLabel->setFont(font);

    NoteLabel = named(new QLabel(QStringLiteral("Please Note: Clicking the 'Print / Email Owner Statements' button will start "
                                                "printing and emailing! If you don't wish to then click close."),
                                 this),
                      "NoteLabel");
    NoteLabel->setWordWrap(true);

    PostEmailGrid = named(new QTableView(this), "PostEmailGrid");
    PostEmailGrid->setModel(m_model);
    PostEmailGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    PostEmailGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    PostEmailGrid->verticalHeader()->hide();
    PostEmailGrid->setWordWrap(false);   // the full outcome is in the row's tooltip
    // The owner column takes the spare width. The other columns get the fixed widths below.
    PostEmailGrid->horizontalHeader()->setSectionResizeMode(OwnerStatementModel::ColOwner, QHeaderView::Stretch);
    for (auto [column, width] : {std::pair{OwnerStatementModel::ColID, 50}, {OwnerStatementModel::ColPrint, 50},
                                 {OwnerStatementModel::ColEmail, 50}, {OwnerStatementModel::ColAddress, 190},
                                 {OwnerStatementModel::ColEmailed, 170}, {OwnerStatementModel::ColPrinted, 80}})
        PostEmailGrid->setColumnWidth(column, width);
    PostEmailGrid->setMouseTracking(true);

    ErrorsNoticeLabel = named(new QLabel(QStringLiteral("ERRORS are shown highlighted in 'yellow'. Move your mouse over the grid "
                                                        "to read the full errors"),
                                         this),
                              "ErrorsNoticeLabel");
    ErrorLabel = named(new QLabel(QStringLiteral("Errors: 0"), this), "ErrorLabel");

    emailSubjectEdit = named(new QLineEdit(QString::fromLatin1(DefaultSubject), this), "emailSubjectEdit");
    auto* subjectLabel = new QLabel(QStringLiteral("email Subject"), this);
    subjectLabel->setBuddy(emailSubjectEdit);
    SelectAllPrint = named(new QCheckBox(QStringLiteral("Select ALL for Print"), this), "SelectAllPrint");
    SelectAllEmail = named(new QCheckBox(QStringLiteral("Select ALL for Email"), this), "SelectAllEmail");

    const ImageList& small = DM->ImageList16X16;
    PrintEmailOwnerStatementsBtn =
        named(new QPushButton(small.icon(31), QStringLiteral("Print/Email Owner Statements"), this), "PrintEmailOwnerStatementsBtn");
    PreviewOwnerBtn = named(new QPushButton(small.icon(9), QStringLiteral("Preview selected owner"), this), "PreviewOwnerBtn");
    CloseBtn = named(new QPushButton(small.icon(4), QStringLiteral("Close"), this), "CloseBtn");

    auto* top = new QHBoxLayout;
    top->addWidget(TitleImage);
    top->addWidget(HeadingLabel, 1);
    auto* notices = new QHBoxLayout;
    notices->addWidget(ErrorsNoticeLabel, 1);
    notices->addWidget(ErrorLabel);
    auto* options = new QHBoxLayout;
    options->addWidget(subjectLabel);
    options->addWidget(emailSubjectEdit, 1);
    options->addWidget(SelectAllPrint);
    options->addWidget(SelectAllEmail);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PrintEmailOwnerStatementsBtn);
    buttons->addWidget(PreviewOwnerBtn);
    buttons->addStretch();
    buttons->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(NoteLabel);
    layout->addWidget(PostEmailGrid, 1);
    layout->addLayout(notices);
    layout->addLayout(options);
    layout->addLayout(buttons);

    // Prints through the engine with this dialog as parent and returns whether it printed.
    // `PrintEmailOwnerStatements` goes through this member for every print.
    PrintStatement = [this](ReportEngine& engine) { return engine.print(this); };

    connect(PrintEmailOwnerStatementsBtn, &QPushButton::clicked, this, &TProcessOwnerStatements::PrintEmailOwnerStatementsBtnClick);
    connect(PreviewOwnerBtn, &QPushButton::clicked, this, &TProcessOwnerStatements::PreviewOwnerBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TProcessOwnerStatements::CloseBtnClick);
    connect(SelectAllPrint, &QCheckBox::clicked, this, &TProcessOwnerStatements::SelectAllPrintMouseUp);
    connect(SelectAllEmail, &QCheckBox::clicked, this, &TProcessOwnerStatements::SelectAllEmailMouseUp);
    // A double-click on any cell previews that row's owner.
    connect(PostEmailGrid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { PostEmailGridDblClickCell(index.row()); });
}

void TProcessOwnerStatements::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs after the base show handling, each time the dialog is shown.
    FormShow();
}

void TProcessOwnerStatements::FormShow()
{
    // Resets the select-all boxes, the run button and the error count, but leaves the rows and
    // their ticks as they are.
    SelectAllPrint->setChecked(false);
    SelectAllEmail->setChecked(false);
    PrintEmailOwnerStatementsBtn->setEnabled(true);
    ErrorLabel->setText(QStringLiteral("Errors: 0"));
}

void TProcessOwnerStatements::SetOwners(const QList<OwnerStatementModel::Row>& rows)
{
    m_model->setRows(rows);
}

OwnerStatementModel::Outcome TProcessOwnerStatements::PrintEmailOwnerStatements(const QString& ownerID, const QString& ownerName,
                                                                                const QString& address, bool print, bool email,
                                                                                bool preview, const QString& subject,
                                                                                bool showPrintDialog)
{
    OwnerStatementModel::Outcome outcome;
    // Sets the e-mail flags beforehand, so that if the report stops before `EmailReport` runs, the
    // outcome reads this failure.
    if (email) {
        DM->EmailSent = false;
        DM->EmailStatus = QString::fromLatin1(NotProducedStatus);
    }
    // The lambda captures by reference, so `outcome` is filled in place during `RunReport`.
    Report->RunReport([&] {
        ReportEngine& engine = *Report->frxReport1;
        OwnerStatement::prepare(*Report, *DM, ownerID.toLongLong());
        engine.printOptions().showDialog = showPrintDialog;
        // A preview returns before any e-mail or print, so its outcome never counts as printed.
        if (preview) {
            engine.showPrepared(this);
            return;
        }
        if (email)
            DM->EmailReport(address, subject, OwnerStatement::emailBody(*DM, ownerName),
                            QString::fromLatin1(OwnerStatement::AttachmentName));
        if (print)
            outcome.printed = PrintStatement(engine);
    });
    // Read from `DM` even when no e-mail was asked for. The model uses these only for rows ticked
    // for e-mail.
    outcome.emailSent = DM->EmailSent;
    outcome.emailStatus = DM->EmailStatus;
    return outcome;
}

void TProcessOwnerStatements::PrintEmailOwnerStatementsBtnClick()
{
    ErrorLabel->setText(QStringLiteral("Errors: 0"));
    // A blank subject stops the run before any row is touched.
    if (emailSubjectEdit->text().trimmed().isEmpty()) {
        Dialogs::warning(QString::fromLatin1(SubjectRule));
        return;
    }
    const QString subject = emailSubjectEdit->text();
    int errors = 0;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The destructor restores the cursor when the block ends, including when an exception
        // leaves it.
        struct CursorRestore {
            ~CursorRestore() { QApplication::restoreOverrideCursor(); }
        } restore;
        // The e-mail options are loaded once for the whole run.
        DM->GetEmailOptions();
        // Stays disabled if the run is approved. It is enabled again only when the user declines.
        PrintEmailOwnerStatementsBtn->setEnabled(false);
        errors = m_model->run([&](const OwnerStatementModel::Row& row, bool showPrintDialog) {
            return PrintEmailOwnerStatements(QString::number(row.ownerID), row.owner, row.address, row.print, row.email, false,
                                             subject, showPrintDialog);
        });
    }
    ErrorLabel->setText(QStringLiteral("Errors: ") + QString::number(errors));
    // YES approves the run and closes the dialog.
    if (Dialogs::question(OwnerStatementModel::approvalQuestion(errors))) {
        approveRun();
        return;
    }
    // NO clears the ticks of what was sent or printed, so a second run repeats only the rows the
    // user ticks again.
    m_model->untickDone();
    PrintEmailOwnerStatementsBtn->setEnabled(true);
}

void TProcessOwnerStatements::approveRun()
{
    // Without an end-of-month form, approval only closes the dialog.
    if (EndOfMonth) {
        EndOfMonth->StatementsProcessed = true;
        // On Step9, approval disables the choice of when to process and the continue button. On
        // any other page, it disables the button that opened this dialog.
        if (EndOfMonth->currentPage() == EndOfMonthSteps::Step9) {
            EndOfMonth->ProcessWhenRadioGroup->setEnabled(false);
            EndOfMonth->ContinueOwnerStatementsBtn->setEnabled(false);
        } else {
            EndOfMonth->ProcessOwnerStatementsBtn->setEnabled(false);
        }
    }
    accept();
}

void TProcessOwnerStatements::previewRow(int row)
{
    // Rows outside the grid are ignored.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const OwnerStatementModel::Row& r = m_model->rows()[row];
    // Preview passes neither print nor e-mail and shows no print dialog.
    PrintEmailOwnerStatements(QString::number(r.ownerID), r.owner, r.address, false, false, true, emailSubjectEdit->text(), false);
}

void TProcessOwnerStatements::PreviewOwnerBtnClick()
{
    const QModelIndex current = PostEmailGrid->currentIndex();
    // Does nothing when no cell is current.
    if (current.isValid())
        previewRow(current.row());
}

void TProcessOwnerStatements::PostEmailGridDblClickCell(int row)
{
    previewRow(row);
}

void TProcessOwnerStatements::SelectAllPrintMouseUp()
{
    m_model->selectAllPrint(SelectAllPrint->isChecked());
}

void TProcessOwnerStatements::SelectAllEmailMouseUp()
{
    m_model->selectAllEmail(SelectAllEmail->isChecked());
}

bool TProcessOwnerStatements::PostEmailGridCanEditCell(int row, int column) const
{
    // Uses the model's checkable flag, so it applies the same rules as the grid's boxes.
    return m_model->flags(m_model->index(row, column)).testFlag(Qt::ItemIsUserCheckable);
}

QString TProcessOwnerStatements::PostEmailGridCellBalloon(int row) const
{
    // Gives an empty text for rows outside the grid.
    if (row < 0 || row >= m_model->rowCount())
        return QString();
    return OwnerStatementModel::balloon(m_model->rows()[row]);
}

void TProcessOwnerStatements::CloseBtnClick()
{
    // Closes without approving, so the end-of-month form is left unchanged.
    reject();
}
