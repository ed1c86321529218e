#pragma once

#include <QString>
#include <stdexcept>

// A month-end or bank-file step that refuses to run on the data it was given. The window shows
// the message under the step's own heading, as it does an engine failure.
class StepRefusal : public std::runtime_error {
public:
    explicit StepRefusal(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
