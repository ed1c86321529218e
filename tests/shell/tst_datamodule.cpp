#include "shell/DataModule.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/secrets/MemorySecretStore.h"
#include "schema/Schema.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The data module's settings, safety backup and in-memory tables, on a program folder of its own.
class tst_DataModule : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstRunWithoutIniUsesDefaults();
    void lastCheckReadsDateOrNow_data();
    void lastCheckReadsDateOrNow();
    void settingsSurviveTheNextRun();
    void autoBackupWritesEndOfMonthArchive();
    void autoBackupFailsWhenEomIsAFile();
    void deleteMemoryTable();

private:
    // A data module on the program folder, with the database in its default place.
    std::unique_ptr<TDM> makeModule();
    void writeIni(const QString& key, const QString& value);
    QString appDir() const { return m_appDir.path() + QLatin1Char('/'); }

    QTemporaryDir m_appDir;
    std::unique_ptr<TDM> m_dm;
};

void tst_DataModule::init()
{
    QDir(m_appDir.path()).removeRecursively();
    QDir().mkpath(m_appDir.path());
    Schema::createDatabase(appDir() + QStringLiteral("data"));
    m_dm = makeModule();
}

void tst_DataModule::cleanup()
{
    m_dm.reset();
}

std::unique_ptr<TDM> tst_DataModule::makeModule()
{
    auto dm = std::make_unique<TDM>();
    dm->AppDir = appDir();
    dm->setSecretStore(std::make_unique<MemorySecretStore>());
    return dm;
}

void tst_DataModule::writeIni(const QString& key, const QString& value)
{
    QSettings ini(appDir() + QStringLiteral("Quorvalen.ini"), QSettings::IniFormat);
    ini.setValue(key, value);
}

void tst_DataModule::firstRunWithoutIniUsesDefaults()
{
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    m_dm->GetOptions();
    const QDateTime after = QDateTime::currentDateTime();

    QCOMPARE(m_dm->DatabasePath, appDir() + QStringLiteral("data"));
    QCOMPARE(m_dm->PrivateDirPath, appDir());
    QCOMPARE(m_dm->Interval, 20);
    QVERIFY(m_dm->ShowToolbar);
    QVERIFY(m_dm->ShowStatusbar);
    QVERIFY(m_dm->LastCheck >= before && m_dm->LastCheck <= after);   // the update check waits 14 days
    QCOMPARE(m_dm->QuorvalenDatabase.Directory(), m_dm->DatabasePath);

    m_dm->ConnectDatabase();
    QVERIFY(m_dm->QuorvalenDatabase.Connected());
    QVERIFY(!QFile::exists(m_dm->IniPath()));   // reading writes nothing
}

void tst_DataModule::lastCheckReadsDateOrNow_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QDateTime>("expected");   // invalid: the current date and time
    QTest::newRow("a date") << "2024-05-31" << QDateTime(QDate(2024, 5, 31), QTime(0, 0));
    QTest::newRow("no date") << "last Tuesday" << QDateTime();
    QTest::newRow("impossible day") << "2024-02-30" << QDateTime();
    QTest::newRow("empty") << "" << QDateTime();
}

void tst_DataModule::lastCheckReadsDateOrNow()
{
    QFETCH(QString, stored);
    QFETCH(QDateTime, expected);
    writeIni(QStringLiteral("Update/LastCheck"), stored);
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    m_dm->GetOptions();
    if (expected.isValid())
        QCOMPARE(m_dm->LastCheck, expected);
    else
        QVERIFY2(m_dm->LastCheck >= before && m_dm->LastCheck <= QDateTime::currentDateTime(), qPrintable(m_dm->LastCheck.toString()));
}

void tst_DataModule::settingsSurviveTheNextRun()
{
    m_dm->GetOptions();
    m_dm->DatabasePath = QStringLiteral("/srv/quorvalen/data");
    m_dm->Interval = 35;
    m_dm->ShowToolbar = false;
    m_dm->LastCheck = QDateTime(QDate(2024, 5, 31), QTime(17, 45, 2));
    m_dm->SetOptions();
    m_dm.reset();

    auto next = makeModule();
    next->GetOptions();
    QCOMPARE(next->DatabasePath, QStringLiteral("/srv/quorvalen/data"));
    QCOMPARE(next->Interval, 35);
    QVERIFY(!next->ShowToolbar);
    QVERIFY(next->ShowStatusbar);
    QCOMPARE(next->LastCheck, QDateTime(QDate(2024, 5, 31), QTime(0, 0)));   // kept as a date: midnight
}

void tst_DataModule::autoBackupWritesEndOfMonthArchive()
{
    m_dm->GetOptions();
    m_dm->ConnectDatabase();
    QSignalSpy log(m_dm.get(), &TDM::QuorvalenDatabaseBackupLog);
    QVERIFY(!QFileInfo::exists(appDir() + QStringLiteral("EOM")));

    QVERIFY2(m_dm->AutoBackup(QStringLiteral("EOMBackup_310524_174502")), qPrintable(m_dm->LastBackupError));

    const QString archive = appDir() + QStringLiteral("EOM/EOMBackup_310524_174502.bkp");
    QVERIFY(QFileInfo::exists(archive));
    const BackupArchive::Info info = m_dm->QuorvalenDatabase.BackupInfo(archive);
    QCOMPARE(info.description, QStringLiteral("End Of Month Backup"));
    QCOMPARE(info.created.date(), QDate::currentDate());
    QCOMPARE(info.tables, m_dm->QuorvalenDatabase.TableNames());
    QVERIFY(!info.tables.isEmpty());
    QCOMPARE(log.size(), info.tables.size() + 2);   // the backup window decides whether to show them
    QVERIFY(m_dm->LastBackupError.isEmpty());
}

void tst_DataModule::autoBackupFailsWhenEomIsAFile()
{
    m_dm->GetOptions();
    m_dm->ConnectDatabase();
    QFile blocker(appDir() + QStringLiteral("EOM"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QVERIFY(!m_dm->AutoBackup(QStringLiteral("EOMBackup_310524_174502")));
    QVERIFY(!m_dm->LastBackupError.isEmpty());
    QVERIFY(QFileInfo(appDir() + QStringLiteral("EOM")).isFile());
    QVERIFY(!m_dm->QuorvalenDatabase.InTransaction());
}

void tst_DataModule::deleteMemoryTable()
{
    m_dm->GetOptions();
    m_dm->ConnectDatabase();
    auto memoryTables = [&] {
        Query q(m_dm->db(), QStringLiteral("SELECT COUNT(*) FROM memory.sqlite_schema WHERE type = 'table'"));
        q.execFirst();
        return q.integer(0);
    };

    m_dm->DeleteMemoryTable(QStringLiteral("importexpenses"));   // missing: nothing happens
    m_dm->QuorvalenDatabase.execute(QStringLiteral("CREATE TABLE memory.importexpenses (line INTEGER)"));
    QCOMPARE(memoryTables(), 1);
    m_dm->DeleteMemoryTable(QStringLiteral("importexpenses"));
    QCOMPARE(memoryTables(), 0);
    QVERIFY_THROWS_EXCEPTION(DbError, m_dm->DeleteMemoryTable(QStringLiteral("x\"; DROP TABLE options; --")));
}

QTEST_MAIN(tst_DataModule)
#include "tst_datamodule.moc"
