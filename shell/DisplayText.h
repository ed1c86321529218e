#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// How dates and moments read where the program writes them as text (grids, balloons, reviews,
// alert messages): day first, as the agency's desktop shows them.
namespace DisplayText {

inline QString date(const QDate& value)
{
    return value.isValid() ? value.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

inline QString dateTime(const QDateTime& value)
{
    return value.isValid() ? value.toString(QStringLiteral("dd/MM/yyyy h:mm:ss AP")) : QString();
}

} // namespace DisplayText
