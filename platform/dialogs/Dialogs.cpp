/*
 * Routes every message box, file picker, print dialog and modal window through one place. When a
 * responder is installed, each call goes to it and nothing is shown. Otherwise the standard Qt
 * dialog appears over the active window. The responder is a single file-level pointer, so one
 * installed responder handles every call until it is replaced.
 */
#include "platform/dialogs/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace Dialogs {
namespace {

// The responder is not owned here; whoever installs it keeps it alive and restores the previous
// one with setResponder.
DialogResponder* currentResponder = nullptr;

QWidget* activeWindow()
{
    return QApplication::activeWindow();
}

QString titleOr(const QString& title)
{
    // An empty title falls back to the application's display name.
    return title.isEmpty() ? QApplication::applicationDisplayName() : title;
}

bool show(Kind kind, const QString& text, const QString& title)
{
    // The responder receives the kind, so message() and information() stay distinguishable even
    // though both show the same box.
    if (currentResponder)
        return currentResponder->answer(Request{kind, text, title});
    switch (kind) {
    case Kind::Message:
    case Kind::Information:
        QMessageBox::information(activeWindow(), titleOr(title), text);
        return true;
    case Kind::Warning:
        QMessageBox::warning(activeWindow(), titleOr(title), text);
        return true;
    case Kind::Error:
        QMessageBox::critical(activeWindow(), titleOr(title), text);
        return true;
    case Kind::Question:
        // No is the default button, and only an explicit Yes returns true.
        return QMessageBox::question(activeWindow(), titleOr(title), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes;
    }
    // This is reached only for a value outside the listed kinds.
    return false;
}

} // namespace

DialogResponder* setResponder(DialogResponder* responder)
{
    DialogResponder* previous = currentResponder;
    currentResponder = responder;
    return previous;
}

void message(const QString& text) { show(Kind::Message, text, QString()); }
void information(const QString& text, const QString& title) { show(Kind::Information, text, title); }
void warning(const QString& text, const QString& title) { show(Kind::Warning, text, title); }
void error(const QString& text, const QString& title) { show(Kind::Error, text, title); }
bool question(const QString& text, const QString& title) { return show(Kind::Question, text, title); }

QString openFileName(const QString& caption, const QString& startPath, const QString& filter)
{
    // The two flags passed to the responder are folder and save; the filter is not passed on.
    if (currentResponder)
        return currentResponder->choosePath(caption, startPath, false, false);
    return QFileDialog::getOpenFileName(activeWindow(), caption, startPath, filter);
}

QString saveFileName(const QString& caption, const QString& startPath, const QString& filter)
{
    if (currentResponder)
        return currentResponder->choosePath(caption, startPath, false, true);
    return QFileDialog::getSaveFileName(activeWindow(), caption, startPath, filter);
}

QString folder(const QString& caption, const QString& startPath)
{
    if (currentResponder)
        return currentResponder->choosePath(caption, startPath, true, false);
    return QFileDialog::getExistingDirectory(activeWindow(), caption, startPath);
}

bool printDialog(QPrinter* printer, QWidget* parent)
{
    if (currentResponder)
        return currentResponder->acceptPrintDialog();
    // Without a parent, the print dialog sits over the active window.
    QPrintDialog dialog(printer, parent ? parent : activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

int execModal(QDialog* dialog)
{
    if (currentResponder)
        return currentResponder->runModal(dialog);
    return dialog->exec();
}

} // namespace Dialogs
