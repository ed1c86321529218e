/*
 * Builds a schema database file in the temporary folder, points the module's program folder and
 * database path there, connects, and installs it as DM until destruction.
 */
#include "ConnectedDataModule.h"
#include "TableRows.h"

#include "platform/db/Query.h"
#include "platform/secrets/MemorySecretStore.h"
#include "schema/Schema.h"


ConnectedDataModule::ConnectedDataModule()
{
    const QString data = m_dir.filePath(QStringLiteral("data"));
    Schema::createDatabase(data);
    dm.setSecretStore(std::make_unique<MemorySecretStore>());
    dm.AppDir = m_dir.path() + QLatin1Char('/');
    dm.DatabasePath = data;
    dm.ConnectDatabase();
    DM = &dm;
}

ConnectedDataModule::~ConnectedDataModule()
{
    // Clears DM only while it still points at this module, leaving any module installed since.
    if (DM == &dm)
        DM = nullptr;
}

void ConnectedDataModule::exec(const QString& sql)
{
    db().execute(sql);
}

QVariant ConnectedDataModule::scalar(const QString& sql)
{
    Query q(db().connection(), sql);
    return q.execFirst() ? q.value(0) : QVariant();
}

QStringList ConnectedDataModule::rows(const QString& sql)
{
    return queryRows(db().connection(), sql);
}
