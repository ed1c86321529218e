#pragma once

class QWidget;

// Context help numbers. A window (or a page of it) carries its number; F1 opens the page of the
// nearest number from the focused control outwards.
namespace HelpContext {

void set(QWidget* widget, int context);
// The number of the widget or its nearest ancestor that has one; 0 when none has.
int of(const QWidget* widget);

} // namespace HelpContext
