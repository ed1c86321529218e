/*
 * Drives the first-time setup, database setup and About windows against a throwaway program
 * folder. Each picture is copied into that folder's resources folder from the source tree. init
 * builds the folder, points the data manager's database path at its data folder and connects, and
 * cleanup drops it, so each test starts from a fresh database. ScriptedResponder stands in for
 * message boxes and folder pickers: it records each request's kind, title and text, and feeds back
 * scripted paths. Windows are found by object name and worked with QTest mouse clicks and key
 * presses.
 */
#include "shell/AboutForm.h"
#include "shell/DatabaseSetupForm.h"
#include "shell/FirstTimeForm.h"
#include "shell/FirstTimeSetup.h"
#include "tests/support/ScriptedResponder.h"
#include "tests/support/TestProgramFolder.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

// First-time setup, database setup and About, with their pictures in a real program folder.
class tst_SetupWindows : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstTimeValidation_data();
    void firstTimeValidation();
    void firstTimeSaveEndsSetup();
    void firstTimeWindowRefusesBadDatesAndClosing();
    void firstTimeWindowSaves();
    void databaseSetupCancelKeepsFolders();
    void databaseSetupSaveTakesEffectNextStart();
    void missingPictureIsReportedAndTheWindowStillWorks();
    void aboutShowsVersionAndSystem();

private:
    // Held in a unique_ptr so cleanup can destroy it and init can build a new one for each test
    // function.
    std::unique_ptr<TestProgramFolder> folder;
};

void tst_SetupWindows::init()
{
    folder = std::make_unique<TestProgramFolder>();
    QDir().mkpath(folder->path() + QStringLiteral("resources"));
    // Each picture keeps its file name under the test folder's resources folder, where the windows
    // load it from.
    for (const char* picture : {"splash.jpg", "fade.jpg"})
        QFile::copy(qEnvironmentVariable("QUORVALEN_SOURCE_DIR") + QStringLiteral("/resources/") + QString::fromLatin1(picture),
                    folder->path() + QStringLiteral("resources/") + QString::fromLatin1(picture));
    // Set before ConnectDatabase so the connection opens the test folder's database.
    folder->dm().DatabasePath = folder->dataFolder();
    folder->dm().ConnectDatabase();
}

void tst_SetupWindows::cleanup()
{
    folder.reset();
}

void tst_SetupWindows::firstTimeValidation_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<bool>("valid");
    // The end must fall strictly after the start. One day apart passes, but the same day, an
    // earlier end or a null end date all fail with the same single message.
    QTest::newRow("a month") << QDate(2024, 7, 1) << QDate(2024, 7, 31) << true;
    QTest::newRow("two days") << QDate(2024, 7, 1) << QDate(2024, 7, 2) << true;
    QTest::newRow("same day") << QDate(2024, 7, 1) << QDate(2024, 7, 1) << false;
    QTest::newRow("end first") << QDate(2024, 7, 31) << QDate(2024, 7, 1) << false;
    QTest::newRow("no end") << QDate(2024, 7, 1) << QDate() << false;
}

void tst_SetupWindows::firstTimeValidation()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(bool, valid);
    FirstTimeSetup values{start, end, 1};
    QCOMPARE(values.validate(), valid ? QStringList() : QStringList{"End of Month dates are invalid"});
}

void tst_SetupWindows::firstTimeSaveEndsSetup()
{
    FirstTimeSetup values{QDate(2024, 7, 1), QDate(2024, 7, 31), 5001};
    // Saving stores both dates as ISO text and the next receipt number, and clears the firsttime
    // flag. All four are read back in one query as a '|'-joined string.
    values.save(DM->db());
    QCOMPARE(folder->scalar(QStringLiteral("SELECT start_of_month || '|' || end_of_month || '|' || nextreceipt || '|' || firsttime FROM options")).toString(),
             QStringLiteral("2024-07-01|2024-07-31|5001|0"));
    // Loading must give back the same three values that were saved.
    const FirstTimeSetup loaded = FirstTimeSetup::load(DM->db());
    QCOMPARE(loaded.startOfMonth, values.startOfMonth);
    QCOMPARE(loaded.endOfMonth, values.endOfMonth);
    QCOMPARE(loaded.nextReceipt, 5001);
    // The data manager reads the cleared flag, so setup no longer counts as first time.
    QVERIFY(!DM->IsFirstTime());
}

void tst_SetupWindows::firstTimeWindowRefusesBadDatesAndClosing()
{
    ScriptedResponder responder;
    TFirstTime window;
    window.show();
    window.findChild<QDateEdit*>(QStringLiteral("SOMPicker"))->setDate(QDate(2024, 7, 1));
    window.findChild<QDateEdit*>(QStringLiteral("EOMPicker"))->setDate(QDate(2024, 7, 1));
    // With both pickers on the same day, validation fails. OK then raises exactly one warning: the
    // heading, a blank line, then each validation message on its own ' - ' line.
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("OKBtn")), Qt::LeftButton);
    QCOMPARE(responder.requests.size(), 1);
    QCOMPARE(responder.requests[0].kind, Dialogs::Kind::Warning);
    QCOMPARE(responder.requests[0].text,
             QStringLiteral("The First Time Setup  could not be saved because:\n\n - End of Month dates are invalid"));
    QVERIFY(window.isVisible());
    QVERIFY(!window.Saved);

    // Escape and close are both refused. Each adds a plain message asking the user to save or
    // cancel, and the window stays visible.
    QTest::keyClick(&window, Qt::Key_Escape);
    window.close();
    QVERIFY(window.isVisible());
    QCOMPARE(responder.texts().mid(1), (QStringList{"Please Save or Cancel before closing!", "Please Save or Cancel before closing!"}));
    QCOMPARE(responder.requests[1].kind, Dialogs::Kind::Message);
    // Nothing was saved, so the database still reports first-time setup.
    QVERIFY(DM->IsFirstTime());
}

void tst_SetupWindows::firstTimeWindowSaves()
{
    // Seeding options first lets the test check that the window fills its pickers and spin box
    // from the database when shown.
    folder->exec(QStringLiteral("UPDATE options SET start_of_month = '2024-06-01', end_of_month = '2024-06-30', nextreceipt = 77"));
    ScriptedResponder responder;
    TFirstTime window;
    window.show();
    auto* som = window.findChild<QDateEdit*>(QStringLiteral("SOMPicker"));
    auto* eom = window.findChild<QDateEdit*>(QStringLiteral("EOMPicker"));
    auto* receipt = window.findChild<QSpinBox*>(QStringLiteral("NextReceiptNoEdit"));
    QCOMPARE(som->date(), QDate(2024, 6, 1));
    QCOMPARE(eom->date(), QDate(2024, 6, 30));
    QCOMPARE(receipt->value(), 77);
    eom->setDate(QDate(2024, 6, 28));
    receipt->setValue(1200);
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("OKBtn")), Qt::LeftButton);
    // A valid save shows no message, accepts the dialog and hides it.
    QVERIFY(responder.requests.isEmpty());
    QVERIFY(window.Saved);
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(!window.isVisible());
    // Only the edited end date and receipt number are compared, along with the cleared firsttime
    // flag.
    QCOMPARE(folder->scalar(QStringLiteral("SELECT end_of_month || '|' || nextreceipt || '|' || firsttime FROM options")).toString(),
             QStringLiteral("2024-06-28|1200|0"));

    // Shown again, it starts unsaved.
    window.show();
    QVERIFY(!window.Saved);
}

void tst_SetupWindows::databaseSetupCancelKeepsFolders()
{
    // The private folder is set to a known path so later checks can compare it.
    folder->dm().PrivateDirPath = folder->path();
    ScriptedResponder responder;
    // One scripted answer for the one folder picker opened.
    responder.choosePaths({QStringLiteral("/srv/other/data")});
    TDatabaseSetup window;
    window.show();
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("DatabasePathBtn")), Qt::LeftButton);
    QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("DatabasePathEdit"))->text(), QStringLiteral("/srv/other/data"));
    // Close drops the picked folder: the data manager keeps the test database path, and the
    // responder saw no request beyond its script.
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("CloseBtn")), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    QCOMPARE(DM->DatabasePath, folder->dataFolder());
    QVERIFY(responder.unexpected.isEmpty());

    // The next show starts from the folders in use, not from what was picked and dropped.
    window.show();
    QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("DatabasePathEdit"))->text(), folder->dataFolder());
}

void tst_SetupWindows::databaseSetupSaveTakesEffectNextStart()
{
    folder->dm().PrivateDirPath = folder->path();
    ScriptedResponder responder;
    responder.choosePaths({QStringLiteral("/srv/other/data"), QString()});   // the second picker is cancelled
    TDatabaseSetup window;
    window.show();
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("DatabasePathBtn")), Qt::LeftButton);
    // The cancelled picker returns an empty path, which leaves the private folder as it was.
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("PrivateDirBtn")), Qt::LeftButton);
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("SaveBtn")), Qt::LeftButton);
    // Save stores the new database path but only asks for a restart: the open connection stays on
    // the old data folder.
    QCOMPARE(responder.texts(), QStringList{"You must restart Quorvalen for the changes to take effect"});
    QCOMPARE(DM->DatabasePath, QStringLiteral("/srv/other/data"));
    QCOMPARE(DM->PrivateDirPath, folder->path());
    QVERIFY(DM->QuorvalenDatabase.Connected());
    QCOMPARE(DM->QuorvalenDatabase.Directory(), folder->dataFolder());
}

void tst_SetupWindows::missingPictureIsReportedAndTheWindowStillWorks()
{
    // Removing one picture before the window is built makes the constructor report exactly one
    // error naming the missing file. The window still shows and fills its path field.
    QFile::remove(folder->path() + QStringLiteral("resources/fade.jpg"));
    ScriptedResponder responder;
    TDatabaseSetup window;
    QCOMPARE(responder.requests.size(), 1);
    QCOMPARE(responder.requests[0].kind, Dialogs::Kind::Error);
    QVERIFY(responder.requests[0].text.contains(QStringLiteral("resources/fade.jpg")));
    window.show();
    QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("DatabasePathEdit"))->text(), folder->dataFolder());
}

void tst_SetupWindows::aboutShowsVersionAndSystem()
{
    ScriptedResponder responder;
    TAbout window;
    QVERIFY(responder.requests.isEmpty());
    // The picture label must have loaded a pixmap from the copied resources, with no error
    // reported.
    QVERIFY(!window.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().isNull());
    const QString text = window.findChild<QLabel*>(QStringLiteral("AboutLabel"))->text();
    // The label opens with the bold version line and ends with the system name, HTML-escaped.
    QVERIFY(text.startsWith(QStringLiteral("<b>version 6.4.0.0</b><br><br>")));
    QVERIFY(text.endsWith(QStringLiteral("<br>Operating System: ") + QSysInfo::prettyProductName().toHtmlEscaped()));
}

QTEST_MAIN(tst_SetupWindows)
#include "tst_setupwindows.moc"
