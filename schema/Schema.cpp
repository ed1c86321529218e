#include "schema/Schema.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace Schema {

int currentVersion()
{
    return 1;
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
    db.Open();
    upgrade(db);
}

void upgrade(Database& db)
{
    TransactionGuard transaction(db);
    db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS options (optionsID INTEGER PRIMARY KEY, firsttime INTEGER NOT NULL DEFAULT 1, isendof INTEGER NOT NULL DEFAULT 0, nextreceipt INTEGER NOT NULL DEFAULT 1, gst INTEGER NOT NULL DEFAULT 100000, start_of_month TEXT, end_of_month TEXT) STRICT"));
    Query count(db.connection(), QStringLiteral("SELECT COUNT(*) FROM options"));
    count.execFirst();
    if (count.integer(0) == 0) {
        const QDate today = QDate::currentDate();
        Query insert(db.connection(), QStringLiteral("INSERT INTO options (start_of_month, end_of_month) VALUES (?, ?)"));
        insert.bind(QDate(today.year(), today.month(), 1)).bind(QDate(today.year(), today.month(), today.daysInMonth())).exec();
    }
    db.execute(QStringLiteral("PRAGMA user_version = %1").arg(currentVersion()));
    transaction.Commit();
}

} // namespace Schema
