/*
 * Builds this computer's name from its host name and the first eight hex digits of a SHA-256
 * digest of the salted machine id.
 */
#include "shell/WorkstationId.h"

#include <QCryptographicHash>
#include <QSysInfo>

namespace WorkstationId {

QString derive(const QString& hostName, const QByteArray& machineId)
{
    const QString host = hostName.trimmed().isEmpty() ? QStringLiteral("workstation") : hostName.trimmed();
    // A blank host becomes "workstation"; without a machine id, the host name alone is used.
    if (machineId.isEmpty())
        return host;
    const QByteArray digest = QCryptographicHash::hash("Quorvalen workstation\n" + machineId, QCryptographicHash::Sha256);
    return host + QLatin1Char('-') + QString::fromLatin1(digest.toHex().left(8));
}

QString current()
{
    return derive(QSysInfo::machineHostName(), QSysInfo::machineUniqueId());
}

} // namespace WorkstationId
