#pragma once

#include <QString>
#include <stdexcept>

// A template that cannot be read or run: a missing or malformed file, an unknown field or
// variable, an expression the engine does not understand.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
