/*
 * Supplies the product name, the version fixed when the program is built, and the operating
 * system's readable name.
 */
#include "shell/ExeInfo.h"

#include <QSysInfo>

namespace ExeInfo {

QString productName()
{
    return QStringLiteral("Quorvalen");
}

QString productVersion()
{
    return QStringLiteral(QUORVALEN_VERSION);
}

QString operatingSystem()
{
    return QSysInfo::prettyProductName();
}

} // namespace ExeInfo
