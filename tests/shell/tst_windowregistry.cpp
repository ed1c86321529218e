/*
 * Checks WindowRegistry, which lists windows by title, name, progress value and an optional
 * factory, builds them in order, and hands them out by name. createAll reports each title and
 * progress value through callbacks and passes the parent to each factory. When a factory throws,
 * it shows the exception text as a message and goes on. WindowRegistry::create ties a global
 * pointer to the window it makes, and destroyAll removes windows newest first. showModal runs only
 * windows that were built.
 */
#include "shell/WindowRegistry.h"
#include "tests/support/ScriptedResponder.h"

#include <QTest>

#include <stdexcept>

namespace {

class FakeWindow : public QDialog {
public:
    using QDialog::QDialog;
};

// Filled by WindowRegistry::create and expected to be null again after destroyAll.
FakeWindow* Fake = nullptr;

} // namespace

class tst_WindowRegistry : public QObject {
    Q_OBJECT
private slots:
    void createsInOrderAndGoesOnAfterAFailure();
    void globalInstanceFollowsTheWindow();
    void showModalOpensOnlyExistingWindows();
};

void tst_WindowRegistry::createsInOrderAndGoesOnAfterAFailure()
{
    QWidget parent;
    WindowRegistry windows;
    windows.add(QStringLiteral("Owners"), QStringLiteral("Owners"), 6, [](QWidget* p) { return new QDialog(p); });
    windows.add(QStringLiteral("Property"), QStringLiteral("Property"), 9);   // not built yet
    windows.add(QStringLiteral("Leases"), QStringLiteral("Lease"), 12,
                [](QWidget*) -> QDialog* { throw std::runtime_error("resources/fade.jpg is missing"); });
    windows.add(QStringLiteral("Tasks"), QStringLiteral("Task"), 15, [](QWidget* p) { return new QDialog(p); });
    // ProgressUnchanged keeps the progress callback from being called for this entry, so five
    // steps give four progress values.
    windows.add(QStringLiteral("Tenants ABA"), QStringLiteral("TenantABA"), WindowRegistry::ProgressUnchanged,
                [](QWidget* p) { return new QDialog(p); });

    ScriptedResponder responder;
    QStringList steps;
    QList<int> progress;
    windows.createAll(
        &parent, [&](const QString& text) { steps << text; }, [&](int value) { progress << value; });

    // Every entry is announced, including the one without a factory and the one whose factory
    // throws.
    QCOMPARE(steps, (QStringList{"Owners", "Property", "Leases", "Tasks", "Tenants ABA"}));
    QCOMPARE(progress, (QList<int>{6, 9, 12, 15}));
    // The thrown text is shown once, unchanged, and building carries on with the next entry.
    QCOMPARE(responder.texts(), QStringList{"resources/fade.jpg is missing"});
    QVERIFY(windows.window(QStringLiteral("Owners")));
    QCOMPARE(windows.window(QStringLiteral("Owners"))->parentWidget(), &parent);
    // Lookups use the second argument, the name. contains is true for a listed entry even when no
    // window was built for it.
    QVERIFY(!windows.window(QStringLiteral("Property")));
    QVERIFY(!windows.window(QStringLiteral("Lease")));
    QVERIFY(windows.window(QStringLiteral("Task")));
    QVERIFY(windows.window(QStringLiteral("TenantABA")));
    QVERIFY(windows.contains(QStringLiteral("Property")));
    QVERIFY(!windows.contains(QStringLiteral("Nothing")));
}

void tst_WindowRegistry::globalInstanceFollowsTheWindow()
{
    QStringList destroyed;
    {
        WindowRegistry windows;
        // This factory ignores the parent and makes a parentless dialog, so only destroyAll
        // removes it.
        windows.add(QStringLiteral("First"), QStringLiteral("First"), 1, [&](QWidget*) {
            auto* d = new QDialog;
            connect(d, &QObject::destroyed, [&] { destroyed << QStringLiteral("First"); });
            return d;
        });
        windows.add(QStringLiteral("Fake"), QStringLiteral("Fake"), 2, WindowRegistry::create(Fake));
        windows.createAll(nullptr, [](const QString&) {}, [](int) {});
        QVERIFY(Fake);
        QCOMPARE(windows.window(QStringLiteral("Fake")), Fake);
        connect(Fake, &QObject::destroyed, [&] { destroyed << QStringLiteral("Fake"); });
        windows.destroyAll();
        // destroyAll deletes both windows and resets the global pointer to null.
        QVERIFY(!Fake);
        QVERIFY(!windows.window(QStringLiteral("First")));
    }
    // The last created goes first.
    QCOMPARE(destroyed, (QStringList{"Fake", "First"}));
}

void tst_WindowRegistry::showModalOpensOnlyExistingWindows()
{
    WindowRegistry windows;
    windows.add(QStringLiteral("About"), QStringLiteral("About"), 21, [](QWidget* p) { return new QDialog(p); });
    windows.add(QStringLiteral("Banks"), QStringLiteral("Banks"), 75);
    windows.createAll(nullptr, [](const QString&) {}, [](int) {});

    ScriptedResponder responder;
    QList<QDialog*> shown;
    // The driver replaces the real modal loop and records which dialogs were run.
    responder.setModalDriver([&](QDialog* d) {
        shown << d;
        return int(QDialog::Accepted);
    });
    QCOMPARE(windows.showModal(QStringLiteral("About")), int(QDialog::Accepted));
    // An entry with no window and an unknown name both return 0 without reaching the driver.
    QCOMPARE(windows.showModal(QStringLiteral("Banks")), 0);
    QCOMPARE(windows.showModal(QStringLiteral("Unknown")), 0);
    QCOMPARE(shown, QList<QDialog*>{windows.window(QStringLiteral("About"))});
}

QTEST_MAIN(tst_WindowRegistry)
#include "tst_windowregistry.moc"
