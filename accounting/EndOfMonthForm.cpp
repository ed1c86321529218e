/*
 * Runs the end of month as a thirteen-page wizard in a stacked widget, under a column of pictures
 * and captions marking which steps are done. Next asks EndOfMonthSteps whether the page may be
 * left, given confirmations read from the page controls, then runs the page's own work and only on
 * success moves on and marks the step; Back clears the mark. Several confirmations are read from
 * whether a button is disabled, so each action disables its button once it succeeds and SetupStep
 * enables it again. Closing either saves the next period or cancels, and warns when a bank file
 * was written in an unsaved run.
 */
#include "accounting/EndOfMonthForm.h"

#include "accounting/AbaFile.h"
#include "accounting/MonthLock.h"
#include "accounting/PostageAndHandling.h"
#include "accounting/ProcessOwnerStatementsForm.h"
#include "accounting/ReconciliationStatement.h"
#include "accounting/StepRefusal.h"
#include "platform/db/Query.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/MoneyDelegate.h"
#include "platform/widgets/RadioGroup.h"
#include "shell/DataModule.h"
#include "shell/HelpContext.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <exception>

TEndOfMonth* EndOfMonth = nullptr;

namespace {

using Steps = EndOfMonthSteps;

constexpr int WindowWidth = 560;
// Indexes into the data module's 16x16 image list for a step not done and a step done.
constexpr int NotDoneImage = 17;
constexpr int DoneImage = 3;

// Has no WHERE, so every options row takes the closing date.
constexpr const char* UpdateClosingDate = R"(
UPDATE options
SET end_of_month = ?
)";

// Voided transactions are left out, and rows on the same day are ordered by transID.
constexpr const char* TransactionsByDate = R"(
SELECT * FROM trans
WHERE date >= ?
AND date <= ?
AND voidID IS NULL
ORDER BY date, transID
)";

constexpr const char* MonthlyStatement = R"(
SELECT * FROM monthly
ORDER BY ownersname, propertyID
)";

constexpr const char* OwnerPaymentsList = R"(
SELECT * FROM bankfile
ORDER BY accname
)";

// Grid columns of the owner payments.
enum PaymentColumn { ColProperty, ColOwnerID, ColOwner, ColDetails, ColAmount, ColPost, PaymentColumns };

template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// what() is read as UTF-8 by fromStdString.
QString messageOf(const std::exception& e)
{
    return QString::fromStdString(e.what());
}

// Dates are bound as ISO yyyy-MM-dd text.
QString dbDate(const QDate& date)
{
    return date.toString(Qt::ISODate);
}

} // namespace

// Every widget is built here, before any show; FormShow resets them each time the application
// shows the dialog.
TEndOfMonth::TEndOfMonth(QWidget* parent) : QDialog(parent)
{
    FormCreate();
}

// The title counts steps from one while index counts from zero; each page is appended to the
// stack, so pages must be built in step order for the stack index to equal the step value.
QWidget* TEndOfMonth::buildPage(int index, const QString& heading, const QString& instruction)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Step%1Tab").arg(index + 1));
    page->setWindowTitle(QStringLiteral("STEP %1").arg(index + 1));
    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel(heading, page);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);
    auto* info = new QLabel(instruction, page);
    info->setWordWrap(true);
    layout->addWidget(info);
    EOMPageControl->addWidget(page);
    return page;
}

void TEndOfMonth::buildPages()
{
    // formOf and add rely on buildPage having given each page a QVBoxLayout, which the static_cast
    // assumes.
    auto formOf = [](QWidget* page) {
        auto* form = new QFormLayout;
        static_cast<QVBoxLayout*>(page->layout())->addLayout(form);
        return form;
    };
    auto add = [](QWidget* page, QWidget* widget) { static_cast<QVBoxLayout*>(page->layout())->addWidget(widget); };
    auto note = [&add](QWidget* page, const QString& text) {
        auto* label = new QLabel(text, page);
        label->setWordWrap(true);
        add(page, label);
    };

    QWidget* p = buildPage(Steps::Step1, QStringLiteral("Set Closing Balance Date"),
                           QStringLiteral("Select a closing balance date from the Date field below"));
    QFormLayout* form = formOf(p);
    OpeningDatePicker = named(new DatePicker(p), "OpeningDatePicker");
    // The opening date is shown only; SetupStep fills it from the current period.
    OpeningDatePicker->setEnabled(false);
    ClosingDatePicker = named(new DatePicker(p), "ClosingDatePicker");
    form->addRow(QStringLiteral("Opening Balance Date"), OpeningDatePicker);
    form->addRow(QStringLiteral("Set Closing Balance Date"), ClosingDatePicker);

    p = buildPage(Steps::Step2, QStringLiteral("Postage & Handling"),
                  QStringLiteral("Run the Postage & Handling for the current period by selecting a date winthin the "
                                 "current period and pressing Next"));
    form = formOf(p);
    PHDatePicker = named(new DatePicker(p), "PHDatePicker");
    PHGSTCheckBox = named(new QCheckBox(QStringLiteral("GST on Postage and Handling"), p), "PHGSTCheckBox");
    // The box only mirrors the expense category's GST setting loaded in SetupStep; the user cannot
    // change it.
    PHGSTCheckBox->setEnabled(false);
    PHDetailsEdit = named(new QLineEdit(p), "PHDetailsEdit");
    PHDetailsEdit->setMaxLength(70);
    PHProgress = named(new QProgressBar(p), "PHProgress");
    // The progress bar appears only once Next starts the charge, and SetupStep hides it again on
    // entering the page.
    PHProgress->hide();
    // Doubled: a form label takes a single ampersand as its shortcut mark.
    form->addRow(QStringLiteral("Postage && Handling Date"), PHDatePicker);
    form->addRow(QString(), PHGSTCheckBox);
    form->addRow(QStringLiteral("Details"), PHDetailsEdit);
    form->addRow(PHProgress);

    p = buildPage(Steps::Step3, QStringLiteral("Print off Transactions By Date "),
                  QStringLiteral("Print the Transactions By Date Report"));
    PrintTransByDateBtn = named(new QPushButton(QStringLiteral("Print"), p), "PrintTransByDateBtn");
    PrintedTransCheckBox = named(new QCheckBox(QStringLiteral("Printed Transactions"), p), "PrintedTransCheckBox");
    add(p, PrintTransByDateBtn);
    add(p, PrintedTransCheckBox);

    p = buildPage(Steps::Step4, QStringLiteral("Check off Transactions to Bank Statement"),
                  QStringLiteral("Manually Check off Transactions to Bank Statement"));
    CheckOffTransCheckBox = named(new QCheckBox(QStringLiteral("Transactions have been checked to Bank Statement"), p),
                                  "CheckOffTransCheckBox");
    add(p, CheckOffTransCheckBox);

    p = buildPage(Steps::Step5, QStringLiteral("Bank Reconciliation"),
                  QStringLiteral("Fill in the Bank Reconciliation Form and make sure it balances"));
    note(p, QStringLiteral("NOTE: Bank Reconciliation MUST be printed when balanced and saved for the Auditors as "
                           "the proof of three way balancing!"));
    add(p, named(new QLabel(QStringLiteral("Balance between Bank and Quorvalen."), p), "BankRecLabel"));
    // bankRecText with no value gives the text for a balance not yet reported, the same state
    // SetupStep restores on entering step 5.
    BankRecBalanceLabel = named(new QLabel(Steps::bankRecText(std::nullopt), p), "BankRecBalanceLabel");
    BankRecBtn = named(new QPushButton(QStringLiteral("Bank Reconciliation"), p), "BankRecBtn");
    add(p, BankRecBalanceLabel);
    add(p, BankRecBtn);

    p = buildPage(Steps::Step6, QStringLiteral("Print Reconciliation Statement"),
                  QStringLiteral("Print out the Reconciliation Statement for future reference"));
    Reconciliation1Btn = named(new QPushButton(QStringLiteral("Produce Reconciliation"), p), "Reconciliation1Btn");
    add(p, Reconciliation1Btn);

    p = buildPage(Steps::Step7, QStringLiteral("Post Owner Payments Now"),
                  QStringLiteral("Post the Owner Payment transactions"));
    OwnerPaymentGrid = named(new QTableView(p), "OwnerPaymentGrid");
    // The grid's model is filled from m_paymentLines by GetOwnerPayments and is owned by the
    // dialog.
    m_paymentModel = new QStandardItemModel(0, PaymentColumns, this);
    m_paymentModel->setHorizontalHeaderLabels(
        {QStringLiteral("Property"), QStringLiteral("OwnerID"), QStringLiteral("Owner"), QStringLiteral("Details"),
         QStringLiteral("Amount"), QStringLiteral("Post")});
    OwnerPaymentGrid->setModel(m_paymentModel);
    // Amount and Post show and edit Money values through MoneyDelegate.
    OwnerPaymentGrid->setItemDelegateForColumn(ColAmount, new MoneyDelegate(OwnerPaymentGrid));
    OwnerPaymentGrid->setItemDelegateForColumn(ColPost, new MoneyDelegate(OwnerPaymentGrid));
    OwnerPaymentGrid->verticalHeader()->hide();
    // The owner ID stays in each row but out of sight.
    OwnerPaymentGrid->setColumnHidden(ColOwnerID, true);
    OwnerPaymentGrid->setWordWrap(false);
    for (auto [column, width] : {std::pair{ColProperty, 70}, {ColDetails, 110}, {ColAmount, 90}, {ColPost, 90}})
        OwnerPaymentGrid->setColumnWidth(column, width);
    OwnerPaymentGrid->horizontalHeader()->setSectionResizeMode(ColOwner, QHeaderView::Stretch);
    OwnerPaymentGrid->setMinimumHeight(160);
    add(p, OwnerPaymentGrid);
    static_cast<QVBoxLayout*>(p->layout())->setStretchFactor(OwnerPaymentGrid, 1);
    form = formOf(p);
    OwnerPostingDate = named(new DatePicker(p), "OwnerPostingDate");
    PostOwnerBtn = named(new QPushButton(QStringLiteral("Post Payments"), p), "PostOwnerBtn");
    form->addRow(QStringLiteral("Posting Date"), OwnerPostingDate);
    form->addRow(PostOwnerBtn);

    p = buildPage(Steps::Step8, QStringLiteral("Print Reconciliation Statement again"),
                  QStringLiteral("Print out the Reconciliation Statement for future reference after the Post Owner Payments"));
    Reconciliation2Btn = named(new QPushButton(QStringLiteral("Produce Reconciliation"), p), "Reconciliation2Btn");
    add(p, Reconciliation2Btn);

    p = buildPage(Steps::Step9, QStringLiteral("Print / Email Owner Statements"),
                  QStringLiteral("Print or Email Owner Statements now or on completion"));
    note(p, QStringLiteral("Statements can be printed / emailed now or at the completion of the End Of Month Wizard. "
                           "Please select either 'Now' OR 'On Completion'"));
    note(p, QStringLiteral("NOTE: Usually you would select 'On Completion' unless you are producing a mid-month owner "
                           "statement for a selection of owners"));
    ProcessWhenRadioGroup =
        named(new RadioGroup(QStringLiteral("Print / Email Owner Statements when?"), p), "ProcessWhenRadioGroup");
    // Item 0 is Now and item 1 On Completion; ContinueOwnerStatementsBtnClick and step 12's setup
    // read the choice by that index.
    ProcessWhenRadioGroup->setItems({{QStringLiteral("Now"), QStringLiteral("Now")},
                                     {QStringLiteral("On Completion"), QStringLiteral("On Completion")}});
    ContinueOwnerStatementsBtn = named(new QPushButton(QStringLiteral("Continue"), p), "ContinueOwnerStatementsBtn");
    add(p, ProcessWhenRadioGroup);
    add(p, ContinueOwnerStatementsBtn);

    p = buildPage(Steps::Step10, QStringLiteral("Print Owner Payments List"),
                  QStringLiteral("Print out Owner Payments List for future reference"));
    PrintOwnerPaymentBtn = named(new QPushButton(QStringLiteral("Print"), p), "PrintOwnerPaymentBtn");
    PrintOwnerCheckBox = named(new QCheckBox(QStringLiteral("Printed Owner Payments"), p), "PrintOwnerCheckBox");
    add(p, PrintOwnerPaymentBtn);
    add(p, PrintOwnerCheckBox);

    p = buildPage(Steps::Step11, QStringLiteral("Create Electronic Payment"), QStringLiteral("Create Electronic Payment file"));
    form = formOf(p);
    ElectronicProcessPicker = named(new DatePicker(p), "ElectronicProcessPicker");
    CreateElectronicBankBtn = named(new QPushButton(QStringLiteral("Create Electronic Payment"), p), "CreateElectronicBankBtn");
    ElectronicPaymentCheckBox = named(new QCheckBox(QStringLiteral("Electronic Payment Saved"), p), "ElectronicPaymentCheckBox");
    form->addRow(QStringLiteral("Process Date"), ElectronicProcessPicker);
    form->addRow(CreateElectronicBankBtn);
    form->addRow(ElectronicPaymentCheckBox);

    p = buildPage(Steps::Step12, QStringLiteral("Set and Lock End of Month Transactions as Balanced"),
                  QStringLiteral("Set and Lock End of Month Transactions as Balanced, Locking them from any future changes"));
    form = formOf(p);
    ProcessOwnerStatementsLabel =
        named(new QLabel(QStringLiteral("Process Owner Statements"), p), "ProcessOwnerStatementsLabel");
    ProcessOwnerStatementsBtn = named(new QPushButton(QStringLiteral("Continue"), p), "ProcessOwnerStatementsBtn");
    EOMLogNotesEdit = named(new QLineEdit(p), "EOMLogNotesEdit");
    EOMLogNotesEdit->setMaxLength(50);
    form->addRow(ProcessOwnerStatementsLabel, ProcessOwnerStatementsBtn);
    form->addRow(QStringLiteral("EOM Notes"), EOMLogNotesEdit);

    p = buildPage(Steps::Step13, QStringLiteral("Final Step. Set the Next End of Month Period"),
                  QStringLiteral("Simply set the Next EOM End date to complete the End Of Month"));
    note(p, QStringLiteral("Next End of Month period"));
    form = formOf(p);
    NextEOMStartPicker = named(new DatePicker(p), "NextEOMStartPicker");
    // The next start is fixed by SetupStep to the day after this period's end; only the end is the
    // user's to choose.
    NextEOMStartPicker->setEnabled(false);
    NextEOMEndPicker = named(new DatePicker(p), "NextEOMEndPicker");
    form->addRow(QStringLiteral("Next EOM Start date"), NextEOMStartPicker);
    form->addRow(QStringLiteral("Next EOM End date"), NextEOMEndPicker);

    // Each page's controls stay together at its top; only the payments grid takes the room left.
    for (int i = 0; i < EOMPageControl->count(); ++i)
        static_cast<QVBoxLayout*>(EOMPageControl->widget(i)->layout())->addStretch();
}

void TEndOfMonth::FormCreate()
{
    setObjectName(QStringLiteral("EndOfMonth"));
    setWindowTitle(QStringLiteral("End Of Month"));
    // Only the system menu and close button, so no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    HelpContext::set(this, 360);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* title = new QLabel(this);
    title->setPixmap(DM->ImageList32X32.icon(15).pixmap(32, 32));
    auto* heading = new QLabel(QStringLiteral("End Of Month"), this);
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    heading->setFont(font);
    CloseBtn = named(new QPushButton(QStringLiteral("Close"), this), "CloseBtn");
    top->addWidget(title);
    top->addWidget(heading, 1);
    top->addWidget(CloseBtn);
    layout->addLayout(top);

    // Captions sit beside the pictures in step order, read by index for each indicator, so there
    // must be one per indicator; there are twelve, none for the last page.
    static const char* const captions[] = {"Set Closing Balance Date", "Postage Handling", "Print off Transactions By Date ",
                                           "Check off Transactions to Bank Statement", "Bank Reconciliation",
                                           "Print Reconciliation Statement", "Post Owner Payments Now",
                                           "Print Reconciliation Statement", "Print/Email Owner Statements",
                                           "Print Owner Payments List", "Create Electronic Payment",
                                           "Lock EOM Transactions as Balanced"};
    auto* indicators = new QGridLayout;
    for (int i = 0; i < int(m_indicators.size()); ++i) {
        m_indicators[i] = new QLabel(this);
        m_indicators[i]->setObjectName(QStringLiteral("eom_image%1").arg(i + 1));
        indicators->addWidget(m_indicators[i], i, 0);
        indicators->addWidget(new QLabel(QString::fromLatin1(captions[i]), this), i, 1);
    }
    indicators->setColumnStretch(1, 1);   // the pictures stay beside their captions
    indicators->setVerticalSpacing(2);
    layout->addLayout(indicators);

    EOMPageControl = named(new QStackedWidget(this), "EOMPageControl");
    layout->addWidget(EOMPageControl, 1);
    buildPages();

    auto* buttons = new QHBoxLayout;
    BackBtn = named(new QPushButton(QStringLiteral("Previous"), this), "BackBtn");
    NextBtn = named(new QPushButton(QStringLiteral("Next"), this), "NextBtn");
    buttons->addStretch();
    buttons->addWidget(BackBtn);
    buttons->addWidget(NextBtn);
    layout->addLayout(buttons);
    // Fixed, and tall enough at its width for the page with the most wrapped text.
    setFixedSize(WindowWidth, qMax(layout->totalHeightForWidth(WindowWidth), layout->totalMinimumSize().height()));

    const ImageList& small = DM->ImageList16X16;
    CloseBtn->setIcon(small.icon(4));
    PrintTransByDateBtn->setIcon(small.icon(25));
    BankRecBtn->setIcon(small.icon(26));
    PostOwnerBtn->setIcon(small.icon(29));
    Reconciliation1Btn->setIcon(small.icon(30));
    Reconciliation2Btn->setIcon(small.icon(30));
    ContinueOwnerStatementsBtn->setIcon(small.icon(10));
    PrintOwnerPaymentBtn->setIcon(small.icon(25));
    CreateElectronicBankBtn->setIcon(small.icon(16));

    connect(NextBtn, &QPushButton::clicked, this, &TEndOfMonth::NextBtnClick);
    connect(BackBtn, &QPushButton::clicked, this, &TEndOfMonth::BackBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TEndOfMonth::CloseBtnClick);
    connect(PrintTransByDateBtn, &QPushButton::clicked, this, &TEndOfMonth::PrintTransByDateBtnClick);
    connect(BankRecBtn, &QPushButton::clicked, this, &TEndOfMonth::BankRecBtnClick);
    connect(Reconciliation1Btn, &QPushButton::clicked, this, &TEndOfMonth::ProduceReconciliationStatement);
    connect(Reconciliation2Btn, &QPushButton::clicked, this, &TEndOfMonth::ProduceReconciliationStatement);
    connect(PostOwnerBtn, &QPushButton::clicked, this, &TEndOfMonth::PostOwnerBtnClick);
    connect(PrintOwnerPaymentBtn, &QPushButton::clicked, this, &TEndOfMonth::PrintOwnerPaymentBtnClick);
    connect(ContinueOwnerStatementsBtn, &QPushButton::clicked, this, &TEndOfMonth::ContinueOwnerStatementsBtnClick);
    connect(ProcessOwnerStatementsBtn, &QPushButton::clicked, this, &TEndOfMonth::ProcessOwnerStatementsBtnClick);
    connect(CreateElectronicBankBtn, &QPushButton::clicked, this, &TEndOfMonth::CreateElectronicBankBtnClick);
    // Only edits to the Post column reach OwnerPaymentEdited, and m_fillingPayments is set while
    // the code writes items itself, so those writes are not taken as user edits.
    connect(m_paymentModel, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        if (!m_fillingPayments && item->column() == ColPost)
            OwnerPaymentEdited(item->row());
    });
}

void TEndOfMonth::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A show from the window system, as on restoring a minimised window, is spontaneous and must
    // not reset the wizard; only the application's own show starts again at step 1.
    if (event->spontaneous())
        return;
    try {
        // Errors are shown as a message and kept inside the event handler.
        FormShow();
    } catch (const std::exception& e) {
        Dialogs::error(messageOf(e));
    }
}

void TEndOfMonth::FormShow()
{
    // Both flags start false on each show, so closeEvent judges only this run.
    Saved = false;
    m_bankFileWritten = false;
    ResetEOMImages();
    EOMPageControl->setCurrentIndex(Steps::Step1);
    SetupStep(Steps::Step1);
}

void TEndOfMonth::ResetEOMImages()
{
    for (int i = 0; i < int(m_indicators.size()); ++i)
        SetStepDone(i, false);
}

void TEndOfMonth::SetStepDone(int step, bool done)
{
    // Steps without an indicator are ignored.
    if (step < 0 || step >= int(m_indicators.size()))
        return;
    m_indicators[step]->setPixmap(DM->ImageList16X16.icon(done ? DoneImage : NotDoneImage).pixmap(16, 16));
    m_indicators[step]->setProperty("done", done);
}

void TEndOfMonth::SetupStep(int index)
{
    const QDate today = QDate::currentDate();
    switch (index) {
    case Steps::Step1:
        // The data module's period dates are refreshed before they are shown.
        DM->GetCurrentEOMDates();
        OpeningDatePicker->setDate(DM->EOMStart.date());
        ClosingDatePicker->setDate(DM->EOMEnd.date());
        break;
    case Steps::Step2:
        DM->GetCurrentEOMDates();
        PHDatePicker->setDate(today);
        PHProgress->hide();
        // The box mirrors ExpenseCatGST for the category code P.
        PHGSTCheckBox->setChecked(DM->ExpenseCatGST(QStringLiteral("P")));
        // The proposed details are worked out from the period's end date.
        PHDetailsEdit->setText(PostageAndHandling::proposedDetails(DM->EOMEnd.date()));
        break;
    case Steps::Step3:
        PrintedTransCheckBox->setChecked(false);
        break;
    case Steps::Step4:
        CheckOffTransCheckBox->setChecked(false);
        break;
    case Steps::Step5:
        // Entering step 5 forgets any earlier balance, so the reconciliation must report again
        // through SetBankRecBalance.
        m_bankRecBalance.reset();
        BankRecBalanceLabel->setText(Steps::bankRecText(m_bankRecBalance));
        break;
    case Steps::Step6:
        // Enabled on every entry, so the confirmation read from the disabled button must be earned
        // again after going back.
        Reconciliation1Btn->setEnabled(true);
        break;
    case Steps::Step7:
        PostOwnerBtn->setEnabled(true);
        OwnerPostingDate->setDate(today);
        // The payments are reloaded on each entry, so Post amounts edited before leaving the page
        // are dropped.
        GetOwnerPayments();
        break;
    case Steps::Step8:
        Reconciliation2Btn->setEnabled(true);
        break;
    case Steps::Step9:
        StatementsProcessed = false;
        ProcessWhenRadioGroup->setEnabled(true);
        ProcessWhenRadioGroup->setValue(QString());
        ContinueOwnerStatementsBtn->setEnabled(true);
        GetOwnerStatementSettings();
        break;
    case Steps::Step10:
        PrintOwnerCheckBox->setChecked(false);
        break;
    case Steps::Step11:
        ElectronicPaymentCheckBox->setChecked(false);
        ElectronicProcessPicker->setDate(today);
        break;
    case Steps::Step12: {
        EOMLogNotesEdit->setText(DM->EOMStart.date().toString(QStringLiteral("MMM yyyy")) + QStringLiteral(" End of Month"));
        // Index 1 is On Completion; only then does step 12 offer to process owner statements, and
        // confirmations counts them as pending while the button shows and is enabled.
        const bool onCompletion = ProcessWhenRadioGroup->itemIndex() == 1;
        ProcessOwnerStatementsLabel->setVisible(onCompletion);
        ProcessOwnerStatementsBtn->setVisible(onCompletion);
        ProcessOwnerStatementsBtn->setEnabled(onCompletion);
        break;
    }
    case Steps::Step13:
        // Both next dates start on the day after this period's end, and the user then moves the
        // end date.
        NextEOMStartPicker->setDate(DM->EOMEnd.date().addDays(1));
        NextEOMEndPicker->setDate(DM->EOMEnd.date().addDays(1));
        break;
    default:
        break;
    }
}

EndOfMonthSteps::Confirmations TEndOfMonth::confirmations() const
{
    Steps::Confirmations done;
    done.printedTrans = PrintedTransCheckBox->isChecked();
    done.checkedOffTrans = CheckOffTransCheckBox->isChecked();
    // A disabled button means its action finished: each action disables its own button on success,
    // and SetupStep enables it again.
    done.reconciliation1Produced = !Reconciliation1Btn->isEnabled();
    done.paymentsPosted = !PostOwnerBtn->isEnabled();
    done.reconciliation2Produced = !Reconciliation2Btn->isEnabled();
    done.statementsChosen = !ContinueOwnerStatementsBtn->isEnabled();
    done.printedOwnerPayments = PrintOwnerCheckBox->isChecked();
    done.electronicPaymentSaved = ElectronicPaymentCheckBox->isChecked();
    // isHidden rather than isVisible, so the answer does not depend on whether the dialog is on
    // screen.
    done.statementsPending = !ProcessOwnerStatementsBtn->isHidden() && ProcessOwnerStatementsBtn->isEnabled();
    return done;
}

bool TEndOfMonth::RunNextStep(int page)
{
    // The step's rules come first; its own work runs only if they pass, and may still refuse by
    // returning false.
    const QString refusal = Steps::nextRefusal(page, confirmations());
    if (!refusal.isEmpty()) {
        Dialogs::warning(refusal);
        return false;
    }
    switch (page) {
    case Steps::Step1:
        return ProcessClosingBalanceDate();
    case Steps::Step2:
        return ProcessPostHandling();
    case Steps::Step5:
        return BankRecZero();
    case Steps::Step12:
        return LockEndOfMonth();
    case Steps::Step13:
        return SetNewEOMDates();
    default:
        // Pages that have only confirmations have no work of their own.
        return true;
    }
}

void TEndOfMonth::NextBtnClick()
{
    const int page = EOMPageControl->currentIndex();
    bool moved = false;
    try {
        moved = RunNextStep(page);
        // Finishing step 13 closes the dialog, and closeEvent then asks its closing questions.
        if (moved && page == Steps::Step13) {
            close();
            return;
        }
        if (moved) {
            // The new page is set up before the old step is marked, so an exception from SetupStep
            // leaves the new page shown and the old step unmarked.
            EOMPageControl->setCurrentIndex(page + 1);
            SetupStep(page + 1);
            SetStepDone(page, true);
        }
    } catch (const std::exception& e) {
        Dialogs::error(messageOf(e));
    }
}

void TEndOfMonth::BackBtnClick()
{
    const int page = EOMPageControl->currentIndex();
    if (!Steps::backMoves(page))
        return;
    // backRefusal is told whether owner payments are posted, read from the disabled post button.
    const QString refusal = Steps::backRefusal(page, !PostOwnerBtn->isEnabled());
    if (!refusal.isEmpty()) {
        Dialogs::warning(refusal);
        return;
    }
    try {
        EOMPageControl->setCurrentIndex(page - 1);
        SetupStep(page - 1);
        // Going back clears the mark of the page returned to, so Next must pass it again.
        SetStepDone(page - 1, false);
    } catch (const std::exception& e) {
        Dialogs::error(messageOf(e));
    }
}

void TEndOfMonth::CloseBtnClick()
{
    close();
}

// Escape goes through close, so closeEvent asks its questions instead of the dialog rejecting at
// once.
void TEndOfMonth::reject()
{
    close();
}

void TEndOfMonth::closeEvent(QCloseEvent* event)
{
    const int page = EOMPageControl->currentIndex();
    // Whether this close counts as finishing is left to asksToSave, given the page, the chosen
    // next period and whether statements were processed.
    if (Steps::asksToSave(page, NextEOMStartPicker->date(), NextEOMEndPicker->date(), StatementsProcessed)) {
        Saved = Dialogs::question(QString::fromLatin1(Steps::SaveQuestion));
        if (Saved) {
            // Closing without Next still opens the next period the user chose.
            try {
                if (!SetNewEOMDates()) {
                    Saved = false;
                    event->ignore();
                    return;
                }
            } catch (const std::exception& e) {
                Saved = false;
                Dialogs::error(messageOf(e));
                event->ignore();
                return;
            }
            // The bank reconciliation is archived only after the next period is saved; a problem
            // is shown but does not stop the close.
            const QString problem = Steps::archiveBankRec(DM->AppDir, DM->EOMEnd.date());
            if (!problem.isEmpty())
                Dialogs::warning(problem);
        }
    } else if (Dialogs::question(QString::fromLatin1(Steps::CancelQuestion))) {
        // Choosing to cancel closes unsaved; answering no keeps the dialog open.
        Saved = false;
    } else {
        event->ignore();
        return;
    }
    // A bank file written this run is pointed out when the run ends unsaved.
    if (!Saved && m_bankFileWritten)
        Dialogs::warning(QString::fromLatin1(Steps::BankFileNotice));
    event->accept();
    // done is called after accept so that exec returns Accepted only when the run was saved.
    QDialog::done(Saved ? QDialog::Accepted : QDialog::Rejected);
}

bool TEndOfMonth::ProcessClosingBalanceDate()
{
    // The opening date comes from the current period; only the closing date is the user's.
    const QString refusal = Steps::closingDateRefusal(OpeningDatePicker->date(), ClosingDatePicker->date());
    if (!refusal.isEmpty()) {
        Dialogs::warning(refusal);
        return false;
    }
    Query q(DM->db(), QString::fromLatin1(UpdateClosingDate));
    q.bind(dbDate(ClosingDatePicker->date()));
    q.exec();
    return true;
}

bool TEndOfMonth::ProcessPostHandling()
{
    // The postage date and details are checked against the current period's start and end.
    const QStringList lines = PostageAndHandling::validate(PHDatePicker->date(), PHDetailsEdit->text(),
                                                           DM->EOMStart.date(), DM->EOMEnd.date());
    if (!lines.isEmpty()) {
        Dialogs::warning(QString::fromLatin1(PostageAndHandling::Heading) + lines.join(QString()));
        return false;
    }
    PHProgress->setValue(0);
    PHProgress->show();
    // The callback gives the count done out of a total and resets the maximum each call; 3 of 40
    // shows 7.5%.
    PostageAndHandling::charge(*DM, PHDatePicker->date(), PHDetailsEdit->text(), PHGSTCheckBox->isChecked(),
                               [this](int done, int total) {
                                   PHProgress->setMaximum(total);
                                   PHProgress->setValue(done);
                               });
    return true;
}

bool TEndOfMonth::BankRecZero()
{
    // An unbalanced reconciliation can still pass if the user answers YES.
    if (Steps::bankRecBalanced(m_bankRecBalance))
        return true;
    return Dialogs::question(QString::fromLatin1(Steps::UnbalancedQuestion));
}

// Keeps the reported balance for BankRecZero and shows it on step 5's label.
void TEndOfMonth::SetBankRecBalance(Money balance)
{
    m_bankRecBalance = balance;
    BankRecBalanceLabel->setText(Steps::bankRecText(m_bankRecBalance));
}

void TEndOfMonth::Preview(const ReportRequest& request, const char* errorHeading)
{
    // With no preview callback set, reports are skipped without a message.
    if (!PreviewReport)
        return;
    try {
        PreviewReport(request);
    } catch (const std::exception& e) {
        Dialogs::warning(QString::fromLatin1(errorHeading) + messageOf(e));
    }
}

void TEndOfMonth::PrintTransByDateBtnClick()
{
    // The report reads its range from the data module, and the same dates are bound to the query.
    DM->ReportFromDate = DM->EOMStart;
    DM->ReportToDate = DM->EOMEnd;
    Preview({QStringLiteral("TransBy.fr3"), QStringLiteral("Transactions By Date"),
             QStringLiteral("Display transactions in date order"), QString::fromLatin1(TransactionsByDate),
             {dbDate(DM->EOMStart.date()), dbDate(DM->EOMEnd.date())}},
            Steps::ReportErrorHeading);
}

int TEndOfMonth::currentPage() const
{
    return EOMPageControl->currentIndex();
}

void TEndOfMonth::OpenWindow(const QString& name)
{
    // Without a window registry the request does nothing.
    if (Windows)
        Windows->showModal(name);
}

void TEndOfMonth::BankRecBtnClick()
{
    OpenWindow(QStringLiteral("BankRec"));
}

void TEndOfMonth::ProduceReconciliationStatement()
{
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The guard restores the cursor on a normal return and on an exception, before the catch
        // shows its warning.
        struct CursorRestore { ~CursorRestore() { QApplication::restoreOverrideCursor(); } } restore;
        ReconciliationStatement::produceForOpenPeriod(*DM);
    } catch (const std::exception& e) {
        Dialogs::warning(QString::fromLatin1(ReconciliationStatement::ErrorHeading) + messageOf(e));
        return;
    }
    // The preview runs only after the statement was produced, and the button for step 6 or 8,
    // chosen by the current page, is disabled even if the preview fails, because Preview keeps its
    // own errors.
    Preview({QStringLiteral("TrustReconciliation.fr3"), QStringLiteral("Trust Account Reconciliation Statement"),
             QStringLiteral("Trust account figures grouped by owner"), QString::fromLatin1(MonthlyStatement), {}},
            ReconciliationStatement::ErrorHeading);
    (EOMPageControl->currentIndex() == Steps::Step6 ? Reconciliation1Btn : Reconciliation2Btn)->setEnabled(false);
}

void TEndOfMonth::GetOwnerPayments()
{
    m_paymentLines = OwnerPayments::load(DM->QuorvalenDatabase);
    // The flag covers the whole refill, so itemChanged from new items is not taken as user edits.
    m_fillingPayments = true;
    m_paymentModel->removeRows(0, m_paymentModel->rowCount());
    for (const OwnerPayments::Line& line : m_paymentLines) {
        QList<QStandardItem*> row;
        row << new QStandardItem(line.propertyID) << new QStandardItem(QString::number(line.ownerID))
            << new QStandardItem(line.ownersname) << new QStandardItem(QStringLiteral("Owner Payment"))
            << new QStandardItem << new QStandardItem;
        // Money values are kept in EditRole, where MoneyDelegate and OwnerPaymentEdited read them
        // as Money.
        row[ColAmount]->setData(QVariant::fromValue(line.amount), Qt::EditRole);
        row[ColPost]->setData(QVariant::fromValue(line.post), Qt::EditRole);
        for (int column = 0; column < PaymentColumns; ++column) {
            if (column != ColPost)
                row[column]->setEditable(false);
            // Rows whose amount is zero or below are coloured yellow across every column.
            if (line.amount <= Money())
                row[column]->setBackground(QColor(255, 255, 128));
        }
        m_paymentModel->appendRow(row);
    }
    m_fillingPayments = false;
}

void TEndOfMonth::OwnerPaymentEdited(int row)
{
    if (row < 0 || row >= m_paymentLines.size())
        return;
    OwnerPayments::Line& line = m_paymentLines[row];
    QStandardItem* item = m_paymentModel->item(row, ColPost);
    // The edit is kept only if checkPost accepts it; otherwise the cell goes back to the line's
    // last accepted post, with the flag set so the put-back is not checked again.
    const Money value = item->data(Qt::EditRole).value<Money>();
    const QString refusal = OwnerPayments::checkPost(line, value);
    if (refusal.isEmpty()) {
        line.post = value;
        return;
    }
    Dialogs::warning(refusal);
    m_fillingPayments = true;
    item->setData(QVariant::fromValue(line.post), Qt::EditRole);
    m_fillingPayments = false;
}

void TEndOfMonth::PostOwnerBtnClick()
{
    // The posting date must pass against the current period before anything is written.
    const QString refusal =
        OwnerPayments::checkPostingDate(OwnerPostingDate->date(), DM->EOMStart.date(), DM->EOMEnd.date());
    if (!refusal.isEmpty()) {
        Dialogs::warning(refusal);
        return;
    }
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct CursorRestore { ~CursorRestore() { QApplication::restoreOverrideCursor(); } } restore;
        // Posts the lines with any Post amounts accepted in the grid.
        OwnerPayments::post(DM->QuorvalenDatabase, m_paymentLines, OwnerPostingDate->date());
    } catch (const std::exception& e) {
        Dialogs::warning(QString::fromLatin1(OwnerPayments::ErrorHeading) + messageOf(e));
        return;
    }
    // Disabled only on success; confirmations and backRefusal read this as payments posted.
    PostOwnerBtn->setEnabled(false);
}

void TEndOfMonth::PrintOwnerPaymentBtnClick()
{
    Preview({QStringLiteral("OwnerPayments.fr3"), QStringLiteral("Owner Payments List"),
             QStringLiteral("Display owner payments list"), QString::fromLatin1(OwnerPaymentsList), {}},
            Steps::ReportErrorHeading);
}

void TEndOfMonth::GetOwnerStatementSettings()
{
    QDialog* window = Windows ? Windows->window(QStringLiteral("ProcessOwnerStatements")) : nullptr;
    // If the statements window is not registered or is not of that type, nothing is loaded.
    if (auto* statements = qobject_cast<TProcessOwnerStatements*>(window))
        statements->SetOwners(OwnerStatementModel::load(DM->QuorvalenDatabase));
}

void TEndOfMonth::ContinueOwnerStatementsBtnClick()
{
    switch (ProcessWhenRadioGroup->itemIndex()) {
    case 0:
        // The statements window disables the choice itself when its run is accepted.
        OpenWindow(QStringLiteral("ProcessOwnerStatements"));
        break;
    case 1:
        // Disabling both marks the choice as made for confirmations before NextBtnClick checks it.
        ProcessWhenRadioGroup->setEnabled(false);
        ContinueOwnerStatementsBtn->setEnabled(false);
        NextBtnClick();
        break;
    default:
        // No choice has been made yet.
        Dialogs::warning(QString::fromLatin1(Steps::ProcessWhenRule));
        break;
    }
}

void TEndOfMonth::ProcessOwnerStatementsBtnClick()
{
    OpenWindow(QStringLiteral("ProcessOwnerStatements"));
}

void TEndOfMonth::CreateElectronicBankBtnClick()
{
    try {
        Database& db = DM->QuorvalenDatabase;
        // The file is built from the agency's options, for paying owners on the chosen process
        // date.
        const AbaFile file(AbaFile::Agency::fromOptions(db), AbaFile::Direction::PayOwners, ElectronicProcessPicker->date());
        file.writeWorkFile(*DM, OwnerPayments::bankFileDetails(db));
        // Marked as soon as the work file is written, before any folder is chosen, so an unsaved
        // close warns even if the copy is skipped.
        m_bankFileWritten = true;
        const QString folder = Dialogs::folder(QStringLiteral("Save Electronic Bank File"), DM->AppDir);
        // Cancelling the folder choice leaves the work file uncopied.
        if (folder.isEmpty())
            return;
        const QString problem = file.copyWorkFile(*DM, folder);
        if (!problem.isEmpty())
            Dialogs::warning(QString::fromLatin1(AbaFile::ErrorHeading) + problem);
    } catch (const std::exception& e) {
        Dialogs::warning(QString::fromLatin1(AbaFile::ErrorHeading) + messageOf(e));
    }
}

bool TEndOfMonth::LockEndOfMonth()
{
    const QString notes = EOMLogNotesEdit->text();
    try {
        // The check and the lock share one catch; a refusal returns false and leaves the page in
        // place.
        const QString refusal = MonthLock::check(*DM, notes);
        if (!refusal.isEmpty()) {
            Dialogs::warning(refusal);
            return false;
        }
        // The lock is stamped with the current time.
        MonthLock::lock(*DM, notes, QDateTime::currentDateTime());
    } catch (const std::exception& e) {
        Dialogs::warning(QString::fromLatin1(MonthLock::ErrorHeading) + messageOf(e));
        return false;
    }
    return true;
}

bool TEndOfMonth::SetNewEOMDates()
{
    // Saves the next period from both pickers; used by step 13's Next and by a saving close.
    const QString refusal =
        MonthLock::saveNextPeriod(DM->QuorvalenDatabase, NextEOMStartPicker->date(), NextEOMEndPicker->date());
    if (!refusal.isEmpty()) {
        Dialogs::warning(refusal);
        return false;
    }
    return true;
}
