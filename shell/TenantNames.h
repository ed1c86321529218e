#pragma once

#include <QString>

// A lease's tenants as one text: the first, then ", " and each further name that is not blank.
inline QString joinTenantNames(const QString& first, const QString& second, const QString& third)
{
    QString names = first;
    for (const QString& name : {second, third}) {
        if (!name.trimmed().isEmpty())
            names += QStringLiteral(", ") + name;
    }
    return names;
}
