/*
 * Stands in for the program's dialog responder during a test. It installs itself on construction
 * and puts the previous responder back on destruction, so responders nest. Questions and path
 * pickers are answered from queues filled beforehand, each answer used once and in order.
 */
#include "ScriptedResponder.h"

#include <QDialog>

ScriptedResponder::ScriptedResponder() : m_previous(Dialogs::setResponder(this)) {}

ScriptedResponder::~ScriptedResponder()
{
    Dialogs::setResponder(m_previous);
}

void ScriptedResponder::answerQuestions(std::initializer_list<bool> answers)
{
    m_answers.append(QList<bool>(answers));
}

void ScriptedResponder::choosePaths(std::initializer_list<QString> paths)
{
    m_paths.append(QStringList(paths));
}

QStringList ScriptedResponder::texts() const
{
    QStringList out;
    for (const auto& r : requests)
        out << r.text;
    return out;
}

bool ScriptedResponder::answer(const Dialogs::Request& request)
{
    requests << request;
    // Boxes that are not questions are only recorded, and count as acknowledged.
    if (request.kind != Dialogs::Kind::Question)
        return true;
    if (m_answers.isEmpty()) {
        unexpected << request.text;
        // An unscripted question is noted in unexpected and answered no.
        return false;
    }
    return m_answers.takeFirst();
}

QString ScriptedResponder::choosePath(const QString& caption, const QString&, bool, bool)
{
    if (m_paths.isEmpty()) {
        unexpected << caption;
        return QString();
    }
    return m_paths.takeFirst();
}

bool ScriptedResponder::acceptPrintDialog()
{
    ++printDialogs;
    return m_printAnswer;
}

int ScriptedResponder::runModal(QDialog* dialog)
{
    if (m_modalDriver)
        return m_modalDriver(dialog);
    return QDialog::Rejected;
}
