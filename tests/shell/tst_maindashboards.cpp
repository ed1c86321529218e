/*
 * Drives the main window's rent and task dashboards against a real database, with each registered
 * child window made by StandInWindow::factory and its modal run scripted. Program owns the folder,
 * the scripted responder, the window registry and the main window. A test creates the main window,
 * inserts fixtures through its connected database, then calls show(), after which grid models,
 * buttons and combo boxes are reached by object name. The edit hook runs while a child window is
 * open, so a test can check transaction state or change data at that moment. The movable clock
 * tests alarm repeats without waiting.
 */
#include "platform/db/Query.h"
#include "platform/widgets/CollapsiblePanel.h"
#include "platform/widgets/DesktopAlert.h"
#include "shell/DashboardModel.h"
#include "shell/MainForm.h"
#include "shell/MainStatusBar.h"
#include "shell/WindowRegistry.h"
#include "tests/support/Fixture.h"
#include "tests/support/ScriptedResponder.h"
#include "tests/support/StandInWindow.h"
#include "tests/support/TestProgramFolder.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// Fixed clock used both for fixture dates and as the main window's starting time.
const QDateTime Now(QDate(2024, 8, 15), QTime(10, 0));

// A program folder with a small register and a main window over stand-in windows. A stand-in
// edit window runs `edit` on the database while it is open and answers what `answer` says.
struct Program {
    // Registers the five windows the dashboards open and creates them with no-op callbacks. Every
    // modal run then goes through the responder, so nothing blocks.
    Program()
    {
        for (const char* name : {"Task", "Lease", "TaskWizard", "RentPaid", "TenantABA"})
            windows.add(QString::fromLatin1(name), QString::fromLatin1(name), 1, StandInWindow::factory(QString::fromLatin1(name)));
        windows.createAll(nullptr, [](const QString&) {}, [](int) {});
        // Records the window's object name and runs the test's edit hook while the window is up.
        // It then returns the scripted answer as the dialog result.
        responder.setModalDriver([this](QDialog* window) {
            opened << window->objectName();
            if (edit)
                edit();
            return answer;
        });
        // firsttime = 0 keeps the first-time setup from opening at show; alertnextshow = 60 goes
        // with the 3600-second repeat that the alarm test expects.
        folder.exec("UPDATE options SET firsttime = 0, alertnextshow = 60");
    }

    // Creating the main window connects the database; fixtures are arranged before its first show.
    TMain& create()
    {
        main = std::make_unique<TMain>(windows);
        // The lambda reads now on every call, so a test moves time after show just by assigning to
        // now.
        main->setClock([this] { return now; });
        return *main;
    }
    // Runs the first-show path; call it after create() and after the fixtures are inserted.
    void show() { main->FormShow(); }

    template <typename T>
    T* find(const char* name) { return main->findChild<T*>(QString::fromLatin1(name)); }
    QTableView* grid(const char* name) { return find<QTableView>(name); }
    // static_cast, so the named grid must carry a DashboardModel.
    DashboardModel* model(const char* grid) { return static_cast<DashboardModel*>(this->grid(grid)->model()); }
    // The main window's own connection, which exists only after create(); fixtures written through
    // it are seen by the dashboards.
    Database& db() { return folder.dm().QuorvalenDatabase; }

    TestProgramFolder folder;
    ScriptedResponder responder;
    WindowRegistry windows;
    QStringList opened;
    std::function<void()> edit;
    // Accepted unless a test changes it, so an opened window counts as saved.
    int answer = QDialog::Accepted;
    QDateTime now = Now;
    std::unique_ptr<TMain> main;
};

} // namespace

class tst_MainDashboards : public QObject {
    Q_OBJECT
private slots:
    void firstShowFillsTheRentDashboard();
    void taskEditCommitsOnlyWhenSaved_data();
    void taskEditCommitsOnlyWhenSaved();
    void taskDeletedElsewhereIsReported();
    void rentPaidAndAba();
    void addTaskSelectsTheNewLastRow();
    void alarmsAtFirstShowAndTheRepeatInterval();
    void columnWidthsKeptInTheIniFile();
};

void tst_MainDashboards::firstShowFillsTheRentDashboard()
{
    Program p;
    p.create();
    Fixture::insertProperty(p.db(), {.propertyID = "AB1", .ownerID = Fixture::insertOwner(p.db())});
    const qint64 lease = Fixture::insertLease(p.db(), {.propertyID = "AB1", .tenantABA = true});
    Fixture::insertRentSchedule(p.db(), lease, QDate(2024, 8, 1), 4, 7, Money::fromDollars(400));
    TMain& main = *p.main;
    p.show();

    // The rent entries fall seven days apart from the first one; the fourth lies after Now and is
    // not yet due, so three rows are shown.
    QCOMPARE(p.model("RentGrid")->rowCount(), 3);   // over due: 1, 8 and 15 August
    QCOMPARE(p.find<CollapsiblePanel>("RentSearchPanel")->caption(), QStringLiteral("<b>SEARCH</b> (found. 3)"));
    QVERIFY(p.grid("RentGrid")->isColumnHidden(0));
    QVERIFY(!p.find<QPushButton>("ABABtn")->isVisibleTo(&main));
    // Filter index 5 shows the ABA button, and the count staying 3 shows that all three rows, from
    // the one lease with tenantABA set, pass that filter.
    p.find<QComboBox>("RentFilterComboBox")->setCurrentIndex(5);
    QVERIFY(p.find<QPushButton>("ABABtn")->isVisibleTo(&main));
    QCOMPARE(p.model("RentGrid")->rowCount(), 3);
    p.find<QLineEdit>("RentSearchEdit")->setText("zz");
    // The search narrows the rows under the current filter, and no row contains zz.
    QCOMPARE(p.model("RentGrid")->rowCount(), 0);
    p.find<QComboBox>("RentFilterComboBox")->setCurrentIndex(0);
    QVERIFY(!p.find<QPushButton>("ABABtn")->isVisibleTo(&main));
}

void tst_MainDashboards::taskEditCommitsOnlyWhenSaved_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("title");
    QTest::newRow("saved") << int(QDialog::Accepted) << "Edited";
    QTest::newRow("cancelled") << int(QDialog::Rejected) << "Inspect smoke alarms";
}

void tst_MainDashboards::taskEditCommitsOnlyWhenSaved()
{
    QFETCH(int, answer);
    QFETCH(QString, title);
    Program p;
    p.create();
    const qint64 id = Fixture::insertTask(p.db(), {.date_due = Now.addDays(-1)});
    p.show();
    QVariant given;
    p.answer = answer;
    // Runs while the Task window is open: records the TaskID it was given, checks that a
    // transaction is open, and changes the title inside that transaction.
    p.edit = [&] {
        given = p.windows.window("Task")->property("TaskID");
        QVERIFY(p.db().InTransaction());
        Query(p.db().connection(), "UPDATE task SET title = 'Edited'").exec();
    };
    p.find<QTabWidget>("PageControl")->setCurrentIndex(1);
    QCOMPARE(p.model("TaskGrid")->rowCount(), 1);
    // Opens the task in row 0; saving commits the edit and cancelling rolls it back, leaving
    // either Edited or the fixture's original title.
    p.main->TaskGridButtonClick(0);
    QCOMPARE(p.opened, QStringList{"Task"});
    QCOMPARE(given.toLongLong(), id);
    QVERIFY(!p.db().InTransaction());
    QCOMPARE(p.folder.scalar("SELECT title FROM task").toString(), title);
    // Neither outcome shows a message box.
    QVERIFY(p.responder.texts().isEmpty());
}

void tst_MainDashboards::taskDeletedElsewhereIsReported()
{
    Program p;
    p.create();
    const qint64 id = Fixture::insertTask(p.db(), {.date_due = Now.addDays(-1)});
    p.show();
    p.find<QTabWidget>("PageControl")->setCurrentIndex(1);
    // The delete goes through the folder's own connection after the grid was filled, so the grid
    // still shows the row.
    p.folder.exec("DELETE FROM task");
    // The click finds the task gone and reports it by id, opens nothing and leaves no transaction
    // open; the grid is then reloaded to empty.
    p.main->TaskGridButtonClick(0);
    QCOMPARE(p.responder.texts(), QStringList{QStringLiteral("Task %1 no longer exists!").arg(id)});
    QVERIFY(p.opened.isEmpty());
    QVERIFY(!p.db().InTransaction());
    QCOMPARE(p.model("TaskGrid")->rowCount(), 0);
}

void tst_MainDashboards::rentPaidAndAba()
{
    Program p;
    p.create();
    Fixture::insertProperty(p.db(), {.propertyID = "AB1", .ownerID = Fixture::insertOwner(p.db())});
    const qint64 paid = Fixture::insertLease(p.db(), {.propertyID = "AB1"});
    // status 1 marks this lease's rent as paid; the second lease's rent keeps the default and is
    // still owing.
    Fixture::insertRent(p.db(), {.leaseID = paid, .datefrom = QDate(2024, 8, 1), .status = 1});
    const qint64 owing = Fixture::insertLease(p.db(), {.propertyID = "AB1"});
    Fixture::insertRent(p.db(), {.leaseID = owing, .datefrom = QDate(2024, 8, 2)});
    p.show();
    // Filter index 0 lists both leases, with the paid one in row 0 and the owing one in row 1.
    p.find<QComboBox>("RentFilterComboBox")->setCurrentIndex(0);

    p.grid("RentGrid")->selectRow(0);
    p.find<QPushButton>("RentPaidBtn")->click();
    QCOMPARE(p.responder.texts(), QStringList{QStringLiteral("All rent on lease(%1) has been paid!").arg(paid)});
    QVERIFY(p.opened.isEmpty());

    p.grid("RentGrid")->selectRow(1);
    p.find<QPushButton>("RentPaidBtn")->click();
    QCOMPARE(p.opened, QStringList{"RentPaid"});
    // The lease id reaches the window as text through its LeaseIDStr property.
    QCOMPARE(p.windows.window("RentPaid")->property("LeaseIDStr").toString(), QString::number(owing));

    p.find<QComboBox>("RentFilterComboBox")->setCurrentIndex(5);
    // Under the ABA filter there are no rows, since neither lease has tenantABA set, so the button
    // only reports that.
    p.find<QPushButton>("ABABtn")->click();
    QCOMPARE(p.responder.texts().last(), QStringLiteral("There are no ABA Due items in the grid."));
}

void tst_MainDashboards::addTaskSelectsTheNewLastRow()
{
    Program p;
    p.create();
    for (int i = 0; i < 3; ++i)
        Fixture::insertTask(p.db());
    p.show();
    p.find<QTabWidget>("PageControl")->setCurrentIndex(1);
    // Filter index 0 shows all three tasks before the wizard adds a fourth.
    p.find<QComboBox>("TaskFilterComboBox")->setCurrentIndex(0);
    p.edit = [&] { Fixture::insertTask(p.db(), {.title = "New"}); };
    p.find<QPushButton>("AddTaskBtn")->click();
    QCOMPARE(p.opened, QStringList{"TaskWizard"});
    QCOMPARE(p.model("TaskGrid")->rowCount(), 4);
    // After the wizard closes, the grid reloads and the current row moves to the new last one: row
    // 3 of 4.
    QCOMPARE(p.grid("TaskGrid")->selectionModel()->currentIndex().row(), 3);
}

void tst_MainDashboards::alarmsAtFirstShowAndTheRepeatInterval()
{
    Program p;
    p.create();
    for (const char* title : {"First", "Second", "Third"})
        Fixture::insertTask(p.db(), {.title = title, .alarmset = true, .alarmtime = Now.addSecs(-60)});
    TMain& main = *p.main;
    p.show();
    QLabel* panel = p.find<MainStatusBar>("QuorvalenStatusBar")->panel(2);
    QCOMPARE(panel->property("miniHtml").toString(), TaskAlarms::statusText(3));
    auto* alert = p.find<DesktopAlert>("AlertWindow");
    QVERIFY(alert->isVisible());
    QCOMPARE(alert->messageCount(), 3);
    // The last inserted task is the first message.
    QVERIFY(alert->messageText(0).startsWith(QStringLiteral("<b>Third</b>")));
    QCOMPARE(alert->positionText(), QStringLiteral("1 of 3"));

    alert->next();
    // The main window answers nextMessage by setting the next alert 3600 seconds after the clock's
    // current time.
    emit alert->nextMessage();
    QCOMPARE(main.NextAlertTime(), Now.addSecs(3600));
    alert->hide();
    p.now = Now.addSecs(600);
    // 600 seconds on is before the next alert time, so FindAlarms leaves the hidden alert hidden.
    main.FindAlarms();
    QVERIFY(!alert->isVisible());
    p.now = Now.addSecs(3601);
    // 3601 seconds on is one second past the next alert time, so the alert shows again.
    main.FindAlarms();
    QVERIFY(alert->isVisible());

    // A double-click on the alarm text opens the due alarms.
    QTest::mouseDClick(panel, Qt::LeftButton);
    QCOMPARE(p.find<QTabWidget>("PageControl")->currentIndex(), 1);
    QCOMPARE(p.find<QComboBox>("TaskFilterComboBox")->currentIndex(), 4);
    // Page 1 with filter index 4 lists the three due alarms.
    QCOMPARE(p.model("TaskGrid")->rowCount(), 3);
}

void tst_MainDashboards::columnWidthsKeptInTheIniFile()
{
    Program p;
    p.create();
    p.show();
    p.grid("TaskGrid")->setColumnWidth(2, 222);
    // Destroying the main window writes each grid column's width to the ini file.
    p.main.reset();
    QCOMPARE(p.folder.ini("TaskGrid/Col2").toInt(), 222);
    QVERIFY(p.folder.ini("TaskGrid/Col0").toInt() > 0);   // hidden columns are stored too
}

QTEST_MAIN(tst_MainDashboards)
#include "tst_maindashboards.moc"
