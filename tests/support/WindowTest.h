#pragma once

#include "support/ConnectedDataModule.h"
#include "support/ScriptedResponder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>

#include <memory>

// What the tests of a window arrange alike: a fresh data module that the test fills first,
// scripted message boxes, the window shown on them, and its controls found by name and driven
// by mouse and keyboard. A test class derives from it beside QObject.
template <class Window>
class WindowTest {
protected:
    // Once the data module holds the test's rows.
    void openWindow()
    {
        m_boxes = std::make_unique<ScriptedResponder>();
        m_window = std::make_unique<Window>();
    }
    void showWindow()
    {
        openWindow();
        m_window->show();
    }

    // Closes the window; a message box that no test scripted fails the test.
    void closeWindow()
    {
        m_window.reset();
        QVERIFY2(m_boxes->unexpected.isEmpty(), qPrintable(m_boxes->unexpected.join(QLatin1Char('|'))));
        m_boxes.reset();
        m_data.reset();
    }

    template <class W>
    W* control(const char* name)
    {
        return m_window->template findChild<W*>(QString::fromLatin1(name));
    }

    // Replaces the edit's text by typing.
    void type(const char* field, const QString& text)
    {
        auto* edit = control<QLineEdit>(field);
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
    }

    void click(const char* button) { QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton); }

    // A click on the box itself: a stretched check box ignores clicks beside its caption.
    void tick(const char* box)
    {
        auto* b = control<QCheckBox>(box);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }

    // A register window stays open while a record is being edited, says why, and closes once the
    // edit is cancelled. The caller goes on only when the test has not failed.
    void closeRefusedUntilCancelled(const char* startEditing)
    {
        click(startEditing);
        click("CloseBtn");
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_boxes->texts(),
                 QStringList{QStringLiteral("The current record is still in EDIT mode\nPlease Save or Cancel before closing!")});
        click("CancelBtn");
        click("CloseBtn");
        QVERIFY(!m_window->isVisible());
    }

    std::unique_ptr<ConnectedDataModule> m_data;
    std::unique_ptr<ScriptedResponder> m_boxes;
    std::unique_ptr<Window> m_window;
};
