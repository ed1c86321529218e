#pragma once

#include <QDateTime>
#include <QMainWindow>

#include <functional>

class MainStatusBar;
class QAction;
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

protected:
    void showEvent(QShowEvent* event) override;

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
};

extern TMain* Main;
