/*
 * Copies one shipped file from the source tree named in QUORVALEN_SOURCE_DIR into a program
 * folder, making the target's folders first.
 */
#include "ProgramFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool copyProgramFile(const QString& programFolder, const QString& relativePath)
{
    const QString target = QDir(programFolder).filePath(relativePath);
    return QDir().mkpath(QFileInfo(target).path())
           && QFile::copy(qEnvironmentVariable("QUORVALEN_SOURCE_DIR") + QLatin1Char('/') + relativePath, target);
}
