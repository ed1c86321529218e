// TMain's dashboards: the rent, task and lease tabs, their refills, the edit buttons that open a
// task or a lease inside the main window's transaction, and the tabs' own buttons.
#include "shell/MainForm.h"

#include "platform/dialogs/Dialogs.h"
#include "shell/DashboardModel.h"
#include "shell/DashboardPage.h"
#include "shell/DataModule.h"
#include "shell/LeaseDashboard.h"
#include "shell/RecordEditFlow.h"
#include "shell/RentDashboard.h"
#include "shell/TaskDashboard.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLayout>
#include <QTabWidget>

#include <exception>

namespace {

// The values double as PageControl tab indices: 0 is rent, 1 is tasks and 2 is leases. The tabs
// must already exist before createDashboards places its pages into them.
enum Page { RentTab, TasksTab, LeasesTab };

// Returns the list's first count icons in index order; for example, a count of 2 gives icons 0 and
// 1.
QList<QIcon> pictures(const ImageList& list, int count)
{
    QList<QIcon> icons;
    for (int i = 0; i < count; ++i)
        icons << list.icon(i);
    return icons;
}

} // namespace

void TMain::createDashboards()
{
    // Each page is added to the layout of an existing tab, so every tab must already have a
    // layout.
    const auto place = [this](int tab, DashboardPage* page) { PageControl->widget(tab)->layout()->addWidget(page); };

    RentPage = new DashboardPage(QStringLiteral("Rent"), QStringLiteral("Property Code"), std::make_unique<RentDashboard>(),
                                 RentDashboard::filterItems(), this);
    RentPage->Model->setPictures(pictures(ImageList::rentStatus(), 2));
    RentPage->setDateColumn(RentDashboard::FromColumn);
    RentPage->setDateColumn(RentDashboard::ToColumn);
    RentPage->setMoneyColumn(RentDashboard::AmountColumn);
    // The page creates the button and returns it. Its click handler is connected at the end of
    // this method.
    RentPaidBtn = RentPage->addButton(QStringLiteral("RentPaidBtn"), QStringLiteral("Rent Paid"), DM->ImageList16X16.icon(6));
    ABABtn = RentPage->addButton(QStringLiteral("ABABtn"), QStringLiteral("ABA"), DM->ImageList16X16.icon(16));
    place(RentTab, RentPage);

    TaskPage = new DashboardPage(QStringLiteral("Task"), QStringLiteral("Search"), std::make_unique<TaskDashboard>(),
                                 TaskDashboard::filterItems(), this);
    TaskPage->Model->setPictures(pictures(ImageList::tasks(), 3));
    TaskPage->setButtonColumn(TaskDashboard::ButtonColumn);
    AddTaskBtn = TaskPage->addButton(QStringLiteral("AddTaskBtn"), QStringLiteral("Add Task"), DM->ImageList16X16.icon(1));
    place(TasksTab, TaskPage);

    LeasePage = new DashboardPage(QStringLiteral("Lease"), QStringLiteral("Search"), std::make_unique<LeaseDashboard>(),
                                  LeaseDashboard::filterItems(), this);
    LeasePage->setMoneyColumn(LeaseDashboard::AmountColumn);
    LeasePage->setButtonColumn(LeaseDashboard::ButtonColumn);
    AddLeaseBtn = LeasePage->addButton(QStringLiteral("AddLeaseBtn"), QStringLiteral("Add Lease"), DM->ImageList16X16.icon(1));
    place(LeasesTab, LeasePage);

    connect(RentPaidBtn, &QPushButton::clicked, this, &TMain::RentPaidBtnClick);
    connect(ABABtn, &QPushButton::clicked, this, &TMain::ABABtnClick);
    connect(AddTaskBtn, &QPushButton::clicked, this, &TMain::AddTaskBtnClick);
    connect(AddLeaseBtn, &QPushButton::clicked, this, &TMain::AddLeaseBtnClick);
    connect(TaskPage, &DashboardPage::buttonClicked, this, &TMain::TaskGridButtonClick);
    connect(LeasePage, &DashboardPage::buttonClicked, this, &TMain::LeaseGridButtonClick);
}

// The refillWanted connections are made after the default filter indexes are set, so those
// setCurrentIndex calls reach no refill slot.
void TMain::setUpDashboards()
{
    RentPage->keepColumnWidths(DM->IniPath(), QStringLiteral("RentGrid"));
    TaskPage->keepColumnWidths(DM->IniPath(), QStringLiteral("TaskGrid"));
    LeasePage->keepColumnWidths(DM->IniPath(), QStringLiteral("LeaseGrid"));
    RentPage->hideColumns({RentDashboard::RentIdColumn, RentDashboard::LeaseIdColumn});
    TaskPage->hideColumns({TaskDashboard::IdColumn, TaskDashboard::DescriptionColumn, TaskDashboard::TypeColumn,
                           TaskDashboard::LinksColumn});
    LeasePage->hideColumns({LeaseDashboard::IdColumn, LeaseDashboard::AmountColumn, LeaseDashboard::PropertyAddressColumn,
                            LeaseDashboard::OwnerIdColumn, LeaseDashboard::OwnerAddressColumn,
                            LeaseDashboard::OwnerPhoneColumn, LeaseDashboard::OwnerEmailColumn,
                            LeaseDashboard::TenantIdColumn, LeaseDashboard::AgentIdColumn});
    // The defaults are set before the pages ask for refills: the database is not open yet.
    RentPage->FilterComboBox->setCurrentIndex(RentDashboard::OverDue);
    TaskPage->FilterComboBox->setCurrentIndex(TaskDashboard::OverDue);
    LeasePage->FilterComboBox->setCurrentIndex(LeaseDashboard::Active);
    // The button starts hidden because the default rent filter is OverDue. From then on, GetRent
    // shows or hides it.
    ABABtn->setVisible(false);
    connect(RentPage, &DashboardPage::refillWanted, this, &TMain::GetRent);
    connect(TaskPage, &DashboardPage::refillWanted, this, &TMain::GetTasks);
    connect(LeasePage, &DashboardPage::refillWanted, this, &TMain::GetLease);
    // From here on, every tab switch refills the newly shown page through PageControlChange.
    connect(PageControl, &QTabWidget::currentChanged, this, &TMain::PageControlChange);
}

// Writes the current column widths back to the settings, the counterpart of keepColumnWidths.
void TMain::storeDashboardColumns()
{
    for (DashboardPage* page : {RentPage, TaskPage, LeasePage})
        page->storeColumnWidths();
}

// m_clock must be set through setClock before any refill. If the refill throws, the model is
// cleared so the grid shows no stale rows, and then the error is reported.
void TMain::refill(DashboardPage* page)
{
    try {
        page->refill(m_clock());
    } catch (const std::exception& e) {
        page->Model->clear();
        Dialogs::error(QString::fromUtf8(e.what()));
    }
}

void TMain::PageControlChange()
{
    // refill catches its own exceptions, so restoreOverrideCursor at the end is always reached.
    // Any error dialog appears while the wait cursor is still set.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    switch (PageControl->currentIndex()) {
    case RentTab: GetRent(); break;
    case TasksTab: GetTasks(); break;
    case LeasesTab: GetLease(); break;
    default: break;
    }
    QApplication::restoreOverrideCursor();
}

void TMain::GetRent()
{
    // The ABA button is shown only under the AbaDue filter. It is set before the refill, so it
    // follows the filter even if the refill fails.
    ABABtn->setVisible(RentPage->FilterComboBox->currentIndex() == RentDashboard::AbaDue);
    refill(RentPage);
}

void TMain::GetTasks()
{
    refill(TaskPage);
}

void TMain::GetLease()
{
    refill(LeasePage);
}

// The task key is read from the grid row and the row is selected. The Task window is then run
// modally inside RecordEditFlow, and the lambda returns false when that window is not built.
void TMain::TaskGridButtonClick(int row)
{
    const qint64 id = TaskPage->Model->keyAt(row);
    TaskPage->selectRow(row);
    const RecordEditFlow::Result result =
        RecordEditFlow::run(DM->QuorvalenDatabase, RecordEditFlow::Table::Task, id, [this, id] {
            QDialog* window = m_windows.window(QStringLiteral("Task"));
            if (!window)
                return false;
            window->setProperty("TaskID", id);
            return Dialogs::execModal(window) == QDialog::Accepted;
        });
    // Saved or Cancelled re-runs the alarm search rather than refilling the grid. Missing refills
    // the grid so the row disappears. Failed only reports the error.
    switch (result.outcome) {
    case RecordEditFlow::Outcome::Saved:
    case RecordEditFlow::Outcome::Cancelled:
        FindAlarms();
        break;
    case RecordEditFlow::Outcome::Missing:
        Dialogs::information(QStringLiteral("Task %1 no longer exists!").arg(id));
        GetTasks();
        break;
    case RecordEditFlow::Outcome::Failed:
        Dialogs::information(QStringLiteral("Task Exception:\n\n") + result.error);
        break;
    }
}

// OpenLease is called on the Lease window by name. The edit counts as not done if the window is
// not built, the call fails, or OpenLease returns false.
void TMain::LeaseGridButtonClick(int row)
{
    const qint64 id = LeasePage->Model->keyAt(row);
    LeasePage->selectRow(row);
    const RecordEditFlow::Result result =
        RecordEditFlow::run(DM->QuorvalenDatabase, RecordEditFlow::Table::Lease, id, [this, id] {
            QDialog* window = m_windows.window(QStringLiteral("Lease"));
            bool opened = false;
            if (!window || !QMetaObject::invokeMethod(window, "OpenLease", Q_RETURN_ARG(bool, opened), Q_ARG(qint64, id))
                || !opened)
                return false;
            return Dialogs::execModal(window) == QDialog::Accepted;
        });
    if (result.outcome == RecordEditFlow::Outcome::Missing)
        Dialogs::information(QStringLiteral("Lease %1 no longer exists!").arg(id));
    if (result.outcome == RecordEditFlow::Outcome::Failed)
        Dialogs::information(QStringLiteral("Lease Exception:\n\n") + result.error);
    // Unlike the task path, the lease grid is refilled after every outcome.
    GetLease();
}

// Only an accepted wizard causes a refill. The final row of the refilled grid is then selected.
void TMain::AddTaskBtnClick()
{
    if (ShowWindow(QStringLiteral("TaskWizard")) != QDialog::Accepted)
        return;
    GetTasks();
    TaskPage->selectRow(TaskPage->Model->rowCount() - 1);
}

void TMain::AddLeaseBtnClick()
{
    if (ShowWindow(QStringLiteral("LeaseWizard")) != QDialog::Accepted)
        return;
    GetLease();
    LeasePage->selectRow(LeasePage->Model->rowCount() - 1);
}

void TMain::RentPaidBtnClick()
{
    // On an empty grid the button does nothing.
    if (RentPage->Model->rowCount() == 0)
        return;
    // The lease id comes from the hidden LeaseIdColumn. qMax falls back to row 0 when selectedRow
    // is below zero, for example -1 becomes 0.
    const qint64 lease = RentPage->Model->rowAt(qMax(0, RentPage->selectedRow())).cells.value(RentDashboard::LeaseIdColumn).toLongLong();
    try {
        // Checks for unpaid rent before opening the RentPaid window; a lease with nothing owing
        // gets a warning instead.
        if (!DM->HasRentToPay(lease)) {
            Dialogs::warning(QStringLiteral("All rent on lease(%1) has been paid!").arg(lease));
            return;
        }
    } catch (const std::exception& e) {
        Dialogs::error(QString::fromUtf8(e.what()));
        return;
    }
    // The id is passed as a string property. The grid is refilled whether or not the window was
    // built or accepted.
    if (QDialog* window = m_windows.window(QStringLiteral("RentPaid"))) {
        window->setProperty("LeaseIDStr", QString::number(lease));
        Dialogs::execModal(window);
    }
    GetRent();
}

// The button is visible only under the AbaDue filter, so a non-empty grid here means ABA-due rows.
void TMain::ABABtnClick()
{
    if (RentPage->Model->rowCount() > 0)
        ShowWindow(QStringLiteral("TenantABA"));
    else
        Dialogs::information(QStringLiteral("There are no ABA Due items in the grid."));
}
