/*
 * Builds the program's own QuorvalenApplication once for the whole run, since QTEST_APPLESS_MAIN
 * makes no application. It then checks what the application adds. It carries its name and window
 * icon. An exception thrown from a signal handler is reported as an error dialog and the event
 * loop carries on. F1 opens the help page of the nearest widget that has a help context.
 */
#include "platform/db/DbError.h"
#include "platform/help/HelpWindow.h"
#include "shell/HelpContext.h"
#include "shell/QuorvalenApplication.h"
#include "tests/support/ScriptedResponder.h"
#include "tests/support/TestProgramFolder.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

// The application object of the program itself, made here in place of the test's own.
class tst_QuorvalenApplication : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void failureInAHandlerIsShownAndTheProgramGoesOn();
    void f1OpensTheNearestHelpPage();
    void cleanupTestCase();

private:
    QuorvalenApplication* app = nullptr;
};

void tst_QuorvalenApplication::initTestCase()
{
    // Static because QApplication keeps references to argc and argv for its whole life, which
    // outlasts this function.
    static int argc = 1;
    static char name[] = "tst_quorvalenapplication";
    static char* argv[] = {name, nullptr};
    app = new QuorvalenApplication(argc, argv);
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Quorvalen"));
    QVERIFY(!QApplication::windowIcon().isNull());
}

void tst_QuorvalenApplication::failureInAHandlerIsShownAndTheProgramGoesOn()
{
    // Records each dialog the application raises instead of showing it.
    ScriptedResponder responder;
    QPushButton button;
    int clicks = 0;
    // Throws on the first click only, so the second click proves the handler still runs after a
    // failure.
    connect(&button, &QPushButton::clicked, [&] {
        if (++clicks == 1)
            throw DbError(QStringLiteral("database is locked"));
    });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(responder.texts(), QStringList{"database is locked"});
    QCOMPARE(responder.requests[0].kind, Dialogs::Kind::Error);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicks, 2);
    // Still one dialog: the second click raised nothing.
    QCOMPARE(responder.requests.size(), 1);
}

void tst_QuorvalenApplication::f1OpensTheNearestHelpPage()
{
    TestProgramFolder folder(TestProgramFolder::Data::None);
    QDir().mkpath(folder.path() + QStringLiteral("help"));
    for (const char* page : {"quorvalen_users_guide.html", "context_300.html", "context_40.html"}) {
        QFile file(folder.path() + QStringLiteral("help/") + QString::fromLatin1(page));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><body>page</body></html>");
    }
    folder.dm().HelpFile = folder.path() + QStringLiteral("help/quorvalen_users_guide.html");

    QWidget window;
    // The window has context 40 and the inner page has 300. F1 in the edit inside the page opens
    // page 300; in the edit outside it falls back to the window's 40.
    HelpContext::set(&window, 40);
    auto* page = new QWidget(&window);
    HelpContext::set(page, 300);
    auto* edit = new QLineEdit(page);
    auto* outside = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(page);
    layout->addWidget(outside);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F1);
    QVERIFY(folder.dm().helpWindow());
    QVERIFY(folder.dm().helpWindow()->currentPage().endsWith(QStringLiteral("help/context_300.html")));
    QTest::keyClick(outside, Qt::Key_F1);
    QVERIFY(folder.dm().helpWindow()->currentPage().endsWith(QStringLiteral("help/context_40.html")));
    folder.dm().DataModuleDestroy();
}

void tst_QuorvalenApplication::cleanupTestCase()
{
    // Deleted last, after every test that needs it.
    delete app;
}

QTEST_APPLESS_MAIN(tst_QuorvalenApplication)
#include "tst_quorvalenapplication.moc"
