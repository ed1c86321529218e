#pragma once

#include <QString>

// The codes a task row carries: its type in task.tasktype and its progress in task.status.
namespace TaskCodes {

inline const QString General = QStringLiteral("G");
inline const QString Property = QStringLiteral("P");
inline const QString Tenant = QStringLiteral("T");

inline const QString NotStarted = QStringLiteral("Not started");
inline const QString InProgress = QStringLiteral("In progress");
inline const QString Completed = QStringLiteral("Completed");
inline const QString Cancelled = QStringLiteral("Cancelled");

// "General", "Property" or "Tenants"; empty for an unknown code.
inline QString typeCaption(const QString& code)
{
    if (code == General)
        return QStringLiteral("General");
    if (code == Property)
        return QStringLiteral("Property");
    if (code == Tenant)
        return QStringLiteral("Tenants");
    return QString();
}

} // namespace TaskCodes
