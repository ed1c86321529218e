#pragma once

#include "shell/TaskAlarms.h"

#include <QDateTime>
#include <QMainWindow>

#include <functional>

class DashboardPage;
class DesktopAlert;
class MainStatusBar;
class QAction;
class QPushButton;
class QTimer;
class QMenu;
class QTabWidget;
class QToolBar;
class QToolButton;
class WindowRegistry;

// The main window: the dashboards on their page control, and the menus and tool bar from which
// every other window is opened. Its first show signs the workstation in; its destruction writes
// the settings back and signs the workstation out. Closing it ends the program.
class TMain : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int HelpContextMain = 40;

    // Creation: reads the settings and connects the database.
    explicit TMain(WindowRegistry& windows, QWidget* parent = nullptr);
    ~TMain() override;

    static QString GetWorkstationID();

    // The clock of the first show's update rule and of the update check's stamp.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // The first show refused to start (a month end is running): the program ends with failure.
    bool StartRefused() const { return m_startRefused; }

    // Shows a window of the program modally by its instance name; 0 when it is not built.
    int ShowWindow(const QString& name);

    // --- Dashboards (MainFormDashboards.cpp) ---
    // Refills the active tab's grid; the windows that change what it shows call it as they close.
    void PageControlChange();
    void GetRent();
    void GetTasks();
    void GetLease();

    // --- Task alarms (MainFormAlarms.cpp) ---
    void FindAlarms();
    void SetNextAlert();
    QDateTime NextAlertTime() const { return m_alarms.NextAlertTime; }

public slots:
    void FormShow();

    void BackupData1Click();
    void RestoreBackup1Click();
    void Exit1Click();
    void Property1Click();
    void Owners1Click();
    void Postcode1Click();
    void Banks1Click();
    void Transactions1Click();
    void HistoricTrans1Click();
    void ReprintReceipts1Click();
    void NonRental1Click();
    void GlobalPost1Click();
    void EndOfMonth1Click();
    void Options1Click();
    void Toolbar1Click();
    void Statusbar1Click();
    void Reporting1Click();
    void HelpTopicsClick();
    void DatabaseSetup1Click();
    void CheckforUpdates1Click();
    void VisitWebsite1Click();
    void About1Click();
    void ReceiptRefund1Click();
    void Import1Click();
    void ImportExpenses1Click();
    void AvailabilityGrid1Click();

    void RentPaidBtnClick();
    void ABABtnClick();
    void AddTaskBtnClick();
    void AddLeaseBtnClick();
    void TaskGridButtonClick(int row);
    void LeaseGridButtonClick(int row);
    void AlarmTimerTimer();
    void QuorvalenStatusBarPanelDblClick(int panel);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormDestroy();
    void createMenus();
    void createToolBar();
    void createPages();
    QAction* addCommand(QMenu* menu, const char* name, const QString& text, void (TMain::*handler)(), const QIcon& icon = QIcon());
    QToolButton* addToolButton(const char* name, const QString& caption, const QString& hint, int picture, void (TMain::*handler)());
    void openWindow(const char* name);
    void disableAllButHelp();
    void createDashboards();
    void setUpDashboards();
    void refill(DashboardPage* page);
    void storeDashboardColumns();
    void createAlarms();
    void showStatusText();

    WindowRegistry& m_windows;
    std::function<QDateTime()> m_clock;
    bool m_firstShowQueued = false;
    bool m_signedIn = false;
    bool m_startRefused = false;

    QTabWidget* PageControl = nullptr;
    QToolBar* MainToolBar = nullptr;
    MainStatusBar* QuorvalenStatusBar = nullptr;
    QMenu* TransPopupMenu = nullptr;
    QMenu* ReportPopupMenu = nullptr;
    QAction* Toolbar1 = nullptr;
    QAction* Statusbar1 = nullptr;

    DashboardPage* RentPage = nullptr;
    DashboardPage* TaskPage = nullptr;
    DashboardPage* LeasePage = nullptr;
    QPushButton* RentPaidBtn = nullptr;
    QPushButton* ABABtn = nullptr;
    QPushButton* AddTaskBtn = nullptr;
    QPushButton* AddLeaseBtn = nullptr;

    TaskAlarms m_alarms;
    QTimer* AlarmTimer = nullptr;
    DesktopAlert* AlertWindow = nullptr;
    QTimer* m_blink = nullptr;
    QString m_statusText;
    bool m_blinkShown = true;
};

extern TMain* Main;
