/*
 * Declares the task wizard dialog with its page indices, the Saved flag and chosen type code, a
 * replaceable clock, accessors to its wizard and its three link models, and the widgets its pages
 * hold. The slots are public, so they can be called directly as well as through signals.
 */
#pragma once

#include <QDateTime>
#include <QDialog>

#include <functional>

class DatePicker;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTextBrowser;
class QTimeEdit;
class RadioGroup;
class TaskLinkModel;
class TWizard;

// The task wizard: a new task in four pages (details and type, due date and alarm, linked items,
// review), written with its links in one transaction after the user confirms. The window is
// accepted when the task was saved.
class TTaskWizard : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContextTaskWizard = 370;
    // The positions of the pages as the constructor adds them; SetPageIndex, SetSkipPage and the
    // step captions use them.
    enum Page { TaskDetails, DateAlarm, Selection, Review };

    explicit TTaskWizard(QWidget* parent = nullptr);

    // Set true only after create succeeds, and FormShow resets it on every show.
    bool Saved = false;
    // Empty until a type is picked; it then holds a TaskCodes value.
    QString TaskTypeCode;

    // Every "now" in the wizard comes from this clock: the default due date, the page checks and
    // the creation stamp.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    TWizard* wizard() const { return Wizard; }
    TaskLinkModel* FromItems() const { return m_from; }
    TaskLinkModel* ToItems() const { return m_to; }
    TaskLinkModel* ReviewItemsModel() const { return m_review; }

    void FillLinkedItems(int taskTypeIndex);
    void ReviewWizard();
    void GetReviewItems();

public slots:
    void TaskTypeGroupClick();
    void AlarmCheckBoxClick();
    void SelectBtnClick();
    void SelectAllBtnClick();
    void DeselectBtnClick();
    void DeselectAllBtnClick();
    void WizardButtonFinishClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void WizardEnteringPage(int page);
    void WizardButtonNextClick(int page, bool& allowMove);
    QWidget* buildDetailsPage();
    QWidget* buildDatePage();
    QWidget* buildSelectionPage();
    QWidget* buildReviewPage();
    QDateTime dueMoment() const;
    QDateTime alarmMoment() const;
    void showAlarmPickers();
    static int selectedRow(const QTableView* grid);

    std::function<QDateTime()> m_clock;
    // The candidates for linking, filled when the details page is left for a linked type.
    TaskLinkModel* m_from;
    // The chosen links. Select moves rows in from m_from, and Deselect moves them back.
    TaskLinkModel* m_to;
    // A copy of m_to made on leaving the selection page, with amounts reset; create writes these
    // rows.
    TaskLinkModel* m_review;

    QLabel* StaticText1;
    QLabel* StaticText2;
    TWizard* Wizard;
    QPushButton* NextBtn;
    QPushButton* BackBtn;
    QLineEdit* TitleEdit;
    QPlainTextEdit* DescriptionMemo;
    RadioGroup* TaskTypeGroup;
    QLabel* TaskTypeLabel;
    QLabel* TaskImage;
    DatePicker* DateDue;
    QTimeEdit* TimeDue;
    QCheckBox* AlarmCheckBox;
    QLabel* AlarmDateLabel;
    QLabel* AlarmTimeLabel;
    DatePicker* AlarmDate;
    QTimeEdit* AlarmTime;
    QTableView* FromGrid;
    QTableView* ToGrid;
    QTextBrowser* HTMLReview;
    QLabel* ReviewImage;
    QLabel* ReviewLabel;
    QLabel* LinkedItemsLabel;
    QTableView* ReviewItems;
};

extern TTaskWizard* TaskWizard;
