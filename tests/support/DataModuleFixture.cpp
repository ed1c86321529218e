/*
 * Creates a schema database in the temporary folder, which serves as both program folder and
 * database path, connects the data module, and reads query results back for checks.
 */
#include "DataModuleFixture.h"

#include "platform/db/Query.h"
#include "schema/Schema.h"

#include <QSqlRecord>

// dm is declared before db, so the reference binds to a constructed module.
DataModuleFixture::DataModuleFixture() : db(dm.QuorvalenDatabase)
{
    Schema::createDatabase(dir.path());
    dm.AppDir = dir.path() + QLatin1Char('/');
    dm.DatabasePath = dir.path();
    dm.ConnectDatabase();
}

QStringList DataModuleFixture::rows(const QString& sql)
{
    Query q(db.connection(), sql);
    q.exec();
    QStringList out;
    const int columns = q.raw().record().count();
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < columns; ++i)
            values << (q.isNull(i) ? QStringLiteral("NULL") : q.text(i));
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

QVariant DataModuleFixture::scalar(const QString& sql)
{
    Query q(db.connection(), sql);
    return q.execFirst() ? q.value(0) : QVariant();
}
