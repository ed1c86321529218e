/*
 * Creates the schema's database file in its temporary folder, then points the named connection at
 * that folder and opens it. scalar returns an invalid QVariant when the query yields no row.
 */
#include "TestDatabase.h"

#include "platform/db/Query.h"
#include "schema/Schema.h"

TestDatabase::TestDatabase(const QString& connectionName) : db(connectionName)
{
    Schema::createDatabase(m_dir.path());
    db.SetDirectory(m_dir.path());
    db.Open();
}

void TestDatabase::exec(const QString& sql)
{
    db.execute(sql);
}

QVariant TestDatabase::scalar(const QString& sql)
{
    Query q(db.connection(), sql);
    return q.execFirst() ? q.value(0) : QVariant();
}
