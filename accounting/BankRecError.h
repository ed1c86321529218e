#pragma once

#include <QString>
#include <stdexcept>

// A sheet file that cannot be read or written, with the reason for the user.
class BankRecError : public std::runtime_error {
public:
    explicit BankRecError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
