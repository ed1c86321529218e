#pragma once

#include "platform/archive/BackupArchive.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The one connection to the shared database file in the database folder. Transactions cover
// the whole database; every commit is written through to disk (synchronous=FULL).
class Database {
public:
    static constexpr const char* FileName = "quorvalen.db";
    static constexpr const char* ConnectionName = "Quorvalen";

    explicit Database(QString connectionName = QString::fromLatin1(ConnectionName));
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The folder that holds the database file; takes effect at the next Open.
    QString Directory() const { return m_directory; }
    void SetDirectory(const QString& folder) { m_directory = folder; }

    // Opens the database file of Directory(): raises DbError when the folder or the file is
    // missing, or the file is no database of ours.
    void Open();
    void Close();
    bool Connected() const;

    void StartTransaction();   // BEGIN IMMEDIATE: waits for other writers up to the busy timeout
    void Commit();
    void Rollback();
    bool InTransaction() const { return m_inTransaction; }

    // Names of the database's own tables (not the in-memory ones), in name order.
    QStringList TableNames() const;

    QSqlDatabase& connection() { return m_db; }
    QString filePath() const;

    // Runs one statement with no parameters (pragmas, savepoints, DDL).
    void execute(const QString& sql);

    // Backup archives (platform/archive/BackupArchive.h); a backup's log lines go to BackupLog
    // when it is set. Each raises DbError on failure.
    BackupArchive::LogFunction BackupLog;
    void Backup(const QStringList& tables, const QString& archivePath, const QString& description, int compression);
    BackupArchive::Info BackupInfo(const QString& archivePath) const;
    void Restore(const QString& archivePath, const QStringList& tables);

private:
    QString m_connectionName;
    QString m_directory;
    QSqlDatabase m_db;
    bool m_inTransaction = false;
};
