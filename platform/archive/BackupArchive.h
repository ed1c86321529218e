#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class Database;

// Backup archives (.bkp): one zip file holding chosen tables of the database with a
// description, the date it was made and its table list.
namespace BackupArchive {

struct Info {
    QString description;
    QDateTime created;
    QStringList tables;
};

using LogFunction = std::function<void(const QString& line)>;

// Writes the tables into the archive (deflate level `compressionLevel`), through a temporary
// name renamed at the end, so a failed backup never leaves a valid-looking archive.
// Raises DbError on any failure.
void backup(Database& db, const QStringList& tables, const QString& archivePath,
            const QString& description, int compressionLevel, const LogFunction& log);

// Reads an archive's description, date and table list. Raises DbError when it is no archive.
Info info(const QString& archivePath);

// Replaces the rows of the listed tables with the archive's, in one transaction; tables not
// listed are untouched. Raises DbError, leaving the database as it was.
void restore(Database& db, const QString& archivePath, const QStringList& tables, const LogFunction& log);

} // namespace BackupArchive
