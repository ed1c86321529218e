#pragma once

#include <QString>
#include <QStringList>

class QDialog;
class QPrinter;
class QWidget;

// The one way the program asks or tells the user anything. Windows call these functions;
// tests install a DialogResponder that records every text and gives the scripted answer.
namespace Dialogs {

enum class Kind { Message, Information, Warning, Error, Question };

struct Request {
    Kind kind;
    QString text;
    QString title;
};

class DialogResponder {
public:
    virtual ~DialogResponder() = default;
    // Boxes: the answer to a question (true is Yes); ignored for the other kinds.
    virtual bool answer(const Request& request) = 0;
    // Pickers: the chosen path, or empty for Cancel.
    virtual QString choosePath(const QString& caption, const QString& startPath, bool folder, bool save) = 0;
    // Print dialog: true to print with the printer as it stands.
    virtual bool acceptPrintDialog() = 0;
    // A window shown modally; the responder drives it and returns its result code.
    virtual int runModal(QDialog* dialog) = 0;
};

// Installs a responder (nullptr restores the real boxes); returns the previous one.
DialogResponder* setResponder(DialogResponder* responder);

void message(const QString& text);                         // plain box, OK
void information(const QString& text, const QString& title = QString());
void warning(const QString& text, const QString& title = QString());
void error(const QString& text, const QString& title = QString());
bool question(const QString& text, const QString& title = QString());  // Yes/No, true on Yes

QString openFileName(const QString& caption, const QString& startPath, const QString& filter);
QString saveFileName(const QString& caption, const QString& startPath, const QString& filter);
QString folder(const QString& caption, const QString& startPath);
bool printDialog(QPrinter* printer, QWidget* parent = nullptr);

// Shows a window modally and returns its result code.
int execModal(QDialog* dialog);

} // namespace Dialogs
