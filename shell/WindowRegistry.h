#pragma once

#include <QDialog>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// The program's windows by instance name, in start-up order. The program's window list adds one
// entry per window; start-up creates them all once and the main window opens them by name, so the
// shell needs no header of the folders that build them. An entry without a factory stands for a
// window that is not built yet: it is skipped at creation and opening it does nothing.
class WindowRegistry {
public:
    using Factory = std::function<QDialog*(QWidget* parent)>;
    static constexpr int ProgressUnchanged = -1;

    struct Entry {
        QString splashText;   // what the splash shows while the window is made
        QString name;         // the global instance's name, e.g. "Owners"
        int progressAfter;    // the splash bar's absolute value afterwards, or ProgressUnchanged
        Factory factory;
        QPointer<QDialog> instance;
    };

    WindowRegistry() = default;
    ~WindowRegistry();
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    void add(const QString& splashText, const QString& name, int progressAfter, Factory factory = {});

    // A factory that makes the window and keeps it in its global instance pointer, which goes
    // back to nullptr when the window is destroyed.
    template <class W>
    static Factory create(W*& global)
    {
        return [&global](QWidget* parent) -> QDialog* {
            global = new W(parent);
            QObject::connect(global, &QObject::destroyed, [&global] { global = nullptr; });
            return global;
        };
    }

    // Creates every window in order. `starting` is told the splash text before each window,
    // `done` the progress value after it. A window whose creation fails is reported in an error
    // box and left out; creation goes on with the next.
    void createAll(QWidget* parent, const std::function<void(const QString& splashText)>& starting,
                   const std::function<void(int progress)>& done);

    // Shows the named window modally and returns its result; 0 when it does not exist.
    int showModal(const QString& name) const;

    bool contains(const QString& name) const;
    QDialog* window(const QString& name) const;   // nullptr when not built or not created
    const QList<Entry>& entries() const { return m_entries; }

    // Frees the windows, the last created first.
    void destroyAll();

private:
    const Entry* find(const QString& name) const;

    QList<Entry> m_entries;
};
