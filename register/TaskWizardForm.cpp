/*
 * Builds the task wizard's four pages and drives them through TWizard's callbacks. Each show
 * resets every field and model. Leaving a page runs that page's check from TaskWizardPages and
 * blocks the move on failure, and leaving the details page for a linked type loads the candidates
 * into m_from. The Select buttons move rows between m_from and m_to, and leaving the selection
 * page copies m_to into m_review. Finish builds the record and hands it, with m_review's rows, to
 * TaskWizardPages::create.
 */
#include "register/TaskWizardForm.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/ValidationMessage.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/RadioGroup.h"
#include "register/LinkGrid.h"
#include "register/TaskLinkCandidates.h"
#include "register/TaskLinkModel.h"
#include "register/TaskWizardPages.h"
#include "register/Wizard.h"
#include "shell/DataModule.h"
#include "shell/HelpContext.h"
#include "shell/TaskCodes.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTextBrowser>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <exception>

// The global pointer starts null, and this file never assigns it.
TTaskWizard* TaskWizard = nullptr;

namespace {

constexpr int TitleLength = 40;
// Enforced by limitLength, since QPlainTextEdit has no maximum length of its own.
constexpr int DescriptionLength = 254;

QTimeEdit* timePicker(QWidget* parent, const char* name)
{
    auto* edit = new QTimeEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // A twelve-hour clock with seconds and an AM/PM marker.
    edit->setDisplayFormat(QStringLiteral("h:mm:ss AP"));
    return edit;
}

// The description memo refuses text past its length, as its edit limit does.
void limitLength(QPlainTextEdit* memo, int length)
{
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, length] {
        const QString text = memo->toPlainText();
        // setPlainText fires textChanged again, but the text then fits, so the handler truncates
        // at most once per edit. For example, pasting 300 characters keeps the first 254.
        if (text.size() > length) {
            memo->setPlainText(text.left(length));
            // setPlainText leaves the cursor at the start, so this moves it back to the end of the
            // text.
            memo->moveCursor(QTextCursor::End);
        }
    });
}

} // namespace

// m_clock defaults to the system's local time, and setClock can replace it. The three models are
// children of the dialog, so the dialog deletes them.
TTaskWizard::TTaskWizard(QWidget* parent)
    : QDialog(parent), m_clock([] { return QDateTime::currentDateTime(); }), m_from(new TaskLinkModel(this)),
      m_to(new TaskLinkModel(this)), m_review(new TaskLinkModel(this))
{
    setObjectName(QStringLiteral("TaskWizard"));
    HelpContext::set(this, HelpContextTaskWizard);
    StaticText1 = new QLabel(this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText2 = new QLabel(this);
    StaticText2->setObjectName(QStringLiteral("StaticText2"));
    Wizard = new TWizard(this);
    Wizard->setObjectName(QStringLiteral("Wizard"));
    NextBtn = new QPushButton(this);
    NextBtn->setObjectName(QStringLiteral("NextBtn"));
    BackBtn = new QPushButton(this);
    BackBtn->setObjectName(QStringLiteral("BackBtn"));
    // With auto-default off, focusing these buttons never makes them the dialog's default, so
    // Enter in an edit does not press Next or Back.
    for (QPushButton* b : {NextBtn, BackBtn})
        b->setAutoDefault(false);

    // The pages are added in Page enum order. The enum values, the header and info captions and
    // the window-title list in WizardEnteringPage all rely on these positions.
    Wizard->addWidget(buildDetailsPage());
    Wizard->addWidget(buildDatePage());
    Wizard->addWidget(buildSelectionPage());
    Wizard->addWidget(buildReviewPage());
    Wizard->placeIn(this, StaticText1, StaticText2, BackBtn, NextBtn);
    resize(640, 460);
    Wizard->SetHeaderCaption({QStringLiteral("Task Details"), QStringLiteral("Task Dates / Alarms"),
                              QStringLiteral("Linked Items"), QStringLiteral("Confirm Task")});
    Wizard->SetInfoCaption({QStringLiteral("Enter task details"), QStringLiteral("Select task dates / alarm settings"),
                            QStringLiteral("Select linked items"), QStringLiteral("Confirm these details below are correct")});
    // TWizard's sender arguments are dropped, and the Next handler can veto the move through
    // allowMove.
    Wizard->OnButtonNextClick = [this](QObject*, int page, bool& allowMove) { WizardButtonNextClick(page, allowMove); };
    Wizard->OnButtonFinishClick = [this](QObject*) { WizardButtonFinishClick(); };
    Wizard->OnEnteringPage = [this](QObject*, int page, TWizardDirection) { WizardEnteringPage(page); };
}

QWidget* TTaskWizard::buildDetailsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TaskDetails"));
    TitleEdit = new QLineEdit(page);
    TitleEdit->setObjectName(QStringLiteral("TitleEdit"));
    TitleEdit->setMaxLength(TitleLength);
    DescriptionMemo = new QPlainTextEdit(page);
    DescriptionMemo->setObjectName(QStringLiteral("DescriptionMemo"));
    limitLength(DescriptionMemo, DescriptionLength);
    TaskTypeGroup = new RadioGroup(QStringLiteral("Task Type"), page);
    TaskTypeGroup->setObjectName(QStringLiteral("TaskTypeGroup"));
    // Each button carries a TaskCodes value, which TaskTypeGroupClick reads back through value().
    TaskTypeGroup->setItems({{QStringLiteral("General"), TaskCodes::General}, {QStringLiteral("Property"), TaskCodes::Property},
                             {QStringLiteral("Tenant"), TaskCodes::Tenant}});
    TaskTypeLabel = new QLabel(page);
    TaskTypeLabel->setObjectName(QStringLiteral("TaskTypeLabel"));
    TaskTypeLabel->setWordWrap(true);
    TaskImage = new QLabel(page);
    TaskImage->setObjectName(QStringLiteral("TaskImage"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Title"), TitleEdit);
    form->addRow(QStringLiteral("Description"), DescriptionMemo);
    auto* type = new QHBoxLayout;
    type->addWidget(TaskTypeGroup);
    type->addWidget(TaskImage);
    type->addWidget(TaskTypeLabel, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addLayout(type);
    // Choosing a type updates TaskTypeCode, both pictures, the labels and the skip state of the
    // selection page.
    connect(TaskTypeGroup, &RadioGroup::valueChosen, this, &TTaskWizard::TaskTypeGroupClick);
    return page;
}

QWidget* TTaskWizard::buildDatePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("DateAlarm"));
    DateDue = new DatePicker(page);
    DateDue->setObjectName(QStringLiteral("DateDue"));
    TimeDue = timePicker(page, "TimeDue");
    AlarmCheckBox = new QCheckBox(QStringLiteral("Set Alarm"), page);
    AlarmCheckBox->setObjectName(QStringLiteral("AlarmCheckBox"));
    AlarmDate = new DatePicker(page);
    AlarmDate->setObjectName(QStringLiteral("AlarmDate"));
    AlarmTime = timePicker(page, "AlarmTime");
    AlarmDateLabel = new QLabel(QStringLiteral("Alarm Date"), page);
    AlarmTimeLabel = new QLabel(QStringLiteral("Alarm Time"), page);
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Due Date"), page), 0, 0);
    grid->addWidget(DateDue, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Due Time"), page), 1, 0);
    grid->addWidget(TimeDue, 1, 1);
    grid->addWidget(AlarmCheckBox, 2, 0, 1, 2);
    grid->addWidget(AlarmDateLabel, 3, 0);
    grid->addWidget(AlarmDate, 3, 1);
    grid->addWidget(AlarmTimeLabel, 4, 0);
    grid->addWidget(AlarmTime, 4, 1);
    grid->setRowStretch(5, 1);
    // Connected to clicked, so only user clicks prefill the alarm pickers.
    connect(AlarmCheckBox, &QCheckBox::clicked, this, &TTaskWizard::AlarmCheckBoxClick);
    return page;
}

QWidget* TTaskWizard::buildSelectionPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Selection"));
    FromGrid = new QTableView(page);
    FromGrid->setObjectName(QStringLiteral("FromGrid"));
    setUpLinkGrid(FromGrid, m_from, false);
    ToGrid = new QTableView(page);
    ToGrid->setObjectName(QStringLiteral("ToGrid"));
    setUpLinkGrid(ToGrid, m_to, false);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    // glyphs and handlers are paired by index, and the loop counts four. A new button needs an
    // entry in both and a larger count.
    const std::pair<const char*, QStyle::StandardPixmap> glyphs[] = {
        {"SelectBtn", QStyle::SP_ArrowRight}, {"SelectAllBtn", QStyle::SP_MediaSeekForward},
        {"DeselectBtn", QStyle::SP_ArrowLeft}, {"DeselectAllBtn", QStyle::SP_MediaSeekBackward}};
    const QList<void (TTaskWizard::*)()> handlers = {&TTaskWizard::SelectBtnClick, &TTaskWizard::SelectAllBtnClick,
                                                     &TTaskWizard::DeselectBtnClick, &TTaskWizard::DeselectAllBtnClick};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(style()->standardIcon(glyphs[i].second), QString(), page);
        b->setObjectName(QString::fromLatin1(glyphs[i].first));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, handlers[i]);
        moves->addWidget(b);
    }
    moves->addStretch();
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Select From"), page), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Linked Items"), page), 0, 2);
    grid->addWidget(FromGrid, 1, 0);
    grid->addLayout(moves, 1, 1);
    grid->addWidget(ToGrid, 1, 2);
    return page;
}

QWidget* TTaskWizard::buildReviewPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Review"));
    HTMLReview = new QTextBrowser(page);
    HTMLReview->setObjectName(QStringLiteral("HTMLReview"));
    ReviewImage = new QLabel(page);
    ReviewImage->setObjectName(QStringLiteral("ReviewImage"));
    ReviewLabel = new QLabel(page);
    ReviewLabel->setObjectName(QStringLiteral("ReviewLabel"));
    LinkedItemsLabel = new QLabel(QStringLiteral("Linked Items"), page);
    LinkedItemsLabel->setObjectName(QStringLiteral("LinkedItemsLabel"));
    ReviewItems = new QTableView(page);
    ReviewItems->setObjectName(QStringLiteral("ReviewItems"));
    setUpLinkGrid(ReviewItems, m_review, true);
    auto* heading = new QHBoxLayout;
    heading->addWidget(ReviewImage);
    heading->addWidget(ReviewLabel, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(heading);
    layout->addWidget(HTMLReview, 1);
    layout->addWidget(LinkedItemsLabel);
    layout->addWidget(ReviewItems, 1);
    return page;
}

void TTaskWizard::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow runs on every show, so a reused dialog starts over from a blank first page.
    FormShow();
}

void TTaskWizard::FormShow()
{
    Saved = false;
    Wizard->SetPageIndex(TaskDetails);
    // A general type chosen in an earlier run leaves Selection skipped, so it is un-skipped until
    // a type is chosen again.
    for (int page : {DateAlarm, Selection})
        Wizard->SetSkipPage(page, false);
    setWindowTitle(QStringLiteral("Task Wizard (Step 1)"));
    NextBtn->setText(QStringLiteral("Start"));
    BackBtn->setEnabled(false);
    // Cleared here as well as in the radio group, so the details check sees no type until the user
    // picks one.
    TaskTypeCode.clear();
    TaskTypeGroup->setValue(QString());
    TaskImage->setPixmap(DM->ImageList32X32.pixmap(18));
    TaskTypeLabel->setText(QStringLiteral("No Task Type selected"));
    TitleEdit->clear();
    DescriptionMemo->clear();
    const QDateTime now = m_clock();
    DateDue->setDate(now.date());
    // New tasks default to today at 9:00 by the wizard's clock.
    TimeDue->setTime(QTime(9, 0));
    AlarmCheckBox->setChecked(false);
    // setChecked emits no clicked signal, so AlarmCheckBoxClick does not run and the pickers are
    // hidden here directly.
    showAlarmPickers();
    HTMLReview->clear();
    m_from->clear();
    m_to->clear();
    m_review->clear();
}

void TTaskWizard::TaskTypeGroupClick()
{
    const QString code = TaskTypeGroup->value();
    TaskTypeCode = code;
    // Property maps to picture 1 and Tenant to 2. Anything else, including an empty code, maps to
    // 0.
    const int picture = code == TaskCodes::Property ? 1 : code == TaskCodes::Tenant ? 2 : 0;
    TaskImage->setPixmap(ImageList::tasks().pixmap(picture));
    ReviewImage->setPixmap(ImageList::tasks().pixmap(picture));
    // Only General is unlinked. The else branch below handles Tenant and any other code.
    const bool linked = code != TaskCodes::General;
    if (code == TaskCodes::General) {
        TaskTypeLabel->setText(QStringLiteral("General tasks are not linked to any Property or Tenant and no transactions "
                                              "can be posted on completion of task"));
        ReviewLabel->setText(QStringLiteral("General Task"));
    } else if (code == TaskCodes::Property) {
        TaskTypeLabel->setText(QStringLiteral("Property tasks are linked to a selection of properties which transactions "
                                              "can be posted on completion of task"));
        ReviewLabel->setText(QStringLiteral("Property Task"));
    } else {
        TaskTypeLabel->setText(QStringLiteral("Tenant tasks are linked to a selection of tenants which ATS (Additional "
                                              "Tenant Service) transactions can be posted on completion of task"));
        ReviewLabel->setText(QStringLiteral("Tenant Task"));
    }
    ReviewItems->setVisible(linked);
    LinkedItemsLabel->setVisible(linked);
    // Marks Selection as skipped only for a general task; choosing another type afterwards
    // un-skips it.
    Wizard->SetSkipPage(Selection, !linked);
}

QDateTime TTaskWizard::dueMoment() const
{
    // Built from the picker date and time with the default local time spec.
    return QDateTime(DateDue->date(), TimeDue->time());
}

QDateTime TTaskWizard::alarmMoment() const
{
    // Read even when the alarm is unticked, and newTask stores it either way.
    return QDateTime(AlarmDate->date(), AlarmTime->time());
}

void TTaskWizard::showAlarmPickers()
{
    const bool on = AlarmCheckBox->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{AlarmDate, AlarmTime, AlarmDateLabel, AlarmTimeLabel})
        w->setVisible(on);
}

void TTaskWizard::AlarmCheckBoxClick()
{
    if (AlarmCheckBox->isChecked()) {
        // Ticking the box prefills the alarm one day before the due date at the due time, so a due
        // of Friday 09:00 gives Thursday 09:00. Unticking keeps the pickers' values.
        AlarmDate->setDate(DateDue->date().addDays(-1));
        AlarmTime->setTime(TimeDue->time());
    }
    showAlarmPickers();
}

void TTaskWizard::WizardEnteringPage(int page)
{
    Wizard->update();
    static const QStringList captions = {QStringLiteral("Task Wizard (Step 1)"), QStringLiteral("Task Wizard (Step 2)"),
                                         QStringLiteral("Task Wizard (Step 3)"), QStringLiteral("Task Wizard (Review)")};
    // value() gives an empty title for a page outside the four captions.
    setWindowTitle(captions.value(page));
    // The review text is rebuilt on each entry, so edits made after going Back show up.
    if (page == Review)
        ReviewWizard();
}

void TTaskWizard::WizardButtonNextClick(int page, bool& allowMove)
{
    QStringList lines;
    try {
        if (page == TaskDetails) {
            lines = TaskWizardPages::checkDetails(TitleEdit->text(), DescriptionMemo->toPlainText(), TaskTypeCode);
            // Candidates load only once the details pass and the type is linked. Every such Next
            // refills m_from and empties m_to, so returning to the first page drops the chosen
            // links.
            if (lines.isEmpty() && TaskTypeCode != TaskCodes::General)
                FillLinkedItems(TaskTypeCode == TaskCodes::Property ? 1 : 2);
        } else if (page == DateAlarm) {
            // m_clock is read once here, so the due and alarm checks compare against the same
            // instant.
            lines = TaskWizardPages::checkDates(dueMoment(), AlarmCheckBox->isChecked(), alarmMoment(), m_clock());
        } else if (page == Selection) {
            // Leaving the selection page is where m_review gets its rows. No check runs, so the
            // move goes ahead unless the copy throws.
            GetReviewItems();
        }
    } catch (const std::exception& e) {
        Dialogs::error(QString::fromUtf8(e.what()));
        allowMove = false;
        return;
    }
    if (!lines.isEmpty()) {
        // Every failed check is listed at once under one heading.
        Dialogs::warning(ValidationMessage::compose(TaskWizardPages::Heading, lines));
        allowMove = false;
    }
}

void TTaskWizard::FillLinkedItems(int taskTypeIndex)
{
    const bool property = taskTypeIndex == 1;
    const QString nameTitle = property ? QStringLiteral("Owner") : QStringLiteral("Tenants");
    for (TaskLinkModel* model : {m_from, m_to})
        model->setTitles(QStringLiteral("ID"), nameTitle);
    // The review grid's first heading is leaseID for both types.
    m_review->setTitles(QStringLiteral("leaseID"), nameTitle);
    // A property index picks rentRollProperties, and any other index picks activeLeases.
    m_from->setRows(property ? TaskLinkCandidates::rentRollProperties(DM->QuorvalenDatabase)
                             : TaskLinkCandidates::activeLeases(DM->QuorvalenDatabase));
    // m_to is emptied so that links chosen for an earlier type cannot carry over.
    m_to->clear();
}

int TTaskWizard::selectedRow(const QTableView* grid)
{
    const QModelIndex current = grid->selectionModel()->currentIndex();
    // With no current cell the first row is used, so Select with nothing picked moves row 0.
    return current.isValid() ? current.row() : 0;
}

void TTaskWizard::SelectBtnClick()
{
    // The row-count guard keeps selectedRow's fallback of 0 from naming a row that does not exist.
    if (m_from->rowCount() > 0)
        m_from->moveTo(selectedRow(FromGrid), *m_to);
}

void TTaskWizard::SelectAllBtnClick()
{
    m_from->moveAllTo(*m_to);
}

void TTaskWizard::DeselectBtnClick()
{
    if (m_to->rowCount() > 0)
        m_to->moveTo(selectedRow(ToGrid), *m_from);
}

void TTaskWizard::DeselectAllBtnClick()
{
    m_to->moveAllTo(*m_from);
}

void TTaskWizard::GetReviewItems()
{
    QList<TaskLink> rows = m_to->rows();
    for (TaskLink& link : rows)
        link.amount = Money();
    m_review->setRows(rows);
}

void TTaskWizard::ReviewWizard()
{
    // Title and description are escaped because review() splices them into HTML as given. Without
    // this, a title holding <b> would render as markup.
    HTMLReview->setHtml(TaskWizardPages::review(TitleEdit->text().toHtmlEscaped(),
                                                DescriptionMemo->toPlainText().toHtmlEscaped(), dueMoment(),
                                                AlarmCheckBox->isChecked(), alarmMoment()));
}

void TTaskWizard::WizardButtonFinishClick()
{
    if (!Dialogs::question(QStringLiteral("Are you sure you wish to create the Task?")))
        return;
    // now becomes date_created, and it is read once so the record uses a single instant.
    const QDateTime now = m_clock();
    const TaskRecord task = TaskWizardPages::newTask(TaskTypeCode, TitleEdit->text(), DescriptionMemo->toPlainText(),
                                                     dueMoment(), AlarmCheckBox->isChecked(), alarmMoment(), now);
    try {
        // m_review's rows are passed even for a general task, and create writes links only for
        // linked types.
        TaskWizardPages::create(DM->QuorvalenDatabase, task, m_review->rows());
    } catch (const std::exception& e) {
        // On failure the wizard stays open with Saved still false, so the user can press Finish
        // again.
        Dialogs::warning(QString::fromUtf8(e.what()));
        return;
    }
    Saved = true;
    // Saved is set before accept, so code reacting to the acceptance sees it true.
    accept();
}
