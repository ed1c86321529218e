#pragma once

#include "platform/dialogs/Dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Answers the program's boxes in tests: records every text, answers questions from a script,
// and counts anything it was not told to expect as a failure (see unexpected).
// Installs itself on construction and restores the previous responder when destroyed.
class ScriptedResponder : public Dialogs::DialogResponder {
public:
    ScriptedResponder();
    ~ScriptedResponder() override;

    // The answers to the next questions, in order. A question beyond them is unexpected.
    void answerQuestions(std::initializer_list<bool> answers);
    void choosePaths(std::initializer_list<QString> paths);
    void setPrintDialogAnswer(bool accept) { m_printAnswer = accept; }
    // Drives modal windows; without it a modal window is rejected at once.
    void setModalDriver(std::function<int(QDialog*)> driver) { m_modalDriver = std::move(driver); }

    QList<Dialogs::Request> requests;   // every box shown, in order
    QStringList texts() const;
    QStringList unexpected;             // questions or pickers with no scripted answer
    int printDialogs = 0;

    bool answer(const Dialogs::Request& request) override;
    QString choosePath(const QString& caption, const QString& startPath, bool folder, bool save) override;
    bool acceptPrintDialog() override;
    int runModal(QDialog* dialog) override;

private:
    QList<bool> m_answers;
    QStringList m_paths;
    bool m_printAnswer = true;
    std::function<int(QDialog*)> m_modalDriver;
    Dialogs::DialogResponder* m_previous;
};
