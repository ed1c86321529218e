/*
 * Runs the registry's entries. createAll builds each missing window in list order and reports
 * splash progress around each one; destroyAll deletes the windows in reverse order. Lookups by
 * name are linear searches.
 */
#include "shell/WindowRegistry.h"

#include "platform/dialogs/Dialogs.h"

#include <exception>

WindowRegistry::~WindowRegistry()
{
    destroyAll();
}

void WindowRegistry::add(const QString& splashText, const QString& name, int progressAfter, Factory factory)
{
    m_entries.append(Entry{splashText, name, progressAfter, std::move(factory), {}});
}

void WindowRegistry::createAll(QWidget* parent, const std::function<void(const QString&)>& starting,
                               const std::function<void(int)>& done)
{
    for (Entry& entry : m_entries) {
        starting(entry.splashText);
        // An existing instance is kept, so a second createAll only builds what is missing.
        // Progress is still reported after a factory throws.
        if (entry.factory && !entry.instance) {
            try {
                entry.instance = entry.factory(parent);
            } catch (const std::exception& e) {
                Dialogs::error(QString::fromUtf8(e.what()));
            }
        }
        if (entry.progressAfter != ProgressUnchanged)
            done(entry.progressAfter);
    }
}

const WindowRegistry::Entry* WindowRegistry::find(const QString& name) const
{
    for (const Entry& entry : m_entries) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

bool WindowRegistry::contains(const QString& name) const
{
    return find(name) != nullptr;
}

QDialog* WindowRegistry::window(const QString& name) const
{
    const Entry* entry = find(name);
    return entry ? entry->instance.data() : nullptr;
}

int WindowRegistry::showModal(const QString& name) const
{
    QDialog* dialog = window(name);
    return dialog ? Dialogs::execModal(dialog) : 0;
}

void WindowRegistry::destroyAll()
{
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
        delete it->instance.data();
}
