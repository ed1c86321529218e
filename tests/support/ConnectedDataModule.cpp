#include "ConnectedDataModule.h"

#include "platform/db/Query.h"
#include "platform/secrets/MemorySecretStore.h"
#include "schema/Schema.h"

#include <QSqlRecord>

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
    Query q(db().connection(), sql);
    q.exec();
    const int columns = q.raw().record().count();
    QStringList out;
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < columns; ++i)
            values << (q.isNull(i) ? QStringLiteral("NULL") : q.text(i));
        out << values.join(QLatin1Char('|'));
    }
    return out;
}
