#pragma once

#include <QString>
#include <QStringList>

// Parts that are not empty, each after the first part preceded by ", ": the way addresses and
// tenants are listed. An empty first part leaves the text starting with ", ".
inline QString joinFilled(const QStringList& parts)
{
    QString text;
    for (qsizetype i = 0; i < parts.size(); ++i)
        if (!parts[i].isEmpty())
            text += (i == 0 ? QString() : QStringLiteral(", ")) + parts[i];
    return text;
}
