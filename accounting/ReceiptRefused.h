#pragma once

#include <QStringList>

#include <stdexcept>

// Raised inside a receipting transaction when a check that only holds under the transaction's
// lock fails (another workstation got there first). Its lines join the operation's heading.
class ReceiptRefused : public std::runtime_error {
public:
    explicit ReceiptRefused(QStringList lines)
        : std::runtime_error(lines.join(QLatin1Char('\n')).toStdString()), m_lines(std::move(lines)) {}
    const QStringList& lines() const { return m_lines; }

private:
    QStringList m_lines;
};
