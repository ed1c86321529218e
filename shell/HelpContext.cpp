/*
 * Keeps help numbers in a dynamic widget property and finds one by walking up the parent chain,
 * from the widget itself outwards.
 */
#include "shell/HelpContext.h"

#include <QVariant>
#include <QWidget>

namespace HelpContext {

namespace {
constexpr const char* Property = "helpContext";
}

void set(QWidget* widget, int context)
{
    widget->setProperty(Property, context);
}

int of(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant context = w->property(Property);
        if (context.isValid())
            return context.toInt();
    }
    return 0;
}

} // namespace HelpContext
