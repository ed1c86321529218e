#pragma once

#include <QString>
#include <stdexcept>

// A message that could not be sent: the reason, as the user reads it.
class MailError : public std::runtime_error {
public:
    explicit MailError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
