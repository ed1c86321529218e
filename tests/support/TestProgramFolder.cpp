/*
 * Sets up a temporary program folder for a data module, with a schema database, an empty database
 * file or nothing in its data folder. It installs the module as the global DM for the object's
 * life. The ini helpers open the module's ini file afresh on each call. Checks run over a second
 * connection opened on first use.
 */
#include "TestProgramFolder.h"
#include "TableRows.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/secrets/MemorySecretStore.h"
#include "schema/Schema.h"

#include <QDir>
#include <QFile>
#include <QSettings>

TestProgramFolder::TestProgramFolder(Data data)
{
    m_dm.setSecretStore(std::make_unique<MemorySecretStore>());
    m_dm.AppDir = path();
    if (data == Data::NewDatabase) {
        Schema::createDatabase(dataFolder());
    } else if (data == Data::EmptyDatabase) {
        QDir().mkpath(dataFolder());
        QFile empty(QDir(dataFolder()).filePath(QString::fromLatin1(Database::FileName)));
        if (!empty.open(QIODevice::WriteOnly))
            throw DbError(QStringLiteral("%1 could not be created.").arg(empty.fileName()));
    }
    DM = &m_dm;
}

TestProgramFolder::~TestProgramFolder()
{
    m_check.Close();
    // DM is cleared only if it still points here, so a folder installed since then stays in place.
    if (DM == &m_dm)
        DM = nullptr;
}

QString TestProgramFolder::path() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString TestProgramFolder::dataFolder() const
{
    return path() + QStringLiteral("data");
}

void TestProgramFolder::setIni(const QString& key, const QVariant& value)
{
    // QSettings writes the value back to the file when it is destroyed at the end of this call.
    QSettings ini(m_dm.IniPath(), QSettings::IniFormat);
    ini.setValue(key, value);
}

QVariant TestProgramFolder::ini(const QString& key) const
{
    const QSettings ini(m_dm.IniPath(), QSettings::IniFormat);
    return ini.value(key);
}

Database& TestProgramFolder::checkConnection()
{
    if (!m_check.Connected()) {
        m_check.SetDirectory(dataFolder());
        m_check.Open();
    }
    return m_check;
}

void TestProgramFolder::exec(const QString& sql)
{
    checkConnection().execute(sql);
}

QVariant TestProgramFolder::scalar(const QString& sql)
{
    Query q(checkConnection().connection(), sql);
    return q.execFirst() ? q.value(0) : QVariant();
}

QStringList TestProgramFolder::rows(const QString& sql)
{
    return queryRows(checkConnection().connection(), sql);
}
