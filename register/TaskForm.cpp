/*
 * Dialog that edits one stored task. Showing it loads the record for TaskID, fills the fields,
 * then sets the window up by task type and stored status and lists the task's links. Save rebuilds
 * the record from the fields, checks it against one reading of the clock, stamps completion
 * against the status stored at set-up, writes it and accepts; Cancel rejects. Because reject()
 * does nothing, only these two buttons close the window, and done() then has the main form refresh
 * its page.
 */
#include "register/TaskForm.h"

#include "platform/db/DbError.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/ValidationMessage.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/RadioGroup.h"
#include "register/EntryNoticeData.h"
#include "register/LinkGrid.h"
#include "register/LinkedItemsForm.h"
#include "register/TaskLinkModel.h"
#include "register/TaskLinkStore.h"
#include "register/TaskSaveCheck.h"
#include "shell/DataModule.h"
#include "shell/HelpContext.h"
#include "shell/MainForm.h"
#include "shell/TaskCodes.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <exception>

// Global handle to the task window, null until something assigns it.
TTask* Task = nullptr;

namespace {

// Relative to DM->AppDir: the Entry Notice button joins the two as plain strings, so AppDir needs
// its trailing separator for the result to land inside it.
const QString EntryNoticeDataFile = QStringLiteral("mailmerge/lastmerge.txt");

// A time editor showing twelve-hour time with seconds, so 14:05:00 reads "2:05:00 PM".
QTimeEdit* timePicker(QWidget* parent)
{
    auto* edit = new QTimeEdit(parent);
    edit->setDisplayFormat(QStringLiteral("h:mm:ss AP"));
    return edit;
}

// Joins a date picker and a time editor into one date-time; each moment on this form is shown and
// read through such a pair.
QDateTime moment(const DatePicker* date, const QTimeEdit* time)
{
    return QDateTime(date->date(), time->time());
}

// Inverse of moment(): splits a stored date-time across the pair.
void showMoment(DatePicker* date, QTimeEdit* time, const QDateTime& value)
{
    date->setDate(value.date());
    time->setTime(value.time());
}

} // namespace

// The clock defaults to the current local time; setClock can swap it so Save's checks and
// completion stamp see a chosen time. The link model is owned by the dialog.
TTask::TTask(QWidget* parent)
    : QDialog(parent), m_clock([] { return QDateTime::currentDateTime(); }), m_linked(new TaskLinkModel(this))
{
    setObjectName(QStringLiteral("Task"));
    setWindowTitle(QStringLiteral("Task Details"));
    HelpContext::set(this, HelpContextTask);

    TaskPicture = new QLabel(this);
    TitleLabel = new QLabel(this);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    QFont heading = TitleLabel->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 4);
    TitleLabel->setFont(heading);

    CreatedDatePicker = new DatePicker(this);
    CreatedDatePicker->setObjectName(QStringLiteral("CreatedDatePicker"));
    CreatedTimePicker = timePicker(this);
    CreatedTimePicker->setObjectName(QStringLiteral("CreatedTimePicker"));
    DueDatePicker = new DatePicker(this);
    DueDatePicker->setObjectName(QStringLiteral("DueDatePicker"));
    DueTimePicker = timePicker(this);
    DueTimePicker->setObjectName(QStringLiteral("DueTimePicker"));
    TitleDBEdit = new QLineEdit(this);
    TitleDBEdit->setObjectName(QStringLiteral("TitleDBEdit"));
    DescriptionDBMemo = new QPlainTextEdit(this);
    DescriptionDBMemo->setObjectName(QStringLiteral("DescriptionDBMemo"));

    StatusRadioGroup = new RadioGroup(QStringLiteral("Status"), this);
    StatusRadioGroup->setObjectName(QStringLiteral("StatusRadioGroup"));
    // Each status code is both the label and the value, so the value read back is the code itself.
    StatusRadioGroup->setItems({{TaskCodes::NotStarted, TaskCodes::NotStarted}, {TaskCodes::InProgress, TaskCodes::InProgress},
                                {TaskCodes::Completed, TaskCodes::Completed}, {TaskCodes::Cancelled, TaskCodes::Cancelled}});
    TaskTypeRadioGroup = new RadioGroup(QStringLiteral("Task Type"), this);
    TaskTypeRadioGroup->setObjectName(QStringLiteral("TaskTypeRadioGroup"));
    TaskTypeRadioGroup->setItems({{QStringLiteral("General"), TaskCodes::General},
                                  {QStringLiteral("Property"), TaskCodes::Property},
                                  {QStringLiteral("Tenants"), TaskCodes::Tenant}});
    // The type is only shown here: CurrentTask() never reads this group, so the saved type is
    // always the loaded one.
    TaskTypeRadioGroup->setEnabled(false);

    AlarmDBCheckBox = new QCheckBox(QStringLiteral("Alarm reminder"), this);
    AlarmDBCheckBox->setObjectName(QStringLiteral("AlarmDBCheckBox"));
    AlarmDateLabel = new QLabel(QStringLiteral("Alarm Date"), this);
    AlarmDateLabel->setObjectName(QStringLiteral("AlarmDateLabel"));
    AlarmTimeLabel = new QLabel(QStringLiteral("Alarm Time"), this);
    AlarmTimeLabel->setObjectName(QStringLiteral("AlarmTimeLabel"));
    AlarmDatePicker = new DatePicker(this);
    AlarmDatePicker->setObjectName(QStringLiteral("AlarmDatePicker"));
    AlarmTimePicker = timePicker(this);
    AlarmTimePicker->setObjectName(QStringLiteral("AlarmTimePicker"));

    InvolvedLabel = new QLabel(this);
    InvolvedLabel->setObjectName(QStringLiteral("InvolvedLabel"));
    LinkedGrid = new QTableView(this);
    LinkedGrid->setObjectName(QStringLiteral("LinkedGrid"));
    setUpLinkGrid(LinkedGrid, m_linked, true);
    m_linked->setAmountEditable(false);   // amounts change in the linked-items window
    // Paid links show grey and struck out in this grid.
    m_linked->setMarkPaid(true);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    TaskIdPanel = new QLabel(StatusBar);
    LinkCountPanel = new QLabel(StatusBar);
    StatusBar->addWidget(TaskIdPanel, 1);
    StatusBar->addWidget(LinkCountPanel, 1);

    // Without a data module the buttons get no icon instead of failing.
    SaveBtn = new QPushButton(DM ? DM->ImageList16X16.icon(3) : QIcon(), QStringLiteral("Save"), this);
    SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
    CloseBtn = new QPushButton(DM ? DM->ImageList16X16.icon(4) : QIcon(), QStringLiteral("Cancel"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    LinkedBtn = new QPushButton(QStringLiteral("Linked items"), this);
    LinkedBtn->setObjectName(QStringLiteral("LinkedBtn"));
    EntryNoticeBtn = new QPushButton(QStringLiteral("Entry Notice"), this);
    EntryNoticeBtn->setObjectName(QStringLiteral("EntryNoticeBtn"));
    // In a QDialog push buttons are auto-default, so one of them is pressed by Enter; turning this
    // off means Enter in the title or other fields presses none of them.
    for (QPushButton* b : {SaveBtn, CloseBtn, LinkedBtn, EntryNoticeBtn})
        b->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(TaskPicture);
    top->addWidget(TitleLabel, 1);
    auto* dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("Created"), this), 0, 0);
    dates->addWidget(CreatedDatePicker, 0, 1);
    dates->addWidget(CreatedTimePicker, 0, 2);
    dates->addWidget(new QLabel(QStringLiteral("Due"), this), 1, 0);
    dates->addWidget(DueDatePicker, 1, 1);
    dates->addWidget(DueTimePicker, 1, 2);
    dates->addWidget(AlarmDBCheckBox, 2, 0, 1, 3);
    dates->addWidget(AlarmDateLabel, 3, 0);
    dates->addWidget(AlarmDatePicker, 3, 1);
    dates->addWidget(AlarmTimeLabel, 4, 0);
    dates->addWidget(AlarmTimePicker, 4, 1);
    auto* groups = new QHBoxLayout;
    groups->addWidget(StatusRadioGroup);
    groups->addWidget(TaskTypeRadioGroup);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Title"), TitleDBEdit);
    fields->addRow(QStringLiteral("Description"), DescriptionDBMemo);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(LinkedBtn);
    buttons->addWidget(EntryNoticeBtn);
    buttons->addStretch();
    buttons->addWidget(SaveBtn);
    buttons->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(fields);
    layout->addLayout(dates);
    layout->addLayout(groups);
    layout->addWidget(InvolvedLabel);
    layout->addWidget(LinkedGrid, 1);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar);
    resize(520, 600);

    connect(SaveBtn, &QPushButton::clicked, this, &TTask::SaveBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TTask::CloseBtnClick);
    connect(LinkedBtn, &QPushButton::clicked, this, &TTask::LinkedBtnClick);
    connect(EntryNoticeBtn, &QPushButton::clicked, this, &TTask::EntryNoticeBtnClick);
    connect(AlarmDBCheckBox, &QCheckBox::clicked, this, &TTask::AlarmDBCheckBoxClick);
    connect(StatusRadioGroup, &RadioGroup::valueChosen, this, &TTask::StatusRadioGroupClick);
}

// Runs the load on every show, after the base class, so reopening the same dialog for another
// TaskID reads fresh data.
void TTask::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// The flags are reset first because the same dialog may have been closed before. A TaskID with no
// stored record yields a default TaskRecord instead of an error. showTask() must come before
// SetupTaskWindow(), which reads the alarm box and may override the status choice.
void TTask::FormShow()
{
    m_closing = false;
    Saved = false;
    const std::optional<TaskRecord> task = TaskRecord::load(DM->db(), TaskID);
    m_task = task.value_or(TaskRecord{});
    showTask();
    SetupTaskWindow();
    TaskIdPanel->setText(QStringLiteral("Task ID: %1").arg(m_task.taskID));
    ShowLinkCount(FillItems(*m_linked));
}

void TTask::showTask()
{
    showMoment(CreatedDatePicker, CreatedTimePicker, m_task.date_created);
    showMoment(DueDatePicker, DueTimePicker, m_task.date_due);
    TitleDBEdit->setText(m_task.title);
    DescriptionDBMemo->setPlainText(m_task.description);
    StatusRadioGroup->setValue(m_task.status);
    TaskTypeRadioGroup->setValue(m_task.tasktype);
    AlarmDBCheckBox->setChecked(m_task.alarmset);
    showMoment(AlarmDatePicker, AlarmTimePicker, m_task.alarmtime);
}

// Starts from the loaded record so fields the form does not edit, such as the ID and task type,
// carry through unchanged.
TaskRecord TTask::CurrentTask() const
{
    TaskRecord t = m_task;
    t.date_created = moment(CreatedDatePicker, CreatedTimePicker);
    t.date_due = moment(DueDatePicker, DueTimePicker);
    t.title = TitleDBEdit->text();
    t.description = DescriptionDBMemo->toPlainText();
    t.status = StatusRadioGroup->value();
    t.alarmset = AlarmDBCheckBox->isChecked();
    t.alarmtime = moment(AlarmDatePicker, AlarmTimePicker);
    return t;
}

QString TTask::StatusChoice() const
{
    return StatusRadioGroup->value();
}

// Applies the rules that depend on stored state and type. The status is re-read from the database,
// not taken from the radio group, and the paid-link count comes from the data module.
void TTask::SetupTaskWindow()
{
    const int paid = DM->TasklinksPaid(m_task.taskID);
    // The status as stored: a status only chosen here is not yet the task's.
    const std::optional<TaskRecord> stored = TaskRecord::load(DM->db(), m_task.taskID);
    // If the record cannot be loaded, the loaded copy's status is used instead.
    OriginalStatus = stored ? stored->status : m_task.status;
    // A stored Completed status is put back on the radio group and the group is locked, so a
    // completed task keeps that status here.
    if (OriginalStatus == TaskCodes::Completed)
        StatusRadioGroup->setValue(OriginalStatus);
    StatusRadioGroup->setEnabled(OriginalStatus != TaskCodes::Completed);
    showAlarmPickers();

    QPalette gridColours = LinkedGrid->palette();
    const QString type = m_task.tasktype;
    const bool linked = type == TaskCodes::Property || type == TaskCodes::Tenant;
    TaskPicture->setPixmap(ImageList::tasks().pixmap(type == TaskCodes::Property ? 1 : type == TaskCodes::Tenant ? 2 : 0));
    if (!linked) {
        TitleLabel->setText(QStringLiteral("General Task"));
        InvolvedLabel->setText(QStringLiteral("N/A"));
        // A general task has no links: all three titles are blank and the grid is painted in the
        // button colour and disabled, so it reads as inactive.
        m_linked->setTitles(QString(), QString(), QString());
        gridColours.setColor(QPalette::Base, palette().color(QPalette::Button));
    } else {
        const bool property = type == TaskCodes::Property;
        TitleLabel->setText(property ? QStringLiteral("Property Task") : QStringLiteral("Tenant Task"));
        InvolvedLabel->setText(property ? QStringLiteral("Property Involved") : QStringLiteral("Tenants Involved"));
        const QString idTitle = property ? QStringLiteral("ownerID") : QStringLiteral("leaseID");
        const QString nameTitle = property ? QStringLiteral("Owner") : QStringLiteral("Tenants");
        // The property column keeps its default title "Property".
        m_linked->setTitles(idTitle, nameTitle);
        // The linked-items window, when present, gets the same titles so both grids agree.
        if (LinkedItems)
            LinkedItems->SetTitles(idTitle, nameTitle);
        gridColours.setColor(QPalette::Base, palette().color(QPalette::Base));
    }
    LinkedGrid->setPalette(gridColours);
    LinkedGrid->setEnabled(linked);
    // Links can be changed only while none is paid: a property task with two paid links gives paid
    // == 2, so the button stays disabled.
    LinkedBtn->setEnabled(linked && paid == 0);
    // Entry notices are offered only for tenant tasks.
    EntryNoticeBtn->setVisible(type == TaskCodes::Tenant);
}

void TTask::showAlarmPickers()
{
    // The alarm date, time and their labels show only while the alarm box is ticked.
    const bool on = AlarmDBCheckBox->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{AlarmDatePicker, AlarmTimePicker, AlarmDateLabel, AlarmTimeLabel})
        w->setVisible(on);
}

void TTask::ShowLinkCount(int count)
{
    LinkCountPanel->setText(QStringLiteral("Linked Items: %1").arg(count));
}

int TTask::FillItems(TaskLinkModel& grid)
{
    // Replaces the grid's rows with the task's stored links, so any unsaved rows in that grid are
    // dropped.
    grid.setRows(TaskLinkStore::load(DM->QuorvalenDatabase, m_task.taskID));
    return grid.rowCount();
}

void TTask::BuildList(const TaskLinkModel& grid, qint64 taskID)
{
    // Uses the given taskID, not the window's own, so a caller can write the grid under any task.
    TaskLinkStore::write(DM->QuorvalenDatabase, taskID, grid.rows());
}

void TTask::SaveBtnClick()
{
    TaskRecord task = CurrentTask();
    // Validation and the completion stamp share this one reading, so both see the same now.
    const QDateTime now = m_clock();
    const QStringList lines = TaskSaveCheck::check(task, now);
    // Any failed check shows every line under the heading and leaves the dialog open with nothing
    // written.
    if (!lines.isEmpty()) {
        Dialogs::warning(ValidationMessage::compose(TaskSaveCheck::Heading, lines));
        return;
    }
    // Given the status stored at set-up, so stampCompletion can tell a task that has just become
    // Completed from one that already was.
    task.stampCompletion(OriginalStatus, now);
    try {
        task.update(DM->db());
    } catch (const DbError& e) {
        Dialogs::error(e.message());
        return;
    }
    // m_task and Saved change only after the write succeeds.
    m_task = task;
    Saved = true;
    m_closing = true;
    accept();
}

// Calls the base reject() directly because this class's own reject() ignores it; the result is
// Rejected and Saved stays false.
void TTask::CloseBtnClick()
{
    m_closing = true;
    QDialog::reject();
}

// Esc and the window's close box both call reject(), so leaving it empty keeps the dialog open for
// them.
void TTask::reject()
{
    // Only Save and Cancel close the window.
}

// Called on Save and Cancel alike; once the dialog has closed, the main form, when there is one,
// refreshes its page.
void TTask::done(int result)
{
    QDialog::done(result);
    if (Main)
        Main->PageControlChange();
}

// Ticking the box proposes an alarm one day before the due moment: due at 9:00:00 AM gives 9:00:00
// AM the previous day. Unticking only hides the pickers; their values remain and CurrentTask()
// still reads them.
void TTask::AlarmDBCheckBoxClick()
{
    if (AlarmDBCheckBox->isChecked())
        showMoment(AlarmDatePicker, AlarmTimePicker, moment(DueDatePicker, DueTimePicker).addDays(-1));
    showAlarmPickers();
}

void TTask::LinkedBtnClick()
{
    // LinkedItems is a separate window; nothing happens when it does not exist.
    if (LinkedItems)
        Dialogs::execModal(LinkedItems);
}

// Acts only when a property task is newly chosen as Completed: a tenant or general task, another
// status, or a task stored as Completed returns at once. It then opens the posting window and
// re-runs set-up and the link listing so the window shows what is stored afterwards; a database
// error there is reported.
void TTask::StatusRadioGroupClick()
{
    if (m_task.tasktype != TaskCodes::Property || StatusChoice() != TaskCodes::Completed
        || OriginalStatus == TaskCodes::Completed)
        return;
    if (Main)
        Main->ShowWindow(QStringLiteral("TaskPosting"));
    try {
        SetupTaskWindow();
        FillItems(*m_linked);
    } catch (const DbError& e) {
        Dialogs::error(e.message());
    }
}

void TTask::EntryNoticeBtnClick()
{
    // Counts the rows in this window's grid, not in the database.
    if (m_linked->rowCount() == 0) {
        Dialogs::warning(QStringLiteral("There are no linked leases to produce Entry Notices for!"));
        return;
    }
    const QString path = DM->AppDir + EntryNoticeDataFile;
    try {
        // Reports the number of notices the writer returns and the file it wrote; any standard
        // exception from writing is shown as a mail merge error instead.
        const int notices = EntryNoticeData::write(DM->QuorvalenDatabase, m_task.taskID, DM->AgencyCompany, path);
        Dialogs::information(QStringLiteral("The data of %1 entry notice(s) has been written to %2.\n\n"
                                            "Quorvalen cannot yet produce the entry notice documents themselves.")
                                 .arg(notices)
                                 .arg(path));
    } catch (const std::exception& e) {
        Dialogs::warning(QStringLiteral("Error with Mail Merge\n\n") + QString::fromUtf8(e.what()));
    }
}
