/*
 * Checks SingleInstance, which keeps a second copy of the program from running by holding a named
 * lock in a given folder. Two guards on one temporary folder play two processes. The first
 * acquires the lock; the second is refused, shows a warning through ScriptedResponder, and calls
 * the first forward so it restores its minimized window. Destroying a guard must free the name,
 * and a lock file left behind by a process that no longer runs must be taken over.
 */
#include "shell/SingleInstance.h"
#include "tests/support/ScriptedResponder.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// Two copies of the program in one desktop session, played by two guards on the same folder.
class tst_SingleInstance : public QObject {
    Q_OBJECT
private slots:
    void secondCopyIsRefusedAndCallsTheFirstForward();
    void firstCopyEndingFreesTheName();
    void lockOfACrashedCopyIsTakenOver();
};

void tst_SingleInstance::secondCopyIsRefusedAndCallsTheFirstForward()
{
    QTemporaryDir folder;
    SingleInstance first(QStringLiteral("Quorvalen"), folder.path());
    QVERIFY(first.acquire());
    QWidget mainWindow;
    mainWindow.showMinimized();
    QVERIFY(mainWindow.isMinimized());
    first.setWindow(&mainWindow);
    // Records the first guard's activation signal, which the refused copy triggers.
    QSignalSpy called(&first, &SingleInstance::activationRequested);

    SingleInstance second(QStringLiteral("Quorvalen"), folder.path());
    QVERIFY(!second.acquire());
    ScriptedResponder responder;
    second.refuseSecondCopy();
    QCOMPARE(responder.requests.size(), 1);
    QCOMPARE(responder.requests[0].kind, Dialogs::Kind::Warning);
    QCOMPARE(responder.requests[0].text, QStringLiteral("You are already running Quorvalen"));
    QCOMPARE(responder.requests[0].title, QStringLiteral("WARNING - Quorvalen Must be Shutdown"));

    // The call forward arrives asynchronously, so the test waits up to two seconds for the signal
    // and then retries until the window is no longer minimized.
    QVERIFY(called.wait(2000));
    QTRY_VERIFY(!mainWindow.isMinimized());
}

void tst_SingleInstance::firstCopyEndingFreesTheName()
{
    QTemporaryDir folder;
    {
        SingleInstance first(QStringLiteral("Quorvalen"), folder.path());
        QVERIFY(first.acquire());
    }
    // The first guard was destroyed at the closing brace above, so the name must be free again.
    SingleInstance next(QStringLiteral("Quorvalen"), folder.path());
    QVERIFY(next.acquire());
}

void tst_SingleInstance::lockOfACrashedCopyIsTakenOver()
{
    QTemporaryDir folder;
    // What a copy that was killed leaves behind: its lock naming a process that no longer runs.
    QFile lock(folder.filePath(QStringLiteral("Quorvalen.lock")));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    // The lock file lists a process id, a program name and this machine's host name, one per line.
    lock.write("2147483646\nquorvalen\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();
    SingleInstance next(QStringLiteral("Quorvalen"), folder.path());
    QVERIFY(next.acquire());
}

QTEST_MAIN(tst_SingleInstance)
#include "tst_singleinstance.moc"
