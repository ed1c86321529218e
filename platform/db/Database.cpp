#include "platform/db/Database.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// SQLite waits this many milliseconds on a locked file before a statement fails as busy;
// Query::describeError turns that failure into a plain sentence.
constexpr int BusyTimeoutMs = 10000;

// Unqualified sqlite_schema lists only the main file, not the attached memory schema, and the LIKE
// filter hides SQLite's internal sqlite_ tables.
constexpr const char* TableNamesSql = R"(
SELECT name
FROM sqlite_schema
WHERE type = 'table'
  AND name NOT LIKE 'sqlite_%'
ORDER BY name
)";

} // namespace

Database::Database(QString connectionName) : m_connectionName(std::move(connectionName))
{
    // A connection already registered under this name is reused without being opened, instead of
    // registering a duplicate.
    m_db = QSqlDatabase::contains(m_connectionName) ? QSqlDatabase::database(m_connectionName, false)
                                                    : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
}

Database::~Database()
{
    Close();
    // This copy of the handle is released before removeDatabase, which Qt requires for a
    // connection to be removed while no handle still uses it.
    m_db = QSqlDatabase();
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
}

QString Database::filePath() const
{
    return QDir(m_directory).filePath(QString::fromLatin1(FileName));
}

void Database::Open()
{
    // Closing first lets Open be called again after SetDirectory, and it rolls back any
    // transaction still open.
    Close();
    if (m_directory.isEmpty() || !QFileInfo(m_directory).isDir())
        throw DbError(QStringLiteral("The database folder %1 does not exist.").arg(QDir::toNativeSeparators(m_directory)));
    if (!QFileInfo::exists(filePath()))
        throw DbError(QStringLiteral("The database folder %1 holds no database.").arg(QDir::toNativeSeparators(m_directory)));

    m_db.setDatabaseName(filePath());
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    if (!m_db.open())
        throw DbError(QStringLiteral("The database %1 could not be opened:\n%2").arg(filePath(), m_db.lastError().text()));

    try {
        // DELETE journal is safe on a shared folder where WAL is not.
        execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
        execute(QStringLiteral("PRAGMA synchronous = FULL"));
        execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        execute(QStringLiteral("ATTACH DATABASE ':memory:' AS memory"));
        // Any read proves the file is a database, not some other file that happens to be there.
        TableNames();
    } catch (const DbError& e) {
        m_db.close();
        throw DbError(QStringLiteral("The database %1 could not be opened:\n%2").arg(filePath(), e.message()));
    }
}

void Database::Close()
{
    if (m_db.isOpen()) {
        if (m_inTransaction)
            Rollback();
        m_db.close();
    }
    m_inTransaction = false;
}

bool Database::Connected() const
{
    return m_db.isOpen();
}

void Database::execute(const QString& sql)
{
    QSqlQuery q(m_db);
    if (!q.exec(sql))
        throw DbError(Query::describeError(q.lastError(), sql));
}

void Database::StartTransaction()
{
    if (m_inTransaction)
        throw DbError(QStringLiteral("A transaction is already active on the database."));
    // IMMEDIATE takes the write lock at BEGIN, so waiting or a busy error happens here rather than
    // at the first write.
    execute(QStringLiteral("BEGIN IMMEDIATE"));
    m_inTransaction = true;
}

void Database::Commit()
{
    if (!m_inTransaction)
        throw DbError(QStringLiteral("There is no transaction to commit."));
    execute(QStringLiteral("COMMIT"));
    m_inTransaction = false;
}

void Database::Rollback()
{
    if (!m_inTransaction)
        return;
    // The flag is cleared before ROLLBACK and its result is ignored, so afterwards the state is
    // always "no transaction".
    m_inTransaction = false;
    QSqlQuery q(m_db);
    q.exec(QStringLiteral("ROLLBACK"));   // after a failed COMMIT SQLite may have rolled back already
}

QStringList Database::TableNames() const
{
    // Query takes a non-const connection, which is why the cast is needed; the statement only
    // reads.
    Query q(const_cast<QSqlDatabase&>(m_db), QString::fromLatin1(TableNamesSql));
    q.exec();
    QStringList names;
    while (q.next())
        names << q.text(0);
    return names;
}

void Database::Backup(const QStringList& tables, const QString& archivePath, const QString& description, int compression)
{
    BackupArchive::backup(*this, tables, archivePath, description, compression, BackupLog);
}

BackupArchive::Info Database::BackupInfo(const QString& archivePath) const
{
    return BackupArchive::info(archivePath);
}

void Database::Restore(const QString& archivePath, const QStringList& tables)
{
    BackupArchive::restore(*this, archivePath, tables);
}
