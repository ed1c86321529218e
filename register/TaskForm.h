#pragma once

#include "register/TaskRecord.h"

#include <QDateTime>
#include <QDialog>

#include <functional>

class DatePicker;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTableView;
class QTimeEdit;
class RadioGroup;
class TaskLinkModel;

// "Task Details": edits one existing task inside the transaction its opener holds. The opener
// sets TaskID, shows the window modally, and commits when it was saved (the window is then
// accepted) or rolls back. The window closes only through Save or Cancel.
class TTask : public QDialog {
    Q_OBJECT
    Q_PROPERTY(qint64 TaskID MEMBER TaskID)
public:
    static constexpr int HelpContextTask = 370;

    explicit TTask(QWidget* parent = nullptr);

    qint64 TaskID = 0;        // input: the task to edit
    bool Saved = false;       // set by a successful save
    QString OriginalStatus;   // the status the task had stored at the last set-up

    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // The task as the window's fields hold it.
    TaskRecord CurrentTask() const;
    QString StatusChoice() const;
    QString TaskTypeCode() const { return m_task.tasktype; }

    // Lists the current task's links into a link grid; returns how many. A general task has none.
    int FillItems(TaskLinkModel& grid);
    // Replaces the links of the task with the grid's rows, unpaid.
    void BuildList(const TaskLinkModel& grid, qint64 taskID);
    void SetupTaskWindow();
    // Shows the number of links in the status bar.
    void ShowLinkCount(int count);

    TaskLinkModel* LinkedItemsModel() const { return m_linked; }

public slots:
    void SaveBtnClick();
    void CloseBtnClick();
    void LinkedBtnClick();
    void AlarmDBCheckBoxClick();
    void StatusRadioGroupClick();
    void EntryNoticeBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;   // the close box and Esc: refused while the task is open
    void done(int result) override;

private:
    void FormShow();
    void showTask();
    void showAlarmPickers();

    std::function<QDateTime()> m_clock;
    TaskRecord m_task;
    bool m_closing = false;
    TaskLinkModel* m_linked;

    QLabel* TaskPicture;
    QLabel* TitleLabel;
    DatePicker* CreatedDatePicker;
    QTimeEdit* CreatedTimePicker;
    DatePicker* DueDatePicker;
    QTimeEdit* DueTimePicker;
    QLineEdit* TitleDBEdit;
    QPlainTextEdit* DescriptionDBMemo;
    RadioGroup* StatusRadioGroup;
    RadioGroup* TaskTypeRadioGroup;
    QCheckBox* AlarmDBCheckBox;
    QLabel* AlarmDateLabel;
    QLabel* AlarmTimeLabel;
    DatePicker* AlarmDatePicker;
    QTimeEdit* AlarmTimePicker;
    QLabel* InvolvedLabel;
    QTableView* LinkedGrid;
    QStatusBar* StatusBar;
    QLabel* TaskIdPanel;
    QLabel* LinkCountPanel;
    QPushButton* SaveBtn;
    QPushButton* CloseBtn;
    QPushButton* LinkedBtn;
    QPushButton* EntryNoticeBtn;
};

extern TTask* Task;
