/*
 * Checks the program's window registry and the start-up it drives. addProgramWindows fills a
 * WindowRegistry with entries that each carry a splash text, a name, a progress value and a
 * factory. createAll or createProgramWindows runs the factories in order, reporting steps and
 * progress, and sets global window pointers that destroying the registry clears. The tests check
 * the step order and bar values, and the TLoading splash itself. They also check which windows
 * exist after start-up and that a missing splash picture only raises errors. Finally, each
 * main-window command must open exactly its window, and commands whose windows were never created
 * must open nothing.
 */
#include "app/ProgramWindows.h"
#include "accounting/BankRecForm.h"
#include "accounting/NonRentalForm.h"
#include "accounting/RentPaidForm.h"
#include "register/AddressAutoFillForm.h"
#include "register/LeaseForm.h"
#include "register/LeaseSelectForm.h"
#include "register/LeaseWizardForm.h"
#include "register/OwnersForm.h"
#include "register/PostcodeForm.h"
#include "register/PropertyForm.h"
#include "shell/AboutForm.h"
#include "shell/DatabaseSetupForm.h"
#include "shell/FirstTimeForm.h"
#include "shell/LoadingForm.h"
#include "shell/MainForm.h"
#include "shell/WindowRegistry.h"
#include "tests/support/ScriptedResponder.h"
#include "tests/support/TestProgramFolder.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>

// The program's window list: the splash's steps, the windows start-up makes, and the window
// behind every command of the main window.
class tst_ProgramWindows : public QObject {
    Q_OBJECT
private slots:
    void splashStepsFollowTheStartUpOrder();
    void splashShowsStepAndProgress();
    void startUpCreatesTheBuiltWindows();
    void missingSplashPictureDoesNotStopStartUp();
    void everyCommandOpensItsWindow();
    void commandsOfWindowsNotBuiltDoNothing();
};

namespace {

// Copies the two pictures from the source tree named by QUORVALEN_SOURCE_DIR into the folder's
// resources; failed copies are not checked here.
void copyPictures(TestProgramFolder& folder)
{
    QDir().mkpath(folder.path() + QStringLiteral("resources"));
    for (const char* picture : {"splash.jpg", "fade.jpg"})
        QFile::copy(qEnvironmentVariable("QUORVALEN_SOURCE_DIR") + QStringLiteral("/resources/") + QString::fromLatin1(picture),
                    folder.path() + QStringLiteral("resources/") + QString::fromLatin1(picture));
}

} // namespace

void tst_ProgramWindows::splashStepsFollowTheStartUpOrder()
{
    TestProgramFolder folder;
    copyPictures(folder);
    WindowRegistry windows;
    addProgramWindows(windows);
    QStringList steps;
    QMap<QString, int> after;   // the bar's value once the named step is done
    // Starts at 3, so the final check for 100 shows the progress callback ran.
    int bar = 3;
    windows.createAll(
        nullptr, [&](const QString& text) { steps << text; }, [&](int value) { bar = value; after[steps.last()] = bar; });
    QCOMPARE(steps.size(), 35);
    QCOMPARE(steps.first(), QStringLiteral("Owners"));
    QCOMPARE(steps.last(), QStringLiteral("Tenants ABA"));
    QCOMPARE(after.value(QStringLiteral("Owners")), 6);
    QCOMPARE(after.value(QStringLiteral("Backup Data")), 51);
    QCOMPARE(after.value(QStringLiteral("Lease Select")), 57);
    QCOMPARE(after.value(QStringLiteral("Receipt Refund")), 100);
    QCOMPARE(after.value(QStringLiteral("Process Owner Statements")), 100);
    // The last step is announced, but no progress call follows it.
    QVERIFY(!after.contains(QStringLiteral("Tenants ABA")));
    QCOMPARE(bar, 100);

    // Each window has one entry, so a name opens exactly one window.
    QSet<QString> names;
    for (const auto& entry : windows.entries())
        names.insert(entry.name);
    // 35 distinct names for 35 steps shows that no two entries share a name.
    QCOMPARE(names.size(), 35);
}

void tst_ProgramWindows::splashShowsStepAndProgress()
{
    TestProgramFolder folder;
    copyPictures(folder);
    ScriptedResponder responder;
    // Built straight from a picture path, with no registry or database.
    TLoading splash(folder.path() + QStringLiteral("resources/splash.jpg"));
    QCOMPARE(splash.windowTitle(), QStringLiteral("Loading"));
    QCOMPARE(splash.size(), QSize(300, 290));
    auto* label = splash.findChild<QLabel*>(QStringLiteral("LoadLabel"));
    auto* bar = splash.findChild<QProgressBar*>(QStringLiteral("LoadingBar"));
    QCOMPARE(label->text(), QStringLiteral("Loading..."));
    QCOMPARE(bar->value(), 0);
    QVERIFY(!splash.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().isNull());
    splash.SetStep(QStringLiteral("Backup Data"));
    splash.SetProgress(51);
    QCOMPARE(label->text(), QStringLiteral("Backup Data"));
    QCOMPARE(bar->value(), 51);
    // The picture was found, so the splash raised no message.
    QVERIFY(responder.requests.isEmpty());
}

void tst_ProgramWindows::startUpCreatesTheBuiltWindows()
{
    TestProgramFolder folder;
    copyPictures(folder);
    folder.dm().DatabasePath = folder.dataFolder();
    folder.dm().ConnectDatabase();
    ScriptedResponder responder;
    QWidget parent;
    {
        WindowRegistry windows;
        addProgramWindows(windows);
        createProgramWindows(windows, &parent);
        QVERIFY(responder.requests.isEmpty());
        // The splash pointer stays null once start-up has returned.
        QVERIFY(!Loading);
        QVERIFY(About && DatabaseSetup && FirstTime);
        QCOMPARE(windows.window(QStringLiteral("About")), About);
        // Windows are parented to the widget passed to createProgramWindows.
        QCOMPARE(About->parentWidget(), &parent);
        QVERIFY(Owners && Property && Postcode && AddressAutoFill);
        QCOMPARE(windows.window(QStringLiteral("Owners")), Owners);
        QVERIFY(Lease && LeaseWizard && LeaseSelect);
        QCOMPARE(windows.window(QStringLiteral("LeaseWizard")), LeaseWizard);
        // Availability is in the list but is not created by start-up, so its lookup is null.
        QVERIFY(!windows.window(QStringLiteral("Availability")));
        QCOMPARE(windows.window(QStringLiteral("RentPaid")), RentPaid);
        QVERIFY(RentPaid);
        QCOMPARE(windows.window(QStringLiteral("NonRental")), NonRental);
        QVERIFY(NonRental);
        QCOMPARE(windows.window(QStringLiteral("BankRec")), BankRec);
        QVERIFY(BankRec);
    }
    QVERIFY(!About && !DatabaseSetup && !FirstTime && !RentPaid && !NonRental && !BankRec);
    QVERIFY(!Owners && !Property && !Postcode && !AddressAutoFill);
    QVERIFY(!Lease && !LeaseWizard && !LeaseSelect);
}

void tst_ProgramWindows::missingSplashPictureDoesNotStopStartUp()
{
    TestProgramFolder folder;
    copyPictures(folder);
    QFile::remove(folder.path() + QStringLiteral("resources/splash.jpg"));
    ScriptedResponder responder;
    WindowRegistry windows;
    addProgramWindows(windows);
    // No parent here; start-up must still finish without the picture.
    createProgramWindows(windows, nullptr);
    // The splash and the About window both miss it; every window is made all the same.
    QCOMPARE(responder.requests.size(), 2);
    for (const auto& request : responder.requests) {
        QCOMPARE(request.kind, Dialogs::Kind::Error);
        QVERIFY(request.text.contains(QStringLiteral("resources/splash.jpg")));
    }
    QVERIFY(About && DatabaseSetup && FirstTime);
}

void tst_ProgramWindows::everyCommandOpensItsWindow()
{
    // Each pair maps a menu action or button name to the object name of the window it opens;
    // several commands share a window.
    const QList<std::pair<const char*, const char*>> commands = {
        {"BackupData1", "BackupData"}, {"RestoreBackup1", "RestoreData"}, {"Property1", "Property"},
        {"Owners1", "Owners"}, {"Postcode1", "Postcode"}, {"Banks1", "Banks"},
        {"Transactions1", "Transactions"}, {"HistoricTrans1", "HistoricTransactions"},
        {"ReprintReceipts2", "ReprintReceipts"}, {"NonRental1", "NonRental"}, {"GlobalPost1", "GlobalPosting"},
        {"Options1", "OptionsSettings"}, {"Reporting1", "Report"}, {"DatabaseSetup1", "DatabaseSetup"},
        {"About1", "About"}, {"Transactions2", "Transactions"}, {"HistoricTransactions1", "HistoricTransactions"},
        {"ReprintReceipts1", "ReprintReceipts"}, {"ReceiptRefund1", "ReceiptRefund"}, {"Import1", "ImportTrans"},
        {"ImportExpenses1", "ImportExpense"}, {"Reports2", "Report"}, {"AvailabilityGrid1", "Availability"},
        {"PropertyBtn", "Property"}, {"OwnersBtn", "Owners"}, {"PostcodeBtn", "Postcode"}, {"BanksBtn", "Banks"},
        {"TransBtn", "Transactions"}, {"NonRentalBtn", "NonRental"}, {"GlobalPostBtn", "GlobalPosting"},
        {"ReportsBtn", "Report"}, {"BackupBtn", "BackupData"}, {"RestoreBtn", "RestoreData"},
        {"OptionsBtn", "OptionsSettings"}, {"AddLeaseBtn", "LeaseWizard"},
    };
    // No database is needed, since only plain windows are opened.
    TestProgramFolder folder(TestProgramFolder::Data::None);
    ScriptedResponder responder;
    // Every window of the program's list, each played by a plain window of its name.
    WindowRegistry program;
    addProgramWindows(program);
    WindowRegistry windows;
    // Each real entry is registered again with the same splash text, name and progress, but with a
    // factory that makes an empty QDialog named after the entry. A command's target is then seen
    // by name without building the real window.
    for (const auto& entry : program.entries())
        windows.add(entry.splashText, entry.name, entry.progressAfter, [name = entry.name](QWidget* parent) {
            auto* w = new QDialog(parent);
            w->setObjectName(name);
            return w;
        });
    windows.createAll(nullptr, [](const QString&) {}, [](int) {});
    QStringList opened;
    // Records each modal window by name and accepts it without showing it.
    responder.setModalDriver([&](QDialog* w) {
        opened << w->objectName();
        return int(QDialog::Accepted);
    });

    TMain main(windows);
    for (const auto& [command, window] : commands) {
        opened.clear();
        // A command is looked up as a button first, and as an action otherwise.
        if (auto* button = main.findChild<QAbstractButton*>(QString::fromLatin1(command)))
            button->click();
        else
            main.findChild<QAction*>(QString::fromLatin1(command))->trigger();
        // Exactly one window, the expected one, must open per command; the command name is the
        // failure message.
        QVERIFY2(opened == QStringList{QString::fromLatin1(window)}, command);
    }
}

void tst_ProgramWindows::commandsOfWindowsNotBuiltDoNothing()
{
    TestProgramFolder folder;
    ScriptedResponder responder;
    int modal = 0;
    // Counts every modal request and rejects it.
    responder.setModalDriver([&](QDialog*) { return ++modal, int(QDialog::Rejected); });
    WindowRegistry windows;
    addProgramWindows(windows);   // nothing created
    TMain main(windows);
    // Every action of the main window is triggered, except the ones skipped below.
    for (QAction* action : main.findChildren<QAction*>()) {
        const QString name = action->objectName();
        // These do their own work: toggles, help, the web, the update check, leaving.
        if (name.isEmpty() || name == QLatin1String("Toolbar1") || name == QLatin1String("Statusbar1")
            || name == QLatin1String("HelpTopics") || name == QLatin1String("VisitWebsite1")
            || name == QLatin1String("CheckforUpdates1") || name == QLatin1String("Exit1"))
            continue;
        action->trigger();
    }
    // With no windows created, no action may open a modal window or raise a message.
    QCOMPARE(modal, 0);
    QVERIFY(responder.requests.isEmpty());
}

QTEST_MAIN(tst_ProgramWindows)
#include "tst_programwindows.moc"
