/*
 * Drives the main window from construction to shutdown over a TestProgramFolder. It checks the
 * caption, the start path chosen at first show, the sign-in row in the user table, the saved tool
 * bar and status bar choices, the update check and the pages' help contexts. Program builds the
 * folder and registers four windows whose modal runs are recorded and always accepted. It creates
 * the main window with a fixed clock, and end() destroys it, which signs out and writes the
 * settings. VersionFileServer answers the update check's HTTP request on loopback, and message
 * boxes and questions go through ScriptedResponder, whose recorded requests the tests compare.
 */
#include "platform/widgets/DesktopAlert.h"
#include "shell/HelpContext.h"
#include "shell/MainForm.h"
#include "shell/WindowRegistry.h"
#include "shell/WorkstationId.h"
#include "tests/support/ScriptedResponder.h"
#include "tests/support/StandInWindow.h"
#include "tests/support/TestProgramFolder.h"

#include <QFile>
#include <QMenuBar>
#include <QMenu>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QToolBar>

#include <functional>

namespace {

// Fixed clock; its date and time appear in the update log line and in the stored LastCheck.
const QDateTime Now(QDate(2024, 5, 31), QTime(17, 45, 2));
using Data = TestProgramFolder::Data;

// The program folder, the scripted boxes and a main window over a registry of stand-in windows
// that record which of them was opened.
struct Program {
    // arrange is SQL run on the folder before the main window exists, so the options it changes
    // are the ones the window reads when it connects.
    explicit Program(Data data = Data::NewDatabase, const QString& arrange = QString()) : folder(data)
    {
        if (!arrange.isEmpty())
            folder.exec(arrange);
        for (const char* name : {"FirstTime", "About", "DatabaseSetup", "EndOfMonth"})
            windows.add(QString::fromLatin1(name), QString::fromLatin1(name), 1, StandInWindow::factory(QString::fromLatin1(name)));
        windows.createAll(nullptr, [](const QString&) {}, [](int) {});
        // Each window run modally is recorded by object name and treated as accepted. onOpen lets
        // a test look at other widgets while that window is up.
        responder.setModalDriver([this](QDialog* window) {
            opened << window->objectName();
            if (onOpen)
                onOpen();
            return int(QDialog::Accepted);
        });
    }

    TMain& start()
    {
        main = std::make_unique<TMain>(windows);
        // The main window takes its time from this clock, not from the system time.
        main->setClock([] { return Now; });
        return *main;
    }

    // Destroying the main window is its shutdown: signing out and writing the settings happen
    // here.
    void end() { main.reset(); }

    int userRows() { return folder.scalar(QStringLiteral("SELECT COUNT(*) FROM \"user\"")).toInt(); }
    // The loggedin value of the user row whose machineID is this workstation's id.
    QVariant signedIn()
    {
        return folder.scalar(QStringLiteral("SELECT loggedin FROM \"user\" WHERE machineID = '%1'").arg(TMain::GetWorkstationID()));
    }

    TestProgramFolder folder;
    ScriptedResponder responder;
    WindowRegistry windows;
    QStringList opened;
    std::function<void()> onOpen;
    std::unique_ptr<TMain> main;
};

bool menuEnabled(TMain& main, const char* name)
{
    // A menu's enabled state is read from its menuAction, the entry that sits in the menu bar.
    return main.findChild<QMenu*>(QString::fromLatin1(name))->menuAction()->isEnabled();
}

// Serves one version file on loopback.
class VersionFileServer {
public:
    // Each connection's request is answered once a read contains the blank line that ends the
    // headers. The answer is a complete HTTP 200 response carrying body, after which the server
    // closes the connection.
    explicit VersionFileServer(const QByteArray& body)
    {
        QObject::connect(&server, &QTcpServer::newConnection, [this, body] {
            QTcpSocket* socket = server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, body] {
                // A read without the header terminator gets no answer, so requests counts only
                // answered requests.
                if (!socket->readAll().contains("\r\n\r\n"))
                    return;
                ++requests;
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size())
                              + "\r\nConnection: close\r\n\r\n" + body);
                socket->disconnectFromHost();
            });
        });
        // No port is given, so the system picks a free one, which url() reads back through
        // serverPort.
        server.listen(QHostAddress::LocalHost);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/Quorvalen.INF").arg(server.serverPort()); }

    QTcpServer server;
    int requests = 0;
};

} // namespace

class tst_MainForm : public QObject {
    Q_OBJECT
private slots:
    void captionNamesTheWorkstation();
    void databaseWithoutTablesLeavesOnlyHelp();
    void databaseThatNeverOpenedEndsQuietly();
    void monthEndRunningRefusesToStart();
    void normalStartSignsInAndOut();
    void firstTimeSetupWhenTheDatabaseAsks();
    void toolbarAndStatusBarChoicesAreKept();
    void dueUpdateCheckRunsAtFirstShow();
    void declinedUpdateCheckStillStamps();
    void helpContextsOfThePages();
    void monthEndClearsTheAlarmsFirst();
};

void tst_MainForm::captionNamesTheWorkstation()
{
    Program program;
    TMain& main = program.start();
    QCOMPARE(main.windowTitle(), QStringLiteral("Quorvalen 6.4.0.0 - MachineID.(%1)").arg(WorkstationId::current()));
    // The id must come out the same on every call.
    QCOMPARE(TMain::GetWorkstationID(), TMain::GetWorkstationID());
}

void tst_MainForm::databaseWithoutTablesLeavesOnlyHelp()
{
    Program program(Data::EmptyDatabase);
    // An old LastCheck would make an update check due; the only message below is the no-tables
    // one, so the no-tables start skips the check.
    program.folder.setIni(QStringLiteral("Update/LastCheck"), QStringLiteral("2020-01-01"));
    TMain& main = program.start();
    main.FormShow();
    QCOMPARE(program.responder.texts(),
             QStringList{"Database path has no tables...\nPlease select 'Database Setup' from the Help menu and select a path."});
    for (const char* menu : {"File1", "Edit1", "View1", "Reports1"})
        QVERIFY2(!menuEnabled(main, menu), menu);
    // Help stays enabled because Database Setup, the way out of this state, is reached through it.
    QVERIFY(menuEnabled(main, "Help1"));
    QVERIFY(!main.findChild<QTabWidget*>(QStringLiteral("PageControl"))->isEnabled());
    QVERIFY(!main.findChild<QToolBar*>(QStringLiteral("MainToolBar"))->isEnabled());

    main.findChild<QAction*>(QStringLiteral("DatabaseSetup1"))->trigger();
    QCOMPARE(program.opened, QStringList{"DatabaseSetup"});
    // Having no tables does not count as a refused start.
    QVERIFY(!main.StartRefused());
}

void tst_MainForm::databaseThatNeverOpenedEndsQuietly()
{
    Program program(Data::None);
    TMain& main = program.start();
    // Constructing the main window tries to connect and reports the missing database once, as an
    // error.
    QCOMPARE(program.responder.requests.size(), 1);
    QCOMPARE(program.responder.requests[0].kind, Dialogs::Kind::Error);
    QVERIFY(program.responder.texts()[0].contains(QStringLiteral("does not exist")));
    main.FormShow();
    program.end();
    // FormShow adds the no-tables message and shutdown adds nothing, making two in all.
    QCOMPARE(program.responder.requests.size(), 2);   // the no-tables message, nothing at the end
    // Even without a database, shutdown writes the database path to the settings.
    QCOMPARE(program.folder.ini(QStringLiteral("Options/DatabasePath")).toString(), program.folder.dataFolder());
}

void tst_MainForm::monthEndRunningRefusesToStart()
{
    Program program(Data::NewDatabase, QStringLiteral("UPDATE options SET isendof = 1, firsttime = 0"));
    TMain& main = program.start();
    main.FormShow();
    QCOMPARE(program.responder.texts(),
             QStringList{"It appears the End Of Month is currently being run! Please try again later\n\n"
                         "If you are sure the End Of Month is not being run by another user\n"
                         "you need to run the Quorvalen Utility program to reset this"});
    QVERIFY(main.StartRefused());
    QVERIFY(program.opened.isEmpty());
    // A folder chosen in Database Setup before the program ends still reaches the settings.
    program.folder.dm().DatabasePath = QStringLiteral("/srv/quorvalen/data");
    program.end();
    // A refused start signs nobody in, so no user row was written.
    QCOMPARE(program.userRows(), 0);
    QCOMPARE(program.folder.ini(QStringLiteral("Options/DatabasePath")).toString(), QStringLiteral("/srv/quorvalen/data"));
}

void tst_MainForm::normalStartSignsInAndOut()
{
    Program program(Data::NewDatabase, QStringLiteral("UPDATE options SET firsttime = 0"));
    // Another workstation's signed-in row; this workstation gets its own row beside it.
    program.folder.exec(QStringLiteral("INSERT INTO \"user\" (machineID, lastlogin, loggedin) VALUES ('desk-2', '2024-05-31 09:00:00', 1)"));
    program.start().FormShow();
    QVERIFY(program.responder.requests.isEmpty());
    QVERIFY(program.opened.isEmpty());
    QCOMPARE(program.signedIn().toInt(), 1);
    program.end();
    // Shutdown clears loggedin on this workstation's row.
    QCOMPARE(program.signedIn().toInt(), 0);

    // Starting again updates the same row.
    program.start().FormShow();
    QCOMPARE(program.signedIn().toInt(), 1);
    program.end();
    // Two rows, desk-2's and this workstation's, so the second start reused its row rather than
    // adding a third.
    QCOMPARE(program.userRows(), 2);
    QCOMPARE(program.signedIn().toInt(), 0);
}

void tst_MainForm::firstTimeSetupWhenTheDatabaseAsks()
{
    Program program;
    program.start().FormShow();
    // A new database still has firsttime set, so first show opens the FirstTime window, and
    // sign-in still takes place.
    QCOMPARE(program.opened, QStringList{"FirstTime"});
    QCOMPARE(program.signedIn().toInt(), 1);
}

void tst_MainForm::toolbarAndStatusBarChoicesAreKept()
{
    Program program(Data::NewDatabase, QStringLiteral("UPDATE options SET firsttime = 0"));
    {
        TMain& main = program.start();
        QVERIFY(!main.findChild<QToolBar*>(QStringLiteral("MainToolBar"))->isHidden());
        // Toolbar1 toggles the tool bar and also clears ShowToolbar on the data module.
        main.findChild<QAction*>(QStringLiteral("Toolbar1"))->trigger();
        QVERIFY(main.findChild<QToolBar*>(QStringLiteral("MainToolBar"))->isHidden());
        QVERIFY(!program.folder.dm().ShowToolbar);
        main.findChild<QAction*>(QStringLiteral("Statusbar1"))->trigger();
        QVERIFY(main.findChild<QWidget*>(QStringLiteral("QuorvalenStatusBar"))->isHidden());
        // A second trigger shows the status bar again, so the stored value ends as 1.
        main.findChild<QAction*>(QStringLiteral("Statusbar1"))->trigger();
        program.end();
    }
    QCOMPARE(program.folder.ini(QStringLiteral("Tools/Toolbar")).toInt(), 0);
    QCOMPARE(program.folder.ini(QStringLiteral("Tools/Statusbar")).toInt(), 1);

    // A new main window over the same folder reads the stored choices back: tool bar hidden with
    // its action unchecked, status bar shown.
    TMain& next = program.start();
    QVERIFY(next.findChild<QToolBar*>(QStringLiteral("MainToolBar"))->isHidden());
    QVERIFY(!next.findChild<QAction*>(QStringLiteral("Toolbar1"))->isChecked());
    QVERIFY(!next.findChild<QWidget*>(QStringLiteral("QuorvalenStatusBar"))->isHidden());
}

void tst_MainForm::dueUpdateCheckRunsAtFirstShow()
{
    VersionFileServer server("version=6.5.0.0\ndownload=https://get.example/q65\n");
    Program program(Data::NewDatabase, QStringLiteral("UPDATE options SET firsttime = 0"));
    program.folder.setIni(QStringLiteral("Update/URL"), server.url());
    // Fifteen days before Now's date, which is more than fourteen days, so a check is due.
    program.folder.setIni(QStringLiteral("Update/LastCheck"), QStringLiteral("2024-05-16"));
    // Answers yes to the question whether to check.
    program.responder.answerQuestions({true});
    program.start().FormShow();

    QCOMPARE(server.requests, 1);
    // The question and then the information box about the newer version are the only two messages.
    QCOMPARE(program.responder.requests.size(), 2);
    QCOMPARE(program.responder.requests[0].title, QStringLiteral("Check for Quorvalen Updates"));
    QCOMPARE(program.responder.requests[1].kind, Dialogs::Kind::Information);
    QCOMPARE(program.responder.requests[1].text,
             QStringLiteral("A newer version of Quorvalen is available.\n\nThis computer runs version 6.4.0.0; "
                            "version 6.5.0.0 can be had from\nhttps://get.example/q65"));
    // LastCheck is set to the clock's Now once the check runs.
    QCOMPARE(program.folder.dm().LastCheck, Now);
    QFile log(program.folder.path() + QStringLiteral("WUPDATE.LOG"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The log gets two lines: a reading line stamped with Now to the second, then a line naming
    // the version found.
    const QList<QByteArray> lines = log.readAll().trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].startsWith("2024-05-31 17:45:02  Reading http://127.0.0.1:"));
    QVERIFY(lines[1].contains("version 6.5.0.0"));

    program.end();
    // Only the date part of LastCheck is written to the settings at shutdown.
    QCOMPARE(program.folder.ini(QStringLiteral("Update/LastCheck")).toString(), QStringLiteral("2024-05-31"));
}

void tst_MainForm::declinedUpdateCheckStillStamps()
{
    VersionFileServer server("version=6.5.0.0\n");
    Program program(Data::NewDatabase, QStringLiteral("UPDATE options SET firsttime = 0"));
    program.folder.setIni(QStringLiteral("Update/URL"), server.url());
    program.folder.setIni(QStringLiteral("Update/LastCheck"), QStringLiteral("2024-01-01"));
    // Answers no: the server is never contacted, yet LastCheck is still set to Now.
    program.responder.answerQuestions({false});
    program.start().FormShow();
    QCOMPARE(program.responder.requests.size(), 1);
    QCOMPARE(server.requests, 0);
    QCOMPARE(program.folder.dm().LastCheck, Now);
}

void tst_MainForm::helpContextsOfThePages()
{
    Program program;
    TMain& main = program.start();
    auto* pages = main.findChild<QTabWidget*>(QStringLiteral("PageControl"));
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("Rent"));
    // Help context expected for each page by index; the tab widget itself reports the current
    // page's context, as F1 on the tabs would.
    const QList<int> expected{300, 370, 280};
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        QCOMPARE(HelpContext::of(pages->widget(i)), expected[i]);
        QCOMPARE(HelpContext::of(pages), expected[i]);   // F1 on the tabs themselves
    }
    // The menu bar carries the main window's own context.
    QCOMPARE(HelpContext::of(main.menuBar()), TMain::HelpContextMain);
}

QTEST_MAIN(tst_MainForm)
void tst_MainForm::monthEndClearsTheAlarmsFirst()
{
    Program program(Data::NewDatabase, QStringLiteral("UPDATE options SET firsttime = 0"));
    TMain& main = program.start();
    main.FormShow();
    auto* alert = main.findChild<DesktopAlert*>(QStringLiteral("AlertWindow"));
    alert->insertMessage(0, QStringLiteral("Inspection due"));
    alert->showAlert();
    // Start values that fail the checks below if the EndOfMonth window never opens.
    int messagesUnderTheWizard = -1;
    bool alertShownUnderTheWizard = true;
    // Runs while the EndOfMonth window is up and captures the alert's state at that moment.
    program.onOpen = [&] {
        messagesUnderTheWizard = alert->messageCount();
        alertShownUnderTheWizard = alert->isVisible();
    };
    // The month-end click empties the alert and hides it before the window opens, so both checks
    // below see that state.
    main.EndOfMonth1Click();
    QCOMPARE(program.opened, QStringList{"EndOfMonth"});
    QCOMPARE(messagesUnderTheWizard, 0);
    QVERIFY(!alertShownUnderTheWizard);
}

#include "tst_mainform.moc"
