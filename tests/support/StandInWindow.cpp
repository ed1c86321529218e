/*
 * Each window the factory makes is a new empty QDialog owned by the given parent, with the
 * requested name as its object name.
 */
#include "StandInWindow.h"

namespace StandInWindow {

WindowRegistry::Factory factory(const QString& name)
{
    return [name](QWidget* parent) {
        auto* window = new QDialog(parent);
        window->setObjectName(name);
        return window;
    };
}

} // namespace StandInWindow
