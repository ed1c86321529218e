/*
 * Keeps the schema as an ordered list of upgrade steps, with the database's version in SQLite's
 * user_version, which a new file holds as 0. createDatabase makes an empty file in the folder,
 * opens it and upgrades it from 0, so a new database runs every step. upgrade runs only the steps
 * above the stored version, in one transaction that also writes the new version.
 */
#include "schema/Schema.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "schema/NewDatabaseContent.h"
#include "schema/Tables.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <functional>
#include <vector>

namespace {

// Step n brings a database of version n - 1 to version n. Steps are only ever appended.
const std::vector<std::function<void(Database&)>>& steps()
{
    // Built on the first call and shared after that. The vector's size is the current version, so
    // each appended step raises it by one.
    static const std::vector<std::function<void(Database&)>> all = {
        [](Database& db) {
            Tables::create(db);
            NewDatabaseContent::insert(db, QDate::currentDate());
        },
        // The rent dashboard counts and orders a lease's periods by status and date from the index alone.
        [](Database& db) { db.execute(QStringLiteral("CREATE INDEX rent_lease_status_datefrom ON rent (leaseID, status, datefrom)")); },
    };
    return all;
}

int storedVersion(Database& db)
{
    Query q(db.connection(), QStringLiteral("PRAGMA user_version"));
    q.execFirst();
    return static_cast<int>(q.integer(0));
}

} // namespace

namespace Schema {

int currentVersion()
{
    return static_cast<int>(steps().size());
}

void createDatabase(const QString& folder)
{
    if (!QDir().mkpath(folder))
        throw DbError(QStringLiteral("The folder %1 could not be created.").arg(folder));
    Database db(QStringLiteral("Quorvalen-new"));
    db.SetDirectory(folder);
    if (QFile::exists(db.filePath()))
        throw DbError(QStringLiteral("%1 already holds a database.").arg(folder));
    QFile file(db.filePath());
    if (!file.open(QIODevice::WriteOnly))
        throw DbError(QStringLiteral("%1 could not be created.").arg(db.filePath()));
    file.close();
    try {
        db.Open();
        upgrade(db);
    } catch (const DbError&) {
        // A half-made file would pass for a database the next time.
        db.Close();
        // The error is rethrown unchanged once the file is gone, so the caller still sees the
        // reason.
        QFile::remove(db.filePath());
        throw;
    }
}

void upgrade(Database& db)
{
    const int version = storedVersion(db);
    if (version > currentVersion())
        throw DbError(QStringLiteral("The database %1 was made by a newer version of Quorvalen (database version %2; "
                                     "this program knows up to version %3).\nPlease install the newer program.")
                          .arg(db.filePath())
                          .arg(version)
                          .arg(currentVersion()));
    if (version == currentVersion())
        return;
    TransactionGuard transaction(db);
    // From version 1 with two steps, only step 2 runs, at index 1. From 0, both run: index 0, then
    // index 1.
    for (int step = version + 1; step <= currentVersion(); ++step)
        steps()[static_cast<size_t>(step - 1)](db);
    // The version is written inside the same transaction, so the steps and the number that records
    // them commit together.
    db.execute(QStringLiteral("PRAGMA user_version = %1").arg(currentVersion()));
    transaction.Commit();
}

} // namespace Schema
