/*
 * Checks that a bank added in the Banks window can then be chosen as the trust bank in the Options
 * window. Both windows are opened from the main window's menu actions on a freshly connected
 * database. A modal driver fills whichever window is run, saves it and closes it, and the test
 * then reads the banks and options tables.
 */
#include "app/ProgramWindows.h"
#include "platform/widgets/LookupCombo.h"
#include "shell/MainForm.h"
#include "shell/WindowRegistry.h"
#include "tests/support/Controls.h"
#include "tests/support/ScriptedResponder.h"
#include "tests/support/TestProgramFolder.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The banks and options windows as the program opens them: from the main window's menu, on the
// program folder's new database.
class tst_OptionsAndBanks : public QObject {
    Q_OBJECT
private slots:
    void bankAddedInBanksBecomesTheTrustBankInOptions();
};

void tst_OptionsAndBanks::bankAddedInBanksBecomesTheTrustBankInOptions()
{
    TestProgramFolder folder;
    folder.dm().DatabasePath = folder.dataFolder();
    folder.dm().ConnectDatabase();
    ScriptedResponder responder;
    WindowRegistry windows;
    addProgramWindows(windows);
    // Windows are created with no parent, before TMain exists.
    windows.createAll(nullptr, [](const QString&) {}, [](int) {});
    TMain main(windows);
    responder.requests.clear();   // other windows miss their pictures here, which is theirs to tell

    QStringList opened;
    responder.setModalDriver([&](QDialog* window) {
        opened << window->objectName();
        window->show();
        if (window->objectName() == QLatin1String("Banks")) {
            click(window, "AddBtn");
            QTest::keyClicks(control<QLineEdit>(window, "BankNameDBEdit"), QStringLiteral("Commonwealth Bank"));
            // Typed in lower case; the query below finds the code as "CBA", so saving stores it
            // upper-cased.
            QTest::keyClicks(control<QLineEdit>(window, "BankCodeDBEdit"), QStringLiteral("cba"));
            click(window, "SaveBtn");
        } else {
            control<LookupCombo>(window, "TrustBankDBLookupComboBox")->setCurrentKey(QStringLiteral("CBA"));
            click(window, "SaveBtn");
        }
        click(window, "CloseBtn");
        // -1 reports a window that CloseBtn left open; a closed one returns Rejected.
        return window->isVisible() ? -1 : int(QDialog::Rejected);
    });
    main.findChild<QAction*>(QStringLiteral("Banks1"))->trigger();
    main.findChild<QAction*>(QStringLiteral("Options1"))->trigger();

    QCOMPARE(opened, (QStringList{QStringLiteral("Banks"), QStringLiteral("OptionsSettings")}));
    // Any message raised while either window ran fails the test, with its texts as the reason.
    QVERIFY2(responder.requests.isEmpty(), qPrintable(responder.texts().join(QLatin1Char('|'))));
    QCOMPARE(folder.scalar(QStringLiteral("SELECT bank FROM banks WHERE code = 'CBA'")).toString(), QStringLiteral("Commonwealth Bank"));
    QCOMPARE(folder.scalar(QStringLiteral("SELECT trust_bank FROM options")).toString(), QStringLiteral("CBA"));
    windows.destroyAll();
}

QTEST_MAIN(tst_OptionsAndBanks)
#include "tst_optionsandbanks.moc"
