#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>

// A window's controls found by object name and used as a user does. A missing control stops the
// test at once: every later step would only fail on it.
template <class W>
W* control(const QWidget* window, const char* name)
{
    W* widget = window->findChild<W*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("%s has no control %s", qPrintable(window->objectName()), name);
    return widget;
}

inline void click(const QWidget* window, const char* button)
{
    QTest::mouseClick(control<QAbstractButton>(window, button), Qt::LeftButton);
}

// Replaces the edit's text by typing.
inline void type(const QWidget* window, const char* edit, const QString& text)
{
    auto* field = control<QLineEdit>(window, edit);
    field->selectAll();
    field->del();
    QTest::keyClicks(field, text);
}
