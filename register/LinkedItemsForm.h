#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;
class TaskLinkModel;

// "Linked Items": which properties a property task concerns, or which leases a tenant task
// concerns, with the amount of each, for the task open in the task window. Save rewrites the
// task's links inside the task window's transaction.
class TLinkedItems : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContextLinkedItems = 370;

    explicit TLinkedItems(QWidget* parent = nullptr);

    // The ID and name columns' titles of both grids, set by the task window.
    void SetTitles(const QString& idTitle, const QString& nameTitle);
    // Offers the rows of the type (1 property, 2 tenant) that are not linked yet.
    void FillNonLinkedItems(int taskTypeIndex);
    static bool FindInGrid(const TaskLinkModel& grid, qint64 ID, const QString& propertyID);

    TaskLinkModel* FromItems() const { return m_from; }
    TaskLinkModel* ToItems() const { return m_to; }

public slots:
    void SelectBtnClick();
    void SelectAllBtnClick();
    void DeselectBtnClick();
    void DeselectAllBtnClick();
    void SaveBtnClick();
    void CloseBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void showCount();
    static int selectedRow(const QTableView* grid);

    TaskLinkModel* m_from;
    TaskLinkModel* m_to;
    QTableView* FromGrid;
    QTableView* ToGrid;
    QLabel* ToLabel;
    QPushButton* SelectBtn;
    QPushButton* SelectAllBtn;
    QPushButton* DeselectBtn;
    QPushButton* DeselectAllBtn;
    QPushButton* SaveBtn;
    QPushButton* CloseBtn;
};

extern TLinkedItems* LinkedItems;
