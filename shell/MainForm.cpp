/*
 * Builds the program's main window: menus, a tool bar that repeats the menu commands, three tab
 * pages each with a help number, the status bar and the alarms. Construction loads the options and
 * connects the database. The first show is queued until the window is on screen. FirstShow then
 * decides whether to disable everything but Help, refuse and close, or sign in, start the alarms
 * and offer first-time setup and an update check. Most commands open a modal window by name
 * through WindowRegistry. Destruction disconnects, stores the columns and options, and signs out
 * only a run that signed in.
 */
#include "shell/MainForm.h"

#include "platform/db/DbError.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/DesktopAlert.h"
#include "shell/DataModule.h"
#include "shell/ExeInfo.h"
#include "shell/FirstShow.h"
#include "shell/HelpContext.h"
#include "shell/MainStatusBar.h"
#include "shell/MonthEndGate.h"
#include "shell/ProgramIcons.h"
#include "shell/UpdateCheck.h"
#include "shell/WindowRegistry.h"
#include "shell/WorkstationId.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QUrl>

#include <exception>

// Starts null; nothing in this file assigns it.
TMain* Main = nullptr;

namespace {

// The designed client size; the constructor may widen it to fit the tool bar.
constexpr int ClientWidth = 692;
constexpr int ClientHeight = 426;

const QString NoTablesMessage = QStringLiteral(
    "Database path has no tables...\nPlease select 'Database Setup' from the Help menu and select a path.");
const QString EndOfMonthRunningMessage = QStringLiteral(
    "It appears the End Of Month is currently being run! Please try again later\n\n"
    "If you are sure the End Of Month is not being run by another user\n"
    "you need to run the Quorvalen Utility program to reset this");

// The text from what() is read as UTF-8 for the error box.
QString errorText(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

// m_clock is the one source of the current time for the first show, the alarms and the update log;
// the alarms call it through this window, so both always read the same clock.
TMain::TMain(WindowRegistry& windows, QWidget* parent)
    : QMainWindow(parent), m_windows(windows), m_clock([] { return QDateTime::currentDateTime(); }),
      m_alarms([this] { return m_clock(); })
{
    setObjectName(QStringLiteral("Main"));
    // Menus come before the tool bar because its Transactions and Reports buttons take
    // TransPopupMenu and ReportPopupMenu, which createMenus makes.
    createMenus();
    createToolBar();
    createPages();
    QuorvalenStatusBar = new MainStatusBar(this);
    QuorvalenStatusBar->setObjectName(QStringLiteral("QuorvalenStatusBar"));
    setStatusBar(QuorvalenStatusBar);
    createAlarms();
    // Toolbar and status bar are shown and hidden through the View menu only.
    setContextMenuPolicy(Qt::NoContextMenu);

    setMinimumSize(640, 480);
    // Wide enough for every tool button in this desktop's font, which may be wider than the design's.
    const int width = qMax(ClientWidth, MainToolBar->sizeHint().width() + 8);
    // The menu bar's height is added, so the area below it keeps its designed 426 pixels.
    resize(width, ClientHeight + menuBar()->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Runs last because it needs the tool bar, the View toggles, the status bar and PageControl
    // made above.
    FormCreate();
}

TMain::~TMain()
{
    FormDestroy();
}

QString TMain::GetWorkstationID()
{
    // Worked out on the first call and then reused for the rest of the process.
    static const QString id = WorkstationId::current();
    return id;
}

void TMain::FormCreate()
{
    HelpContext::set(this, HelpContextMain);
    // The title reads "Quorvalen <version> - MachineID.(<id>)".
    setWindowTitle(ExeInfo::productName() + QLatin1Char(' ') + ExeInfo::productVersion() + QStringLiteral(" - MachineID.(")
                   + GetWorkstationID() + QLatin1Char(')'));
    PageControl->setCurrentIndex(0);
    setUpDashboards();

    // Options are read before the bars' visibility is set, and the View menu's check marks are
    // kept in step with them.
    DM->GetOptions();
    MainToolBar->setVisible(DM->ShowToolbar);
    Toolbar1->setChecked(DM->ShowToolbar);
    QuorvalenStatusBar->setVisible(DM->ShowStatusbar);
    Statusbar1->setChecked(DM->ShowStatusbar);
    try {
        // Only DbError is caught here; any other exception leaves the constructor.
        DM->ConnectDatabase();
    } catch (const DbError& e) {
        // Start-up goes on: the first show finds no tables and leaves Database Setup usable.
        Dialogs::error(e.message());
    }
}

void TMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // showEvent also runs when the window is restored from being minimised; the flag makes
    // FormShow run just once.
    if (!m_firstShowQueued) {
        m_firstShowQueued = true;
        // After the window is on screen, so that the boxes and windows of the first show stand over it.
        QTimer::singleShot(0, this, &TMain::FormShow);
    }
}

void TMain::FormShow()
{
    const FirstShow plan = FirstShow::decide(*DM, m_clock());
    switch (plan.start) {
    case FirstShow::Start::NoTables:
        // Returns before sign-in, so m_signedIn stays false and destruction writes no sign-out.
        disableAllButHelp();
        Dialogs::information(NoTablesMessage);
        return;
    case FirstShow::Start::EndOfMonthRunning:
        Dialogs::information(EndOfMonthRunningMessage);
        m_startRefused = true;
        close();   // closing the main window ends the program
        return;
    case FirstShow::Start::SignIn:
        break;
    }
    // m_signedIn is set only after the sign-in has been logged, so if LogSession throws, no
    // sign-out is attempted at the end.
    DM->LogSession(true, GetWorkstationID());
    m_signedIn = true;
    if (plan.showFirstTime)
        openWindow("FirstTime");
    PageControlChange();
    m_alarms.NextAlertTime = QDateTime();
    FindAlarms();
    AlarmTimer->start();
    // The update check comes last, after the alarms are already running.
    if (plan.checkUpdates)
        CheckforUpdates1Click();
}

void TMain::FormDestroy()
{
    // Nothing here may fail the program's end: each step reports its own failure and the next runs.
    DM->DisconnectDatabase();
    // The columns and options are stored after the disconnect; the sign-out below opens the
    // database again on its own.
    storeDashboardColumns();
    try {
        // Only std::exception is caught; anything else leaves the destructor.
        DM->SetOptions();
    } catch (const std::exception& e) {
        Dialogs::error(errorText(e));
    }
    // Only a workstation this run signed in is signed out: a run refused at its first show leaves
    // the rows alone, and so never waits on another workstation's month-end transaction.
    if (!m_signedIn)
        return;
    try {
        DM->QuorvalenDatabase.Open();
        DM->LogSession(false, GetWorkstationID());
    } catch (const std::exception& e) {
        Dialogs::error(errorText(e));
    }
    // Closes even when Open or LogSession failed.
    DM->QuorvalenDatabase.Close();
}

void TMain::disableAllButHelp()
{
    PageControl->setEnabled(false);
    MainToolBar->setEnabled(false);
    // These names match the ones set in createMenus. Help1 is left enabled, so Database Setup
    // stays reachable.
    for (const char* name : {"File1", "Edit1", "View1", "Reports1"})
        findChild<QMenu*>(QString::fromLatin1(name))->menuAction()->setEnabled(false);
}

void TMain::openWindow(const char* name)
{
    // The result of the modal window is ignored here, whereas ShowWindow returns it.
    m_windows.showModal(QString::fromLatin1(name));
}

int TMain::ShowWindow(const QString& name)
{
    return m_windows.showModal(name);
}

QAction* TMain::addCommand(QMenu* menu, const char* name, const QString& text, void (TMain::*handler)(), const QIcon& icon)
{
    QAction* action = menu->addAction(icon, text);
    // The object name lets disableAllButHelp and other code find the action by name.
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, handler);
    return action;
}

void TMain::createMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // Icons are chosen by number from the 32-pixel list, e.g. 14 for backup and 27 for restore.
    const ImageList& large = DM->ImageList32X32;
    auto menu = [&](const char* name, const QString& title) {
        QMenu* m = bar->addMenu(title);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };

    QMenu* file = menu("File1", QStringLiteral("&File"));
    addCommand(file, "BackupData1", QStringLiteral("Backup Data"), &TMain::BackupData1Click, large.icon(14));
    addCommand(file, "RestoreBackup1", QStringLiteral("Restore Backup"), &TMain::RestoreBackup1Click, large.icon(27));
    file->addSeparator();
    addCommand(file, "Exit1", QStringLiteral("Exit"), &TMain::Exit1Click, ProgramIcons::icon(QStringLiteral("system-log-out")));

    QMenu* edit = menu("Edit1", QStringLiteral("&Edit"));
    addCommand(edit, "Property1", QStringLiteral("Property"), &TMain::Property1Click, large.icon(7));
    addCommand(edit, "Owners1", QStringLiteral("Owners"), &TMain::Owners1Click, large.icon(5));
    addCommand(edit, "Postcode1", QStringLiteral("Postcode"), &TMain::Postcode1Click, large.icon(6));
    addCommand(edit, "Banks1", QStringLiteral("Banks"), &TMain::Banks1Click, large.icon(23));
    edit->addSeparator();
    addCommand(edit, "Transactions1", QStringLiteral("Transactions"), &TMain::Transactions1Click, large.icon(9));
    addCommand(edit, "HistoricTrans1", QStringLiteral("Historic Transactions"), &TMain::HistoricTrans1Click);
    addCommand(edit, "ReprintReceipts2", QStringLiteral("Reprint Receipts"), &TMain::ReprintReceipts1Click,
               DM->ImageList16X16.icon(25));
    edit->addSeparator();
    addCommand(edit, "NonRental1", QStringLiteral("Non-Rental"), &TMain::NonRental1Click, large.icon(17));
    addCommand(edit, "GlobalPost1", QStringLiteral("Global Post"), &TMain::GlobalPost1Click, large.icon(20));
    edit->addSeparator();
    addCommand(edit, "EndOfMonth1", QStringLiteral("End Of Month"), &TMain::EndOfMonth1Click, large.icon(15));
    addCommand(edit, "Options1", QStringLiteral("Options"), &TMain::Options1Click, large.icon(10));

    QMenu* view = menu("View1", QStringLiteral("&View"));
    Toolbar1 = addCommand(view, "Toolbar1", QStringLiteral("Toolbar"), &TMain::Toolbar1Click);
    Statusbar1 = addCommand(view, "Statusbar1", QStringLiteral("Status bar"), &TMain::Statusbar1Click);
    for (QAction* toggle : {Toolbar1, Statusbar1}) {
        toggle->setCheckable(true);
        // Checked by default; FormCreate then sets the check marks from the stored options.
        toggle->setChecked(true);
    }

    QMenu* reports = menu("Reports1", QStringLiteral("&Reports"));
    addCommand(reports, "Reporting1", QStringLiteral("Reporting"), &TMain::Reporting1Click, large.icon(8));

    QMenu* help = menu("Help1", QStringLiteral("&Help"));
    addCommand(help, "HelpTopics", QStringLiteral("Help Topics"), &TMain::HelpTopicsClick,
               ProgramIcons::icon(QStringLiteral("help-browser")));
    help->addSeparator();
    addCommand(help, "DatabaseSetup1", QStringLiteral("Database Setup"), &TMain::DatabaseSetup1Click,
               ProgramIcons::icon(QStringLiteral("network-server")));
    help->addSeparator();
    addCommand(help, "CheckforUpdates1", QStringLiteral("Check for Updates..."), &TMain::CheckforUpdates1Click,
               ProgramIcons::icon(QStringLiteral("system-software-update")));
    addCommand(help, "VisitWebsite1", QStringLiteral("Visit Website"), &TMain::VisitWebsite1Click,
               ProgramIcons::icon(QStringLiteral("internet-web-browser")));
    help->addSeparator();
    addCommand(help, "About1", QStringLiteral("About..."), &TMain::About1Click,
               ProgramIcons::icon(QStringLiteral("dialog-information")));

    // The popups run the same handlers as the Edit and Reports menus and hang off the tool bar's
    // split buttons.
    TransPopupMenu = new QMenu(this);
    TransPopupMenu->setObjectName(QStringLiteral("TransPopupMenu"));
    addCommand(TransPopupMenu, "Transactions2", QStringLiteral("Transactions"), &TMain::Transactions1Click, large.icon(9));
    addCommand(TransPopupMenu, "HistoricTransactions1", QStringLiteral("Historic Transactions"), &TMain::HistoricTrans1Click);
    addCommand(TransPopupMenu, "ReprintReceipts1", QStringLiteral("Reprint Receipts"), &TMain::ReprintReceipts1Click,
               DM->ImageList16X16.icon(25));
    TransPopupMenu->addSeparator();
    addCommand(TransPopupMenu, "ReceiptRefund1", QStringLiteral("Receipt Refund"), &TMain::ReceiptRefund1Click);
    TransPopupMenu->addSeparator();
    addCommand(TransPopupMenu, "Import1", QStringLiteral("Import Accommodation"), &TMain::Import1Click);
    addCommand(TransPopupMenu, "ImportExpenses1", QStringLiteral("Import Expenses"), &TMain::ImportExpenses1Click);

    ReportPopupMenu = new QMenu(this);
    ReportPopupMenu->setObjectName(QStringLiteral("ReportPopupMenu"));
    addCommand(ReportPopupMenu, "Reports2", QStringLiteral("Reports"), &TMain::Reporting1Click, large.icon(8));
    ReportPopupMenu->addSeparator();
    addCommand(ReportPopupMenu, "AvailabilityGrid1", QStringLiteral("Availability Grid"), &TMain::AvailabilityGrid1Click);
}

QToolButton* TMain::addToolButton(const char* name, const QString& caption, const QString& hint, int picture,
                                  void (TMain::*handler)())
{
    auto* button = new QToolButton(MainToolBar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setIcon(DM->ImageList32X32.icon(picture));
    // The caption sits under the 32-pixel icon; the window's width is worked out from the
    // resulting size hint.
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, handler);
    MainToolBar->addWidget(button);
    return button;
}

void TMain::createToolBar()
{
    MainToolBar = addToolBar(QStringLiteral("Toolbar"));
    MainToolBar->setObjectName(QStringLiteral("MainToolBar"));
    MainToolBar->setMovable(false);
    MainToolBar->setFloatable(false);
    MainToolBar->setIconSize(QSize(32, 32));

    addToolButton("PropertyBtn", QStringLiteral("Property"), QStringLiteral("Property maintenance"), 7, &TMain::Property1Click);
    addToolButton("OwnersBtn", QStringLiteral("Owners"), QStringLiteral("Owner maintenance"), 5, &TMain::Owners1Click);
    addToolButton("PostcodeBtn", QStringLiteral("Postcode"), QStringLiteral("Postcode maintenance"), 6, &TMain::Postcode1Click);
    addToolButton("BanksBtn", QStringLiteral("Banks"), QStringLiteral("Banks maintenance"), 23, &TMain::Banks1Click);
    MainToolBar->addSeparator();
    QToolButton* trans = addToolButton("TransBtn", QStringLiteral("Transactions"), QStringLiteral("Transactions"), 9,
                                       &TMain::Transactions1Click);
    trans->setMenu(TransPopupMenu);
    // Clicking the main part runs the handler, while the arrow opens the menu.
    trans->setPopupMode(QToolButton::MenuButtonPopup);
    addToolButton("NonRentalBtn", QStringLiteral("Non-Rental"), QStringLiteral("Non-Rental income"), 17, &TMain::NonRental1Click);
    addToolButton("GlobalPostBtn", QStringLiteral("Global Post"), QStringLiteral("Global Posting"), 20, &TMain::GlobalPost1Click);
    MainToolBar->addSeparator();
    QToolButton* reports = addToolButton("ReportsBtn", QStringLiteral("Reports"), QStringLiteral("Reporting"), 8,
                                         &TMain::Reporting1Click);
    reports->setMenu(ReportPopupMenu);
    reports->setPopupMode(QToolButton::MenuButtonPopup);
    addToolButton("EndOfMonthBtn", QStringLiteral("End Month"), QStringLiteral("End of Month"), 15, &TMain::EndOfMonth1Click);
    addToolButton("BackupBtn", QStringLiteral("Backup"), QStringLiteral("Backup"), 14, &TMain::BackupData1Click);
    addToolButton("RestoreBtn", QStringLiteral("Restore"), QStringLiteral("Restore Backup"), 27, &TMain::RestoreBackup1Click);
    addToolButton("OptionsBtn", QStringLiteral("Options"), QStringLiteral("Options"), 10, &TMain::Options1Click);
}

void TMain::createPages()
{
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // Each page carries its own help number: 300 for Rent, 370 for Tasks and 280 for Leases.
    for (const auto& [name, context] : {std::pair{"Rent", 300}, std::pair{"Tasks", 370}, std::pair{"Leases", 280}}) {
        auto* page = new QWidget(PageControl);
        page->setObjectName(QString::fromLatin1(name));
        new QVBoxLayout(page);
        HelpContext::set(page, context);
        PageControl->addTab(page, QString::fromLatin1(name));
    }
    // F1 on the tabs themselves opens the active page's help.
    auto followPage = [this] { HelpContext::set(PageControl, HelpContext::of(PageControl->currentWidget())); };
    connect(PageControl, &QTabWidget::currentChanged, this, followPage);
    // Called once here, so the first page's number is in place before any tab change.
    followPage();
    setCentralWidget(PageControl);
    // Runs once the three pages exist.
    createDashboards();
}

void TMain::BackupData1Click() { openWindow("BackupData"); }
void TMain::RestoreBackup1Click() { openWindow("RestoreData"); }
void TMain::Exit1Click() { close(); }
void TMain::Property1Click() { openWindow("Property"); }
void TMain::Owners1Click() { openWindow("Owners"); }
void TMain::Postcode1Click() { openWindow("Postcode"); }
void TMain::Banks1Click() { openWindow("Banks"); }
void TMain::Transactions1Click() { openWindow("Transactions"); }
void TMain::HistoricTrans1Click() { openWindow("HistoricTransactions"); }
void TMain::ReprintReceipts1Click() { openWindow("ReprintReceipts"); }
void TMain::NonRental1Click() { openWindow("NonRental"); }
void TMain::GlobalPost1Click() { openWindow("GlobalPosting"); }
void TMain::Options1Click() { openWindow("OptionsSettings"); }
void TMain::Reporting1Click() { openWindow("Report"); }
void TMain::DatabaseSetup1Click() { openWindow("DatabaseSetup"); }
void TMain::About1Click() { openWindow("About"); }
void TMain::ReceiptRefund1Click() { openWindow("ReceiptRefund"); }
void TMain::Import1Click() { openWindow("ImportTrans"); }
void TMain::ImportExpenses1Click() { openWindow("ImportExpense"); }
void TMain::AvailabilityGrid1Click() { openWindow("Availability"); }

void TMain::EndOfMonth1Click()
{
    MonthEndGate gate(*DM);
    // The gate receives the workstation, the current time and a callback that runs the wizard. The
    // callback reports success only when the wizard exists and its Saved property is true, so a
    // missing window counts as not saved.
    const MonthEndGate::Result result =
        gate.run(GetWorkstationID(), QDateTime::currentDateTime(), [this] {
            // A task alarm raised before the month end would otherwise sit over the wizard.
            AlertWindow->clearMessages();
            AlertWindow->hide();
            m_windows.showModal(QStringLiteral("EndOfMonth"));
            const QDialog* wizard = m_windows.window(QStringLiteral("EndOfMonth"));
            return wizard && wizard->property("Saved").toBool();
        });
    // A non-empty message from the gate is shown as a warning.
    if (!result.message.isEmpty())
        Dialogs::warning(result.message);
}

void TMain::Toolbar1Click()
{
    // The option follows the check mark, and the bar is shown or hidden to match.
    DM->ShowToolbar = Toolbar1->isChecked();
    MainToolBar->setVisible(DM->ShowToolbar);
}

void TMain::Statusbar1Click()
{
    DM->ShowStatusbar = Statusbar1->isChecked();
    QuorvalenStatusBar->setVisible(DM->ShowStatusbar);
}

void TMain::HelpTopicsClick()
{
    // Always opens the main window's help number, whatever control has focus.
    DM->ApplicationEvents1Help(HelpContextMain);
}

void TMain::CheckforUpdates1Click()
{
    const QString title = QString::fromLatin1(UpdateCheck::Title);
    const QString logPath = DM->AppDir + QString::fromLatin1(UpdateCheck::LogFileName);
    const QString running = ExeInfo::productVersion();
    if (Dialogs::question(QStringLiteral("Quorvalen will connect to the Internet to look for a newer version.\n"
                                         "Do you want to continue?"),
                          title)) {
        const QUrl url = UpdateCheck::versionFileUrl(DM->IniPath());
        // The address is logged before the fetch, so the log shows what was read even when the
        // fetch fails.
        UpdateCheck::log(logPath, m_clock(), QStringLiteral("Reading %1").arg(url.toString()));
        // The wait cursor stays up only for the fetch and is restored before any message box
        // opens.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const UpdateCheck::Result result = UpdateCheck::fetch(url, running);
        QApplication::restoreOverrideCursor();
        const QString text = UpdateCheck::message(result, running);
        // simplified joins the message into one line for the log.
        UpdateCheck::log(logPath, m_clock(), text.simplified());
        // A failed outcome gives a warning box; any other outcome gives an information box.
        if (result.outcome == UpdateCheck::Outcome::Failed)
            Dialogs::warning(text, title);
        else
            Dialogs::information(text, title);
    } else {
        UpdateCheck::log(logPath, m_clock(), QStringLiteral("Not checked: the user chose not to connect."));
    }
    // LastCheck is updated on both paths, so declining also postpones the next automatic check
    // that FirstShow works out from it.
    DM->LastCheck = m_clock();
}

void TMain::VisitWebsite1Click()
{
    // openUrl returns false when nothing can open the link, and that case shows the error.
    if (!QDesktopServices::openUrl(QUrl(QString::fromLatin1(UpdateCheck::WebsiteUrl))))
        Dialogs::error(QStringLiteral("No default browser found!"));
}
