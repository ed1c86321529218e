/*
 * Tests the data module TDM on a temporary program folder. It covers options kept in an INI file
 * there, and e-mail settings that fall back to the database options row and keep the password in a
 * secret store. It also covers the end-of-month backup and its restore, and dropping tables in the
 * memory schema. Each test starts from an emptied folder with a newly created database in its data
 * subfolder and a fresh module using an in-memory secret store. Database work needs GetOptions
 * before ConnectDatabase, the order connectDatabase keeps.
 */
#include "shell/DataModule.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/secrets/MemorySecretStore.h"
#include "schema/Schema.h"
#include "support/Fixture.h"
#include "support/TableRows.h"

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
    void emailSettingsFallBackToOptionsRow();
    void legacyPasswordMovesToSecretStore();
    void autoBackupWritesEndOfMonthArchive();
    void restoreBringsBackEveryTable();
    void autoBackupFailsWhenEomIsAFile();
    void deleteMemoryTable();

private:
    // A data module on the program folder, with the database in its default place.
    std::unique_ptr<TDM> makeModule();
    void writeIni(const QString& key, const QString& value);
    void connectDatabase();
    void setOptionsEmail();
    // The folder path with a trailing slash, to which the tests append file names.
    QString appDir() const { return m_appDir.path() + QLatin1Char('/'); }

    // Emptied and recreated by init before each test; QTemporaryDir removes it when the test
    // object is destroyed.
    QTemporaryDir m_appDir;
    // The module under test, rebuilt by init for each test.
    std::unique_ptr<TDM> m_dm;
};

void tst_DataModule::init()
{
    // Clears whatever the last test left, such as the INI file, the EOM folder or a blocking file.
    QDir(m_appDir.path()).removeRecursively();
    QDir().mkpath(m_appDir.path());
    // A new database in the data subfolder, the path the module uses by default.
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
    // The default paths checked in the tests are built from AppDir.
    dm->AppDir = appDir();
    // Keeps passwords in memory, so no test touches a real secret store.
    dm->setSecretStore(std::make_unique<MemorySecretStore>());
    return dm;
}

void tst_DataModule::writeIni(const QString& key, const QString& value)
{
    // The same INI file the module reads; QSettings writes the value out when it is destroyed at
    // the end of this method.
    QSettings ini(appDir() + QStringLiteral("Quorvalen.ini"), QSettings::IniFormat);
    ini.setValue(key, value);
}

void tst_DataModule::connectDatabase()
{
    // GetOptions sets the database path that ConnectDatabase then opens.
    m_dm->GetOptions();
    m_dm->ConnectDatabase();
}

void tst_DataModule::setOptionsEmail()
{
    // Fills the e-mail columns of the options row, which GetEmailOptions reads when the INI file
    // holds no e-mail settings.
    Query q(m_dm->db(), QStringLiteral(R"(
UPDATE options
SET email_smtphost = ?, comp_email = ?, email_login = ?, email_password = ?
)"));
    q.bind("smtp.agency.example").bind("office@agency.example").bind("office").bind("from-the-row").exec();
}

void tst_DataModule::firstRunWithoutIniUsesDefaults()
{
    // With no INI file, LastCheck becomes the current time, so it must lie between before and
    // after.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    m_dm->GetOptions();
    const QDateTime after = QDateTime::currentDateTime();

    QCOMPARE(m_dm->DatabasePath, appDir() + QStringLiteral("data"));
    QCOMPARE(m_dm->PrivateDirPath, appDir());
    QCOMPARE(m_dm->Interval, 20);
    QVERIFY(m_dm->ShowToolbar);
    QVERIFY(m_dm->ShowStatusbar);
    QVERIFY(m_dm->LastCheck >= before && m_dm->LastCheck <= after);   // the update check waits 14 days
    // The database object is pointed at the same default path.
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
    // A date that cannot exist is treated like text that is no date.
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
    // When no date could be read, LastCheck is the current time, checked as a window from before
    // to now.
    if (expected.isValid())
        QCOMPARE(m_dm->LastCheck, expected);
    else
        QVERIFY2(m_dm->LastCheck >= before && m_dm->LastCheck <= QDateTime::currentDateTime(), qPrintable(m_dm->LastCheck.toString()));
}

void tst_DataModule::settingsSurviveTheNextRun()
{
    m_dm->GetOptions();
    // Values unlike the defaults, so reading them back shows they came from the INI file.
    m_dm->DatabasePath = QStringLiteral("/srv/quorvalen/data");
    m_dm->Interval = 35;
    m_dm->ShowToolbar = false;
    m_dm->LastCheck = QDateTime(QDate(2024, 5, 31), QTime(17, 45, 2));
    m_dm->SetOptions();
    // Destroying the module first leaves the next one only the INI file to read from.
    m_dm.reset();

    auto next = makeModule();
    next->GetOptions();
    QCOMPARE(next->DatabasePath, QStringLiteral("/srv/quorvalen/data"));
    QCOMPARE(next->Interval, 35);
    QVERIFY(!next->ShowToolbar);
    // ShowStatusbar was left at its default and stays true.
    QVERIFY(next->ShowStatusbar);
    QCOMPARE(next->LastCheck, QDateTime(QDate(2024, 5, 31), QTime(0, 0)));   // kept as a date: midnight
}

void tst_DataModule::emailSettingsFallBackToOptionsRow()
{
    connectDatabase();
    setOptionsEmail();
    // Host, sender, login and password come from the options row; the salutation Dear, port 25 and
    // no authentication are defaults.
    m_dm->GetEmailOptions();

    QCOMPARE(m_dm->SMTPHost, QStringLiteral("smtp.agency.example"));
    QCOMPARE(m_dm->MailFrom, QStringLiteral("office@agency.example"));
    QCOMPARE(m_dm->Salutation, QStringLiteral("Dear"));
    QCOMPARE(m_dm->SMTPPort, 25);
    QVERIFY(!m_dm->SMTPAuth);
    QCOMPARE(m_dm->SMTPUsername, QStringLiteral("office"));
    QCOMPARE(m_dm->SMTPPassword, QStringLiteral("from-the-row"));

    // Saved, they come from the INI file and the secret store, never the password from the INI file.
    m_dm->SMTPPort = 587;
    m_dm->SMTPPassword = QStringLiteral("kept-secret");
    m_dm->SetEmailOptions();
    const QSettings ini(m_dm->IniPath(), QSettings::IniFormat);
    QVERIFY(!ini.contains(QStringLiteral("Options/Password")));
    m_dm->GetEmailOptions();
    QCOMPARE(m_dm->SMTPPort, 587);
    QCOMPARE(m_dm->SMTPPassword, QStringLiteral("kept-secret"));
}

void tst_DataModule::legacyPasswordMovesToSecretStore()
{
    connectDatabase();
    setOptionsEmail();
    // A password stored in the INI file under Options/Password.
    writeIni(QStringLiteral("Options/Password"), QStringLiteral("typed-long-ago"));

    // Reading moves it: the value is used, written to the secret store under SmtpPasswordKey and
    // removed from the INI file.
    m_dm->GetEmailOptions();

    QCOMPARE(m_dm->SMTPPassword, QStringLiteral("typed-long-ago"));
    QCOMPARE(m_dm->secretStore().read(QString::fromLatin1(TDM::SmtpPasswordKey)), QStringLiteral("typed-long-ago"));
    const QSettings ini(m_dm->IniPath(), QSettings::IniFormat);
    QVERIFY(!ini.contains(QStringLiteral("Options/Password")));
    // Cleared and read again, the password can now come only from the secret store, since the INI
    // key is gone.
    m_dm->SMTPPassword.clear();
    m_dm->GetEmailOptions();
    QCOMPARE(m_dm->SMTPPassword, QStringLiteral("typed-long-ago"));
}

void tst_DataModule::autoBackupWritesEndOfMonthArchive()
{
    connectDatabase();
    // Records each log message the backup emits.
    QSignalSpy log(m_dm.get(), &TDM::QuorvalenDatabaseBackupLog);
    QVERIFY(!QFileInfo::exists(appDir() + QStringLiteral("EOM")));

    // The name becomes the archive file name inside an EOM folder that the backup creates.
    QVERIFY2(m_dm->AutoBackup(QStringLiteral("EOMBackup_310524_174502")), qPrintable(m_dm->LastBackupError));

    const QString archive = appDir() + QStringLiteral("EOM/EOMBackup_310524_174502.bkp");
    QVERIFY(QFileInfo::exists(archive));
    const BackupArchive::Info info = m_dm->QuorvalenDatabase.BackupInfo(archive);
    QCOMPARE(info.description, QStringLiteral("End Of Month Backup"));
    QCOMPARE(info.created.date(), QDate::currentDate());
    // Every table of the database is archived, in the order TableNames gives.
    QCOMPARE(info.tables, m_dm->QuorvalenDatabase.TableNames());
    QVERIFY(!info.tables.isEmpty());
    QCOMPARE(log.size(), info.tables.size() + 2);   // the backup window decides whether to show them
    QVERIFY(m_dm->LastBackupError.isEmpty());
}

void tst_DataModule::restoreBringsBackEveryTable()
{
    connectDatabase();
    Database& db = m_dm->QuorvalenDatabase;
    // An apostrophe in a name and a commission with a decimal place, to show that such values come
    // back unchanged.
    const qint64 owner = Fixture::insertOwner(db, {.lastname = QStringLiteral("O'Neill"), .commission = *Money::parse(u"7.5")});
    Fixture::insertProperty(db, {.ownerID = owner});
    const qint64 lease = Fixture::insertLease(db);
    // Four weekly rents whose amount keeps four decimals.
    Fixture::insertRentSchedule(db, lease, QDate(2024, 7, 1), 4, 7, *Money::parse(u"433.3333"));
    Fixture::insertTrans(db, {.gross = *Money::parse(u"1299.9999"), .leaseID = lease, .ownerID = owner});
    Fixture::insertReceipt(db);
    const qint64 task = Fixture::insertTask(db, {.tasktype = QStringLiteral("P")});
    Fixture::insertTaskLink(db, {.taskID = task, .ID = owner, .amount = Money::fromDollars(55)});
    Query logo(m_dm->db(), QStringLiteral("UPDATE options SET logo = ?"));
    // A binary logo containing zero bytes, to show that blob values come back byte for byte.
    logo.bind(QVariant(QByteArray("\x89PNG\r\n\x1a\n\0\0", 10))).exec();

    // Each table's rows are recorded before the backup and compared after the restore.
    const QStringList tables = db.TableNames();
    QMap<QString, QList<QVariantList>> before;
    for (const QString& table : tables)
        before[table] = tableRows(db, table);
    QVERIFY(m_dm->AutoBackup(QStringLiteral("EOMBackup_310524_174502")));
    const QString archive = appDir() + QStringLiteral("EOM/EOMBackup_310524_174502.bkp");

    // Changes made after the backup: a new owner, voided transactions, no task links, a cleared
    // logo and a changed receipt counter. The restore must undo all of them.
    const qint64 laterOwner = Fixture::insertOwner(db, {.lastname = QStringLiteral("Later")});
    m_dm->QuorvalenDatabase.execute(QStringLiteral("UPDATE trans SET voidID = '2024-08-01 10:00:00'"));
    m_dm->QuorvalenDatabase.execute(QStringLiteral("DELETE FROM tasklink"));
    m_dm->QuorvalenDatabase.execute(QStringLiteral("UPDATE options SET logo = NULL, nextreceipt = 99"));

    // Restores every table listed in the archive.
    db.Restore(archive, db.BackupInfo(archive).tables);

    for (const QString& table : tables)
        QVERIFY2(tableRows(db, table) == before[table], qPrintable(table));
    QCOMPARE(Fixture::insertOwner(db), laterOwner + 1);   // the key of the owner added after the backup stays used
}

void tst_DataModule::autoBackupFailsWhenEomIsAFile()
{
    connectDatabase();
    // A plain file named EOM where the backup wants its folder.
    QFile blocker(appDir() + QStringLiteral("EOM"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // The backup reports failure by returning false and leaves a message in LastBackupError.
    QVERIFY(!m_dm->AutoBackup(QStringLiteral("EOMBackup_310524_174502")));
    QVERIFY(!m_dm->LastBackupError.isEmpty());
    QVERIFY(QFileInfo(appDir() + QStringLiteral("EOM")).isFile());
    // No transaction is left open after the failure.
    QVERIFY(!m_dm->QuorvalenDatabase.InTransaction());
}

void tst_DataModule::deleteMemoryTable()
{
    connectDatabase();
    // Counts tables in the memory schema through its sqlite_schema.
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
    // A name with a quote and extra SQL raises DbError.
    QVERIFY_THROWS_EXCEPTION(DbError, m_dm->DeleteMemoryTable(QStringLiteral("x\"; DROP TABLE options; --")));
}

QTEST_MAIN(tst_DataModule)
#include "tst_datamodule.moc"
