#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class Database;

// Backup archives (.bkp): one zip file holding chosen tables of the database with a
// description, the date it was made and its table list. The layout is described in README.md
// beside this file.
namespace BackupArchive {

struct Info {
    QString description;
    QDateTime created;
    QStringList tables;
};

using LogFunction = std::function<void(const QString& line)>;

// Writes the tables, as one consistent snapshot, into the archive (compression level 0 to 9;
// the program uses 6), through a temporary name renamed at the end, so a failed backup never
// leaves a valid-looking archive. One log line per table and one at each end; a failure is
// logged too. Raises DbError on any failure.
void backup(Database& db, const QStringList& tables, const QString& archivePath,
            const QString& description, int compressionLevel, const LogFunction& log);

// Reads an archive's description, date and table list. Raises DbError when it is no archive.
Info info(const QString& archivePath);

// Replaces the rows of the listed tables with the archive's, in one transaction; tables not
// listed are untouched, and no AUTOINCREMENT key handed out before is handed out again.
// Raises DbError, leaving the database as it was, when a table is missing from the archive
// or the database, or the archive is damaged.
void restore(Database& db, const QString& archivePath, const QStringList& tables);

} // namespace BackupArchive
