#include "platform/archive/BackupArchive.h"

#include "platform/db/DbError.h"

namespace BackupArchive {

void backup(Database&, const QStringList&, const QString&, const QString&, int, const LogFunction&)
{
    throw DbError(QStringLiteral("Backup archives are not available yet."));
}

Info info(const QString&)
{
    throw DbError(QStringLiteral("Backup archives are not available yet."));
}

void restore(Database&, const QString&, const QStringList&, const LogFunction&)
{
    throw DbError(QStringLiteral("Backup archives are not available yet."));
}

} // namespace BackupArchive
