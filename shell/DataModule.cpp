/*
 * Implements the data module's start-up, settings, connection and housekeeping. DataModuleCreate
 * fixes AppDir first, and IniPath, the option defaults and the backup folder are all built on it.
 * GetOptions points the database at DatabasePath. ConnectDatabase then opens it and creates the
 * long-lived table and query models as direct children of the module. The e-mail settings draw on
 * three sources: INI values, fallbacks read from the options table through GetOptionsField, and
 * the password in the secret store, so GetEmailOptions needs an open connection. The destructor
 * closes help and then disconnects, and each step copes with having run before.
 */
#include "shell/DataModule.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/help/HelpWindow.h"
#include "platform/secrets/KeychainSecretStore.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlQueryModel>
#include <QSqlTableModel>

// Null until it is assigned the module instance; callers such as DashboardPage::refill dereference
// it without a check.
TDM* DM = nullptr;

namespace {

constexpr const char* IniFileName = "Quorvalen.ini";
const QString IniDateFormat = QStringLiteral("yyyy-MM-dd");

// A flag is stored as an integer: "1" or "2" gives true and "0" gives false, while a missing key
// or text such as "true" gives the fallback.
bool readFlag(const QSettings& ini, const QString& key, bool fallback)
{
    const QVariant v = ini.value(key);
    if (!v.isValid())
        return fallback;
    bool ok = false;
    const int n = v.toString().toInt(&ok);
    return ok ? n != 0 : fallback;
}

// A missing key reads as an empty string, which fails toInt and yields the fallback, as does any
// non-number.
int readInteger(const QSettings& ini, const QString& key, int fallback)
{
    bool ok = false;
    const int n = ini.value(key).toString().toInt(&ok);
    return ok ? n : fallback;
}

// Unlike the other readers, a present but empty key yields empty text, not the fallback.
QString readText(const QSettings& ini, const QString& key, const QString& fallback)
{
    const QVariant v = ini.value(key);
    return v.isValid() ? v.toString() : fallback;
}

// Ensures a trailing '/', so AppDir plus a file name forms a path.
QString withSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

// The keychain store is the default; setSecretStore can replace it before the e-mail option
// methods use it.
TDM::TDM(QObject* parent) : QObject(parent), m_secretStore(std::make_unique<KeychainSecretStore>(QStringLiteral("Quorvalen")))
{
    setObjectName(QStringLiteral("DM"));
    // Every backup reports its lines; the backup window shows them only while it is visible.
    QuorvalenDatabase.BackupLog = [this](const QString& line) { emit QuorvalenDatabaseBackupLog(line); };
}

// Help closes first, then the models are deleted and the database is closed; both steps tolerate
// having already run.
TDM::~TDM()
{
    DataModuleDestroy();
    DisconnectDatabase();
}

void TDM::setSecretStore(std::unique_ptr<SecretStore> store)
{
    m_secretStore = std::move(store);
}

// applicationDirPath has no trailing separator, hence withSeparator. A missing help file only
// shows a message, and start-up continues.
void TDM::DataModuleCreate()
{
    AppDir = withSeparator(QCoreApplication::applicationDirPath());
    HelpFile = QFileInfo(AppDir + QStringLiteral("help/quorvalen_users_guide.html")).absoluteFilePath();
    if (!QFileInfo::exists(HelpFile))
        Dialogs::message(QStringLiteral("Help file not found\n") + HelpFile);
}

void TDM::DataModuleDestroy()
{
    // m_helpWindow is a QPointer, so a window deleted elsewhere reads as null and deleting null
    // does nothing; after the delete the pointer clears itself, so a second call is harmless.
    if (m_helpWindow)
        m_helpWindow->close();
    delete m_helpWindow;
}

QString TDM::IniPath() const
{
    return AppDir + QString::fromLatin1(IniFileName);
}

// Missing or non-numeric values fall back: the data folder under AppDir, AppDir itself, 20 for
// Interval, and both bars shown. LastCheck keeps only the stored day at midnight, and a missing or
// malformed date becomes the present moment.
void TDM::GetOptions()
{
    QSettings ini(IniPath(), QSettings::IniFormat);
    DatabasePath = readText(ini, QStringLiteral("Options/DatabasePath"), AppDir + QStringLiteral("data"));
    PrivateDirPath = readText(ini, QStringLiteral("Options/PrivateDirPath"), AppDir);
    Interval = readInteger(ini, QStringLiteral("Options/Interval"), 20);
    ShowToolbar = readFlag(ini, QStringLiteral("Tools/Toolbar"), true);
    ShowStatusbar = readFlag(ini, QStringLiteral("Tools/Statusbar"), true);
    QuorvalenDatabase.SetDirectory(DatabasePath);
    const QDate last = QDate::fromString(ini.value(QStringLiteral("Update/LastCheck")).toString(), IniDateFormat);
    LastCheck = last.isValid() ? QDateTime(last, QTime(0, 0)) : QDateTime::currentDateTime();
}

// Flags are written as 1 or 0 to match readFlag, and LastCheck as its date alone, dropping the
// time of day.
void TDM::SetOptions()
{
    QSettings ini(IniPath(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Options/DatabasePath"), DatabasePath);
    ini.setValue(QStringLiteral("Options/PrivateDirPath"), PrivateDirPath);
    ini.setValue(QStringLiteral("Options/Interval"), Interval);
    ini.setValue(QStringLiteral("Tools/Toolbar"), ShowToolbar ? 1 : 0);
    ini.setValue(QStringLiteral("Tools/Statusbar"), ShowStatusbar ? 1 : 0);
    ini.setValue(QStringLiteral("Update/LastCheck"), LastCheck.date().toString(IniDateFormat));
    // sync forces the write now, so status reports a failure here rather than going unseen when
    // ini is destroyed.
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw DbError(QStringLiteral("The settings file %1 could not be written.").arg(IniPath()));
}

// Each fallback is evaluated as an argument, so GetOptionsField runs even when the INI holds a
// value: the options table must be readable, and a missing column raises DbError.
void TDM::GetEmailOptions()
{
    QSettings ini(IniPath(), QSettings::IniFormat);
    SMTPHost = readText(ini, QStringLiteral("Options/ledHost"), GetOptionsField(QStringLiteral("email_smtphost")));
    MailFrom = readText(ini, QStringLiteral("Options/ledFrom"), GetOptionsField(QStringLiteral("comp_email")));
    Salutation = readText(ini, QStringLiteral("Options/Salutation"), QStringLiteral("Dear"));
    SMTPPort = readInteger(ini, QStringLiteral("Options/Port"), 25);
    SMTPAuth = readFlag(ini, QStringLiteral("Options/Authentication"), false);
    SMTPUsername = readText(ini, QStringLiteral("Options/Username"), GetOptionsField(QStringLiteral("email_login")));

    // The password lives in the secret store. One left in the INI file by an older copy moves there.
    const QString key = QString::fromLatin1(SmtpPasswordKey);
    // The INI password is removed only after the store has accepted it, so a failed write leaves
    // it in the INI for the next load; either way it is used now.
    if (ini.contains(QStringLiteral("Options/Password"))) {
        const QString legacy = ini.value(QStringLiteral("Options/Password")).toString();
        if (m_secretStore->write(key, legacy)) {
            ini.remove(QStringLiteral("Options/Password"));
            ini.sync();
        }
        SMTPPassword = legacy;
        return;
    }
    // An empty stored password falls back to the options table's column.
    SMTPPassword = m_secretStore->read(key);
    if (SMTPPassword.isEmpty())
        SMTPPassword = GetOptionsField(QStringLiteral("email_password"));
}

// The INI is saved first, without any password. If the secret store then refuses, DbError is
// raised with the other settings already written.
void TDM::SetEmailOptions()
{
    QSettings ini(IniPath(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Options/ledHost"), SMTPHost);
    ini.setValue(QStringLiteral("Options/ledFrom"), MailFrom);
    ini.setValue(QStringLiteral("Options/Salutation"), Salutation);
    ini.setValue(QStringLiteral("Options/Port"), SMTPPort);
    ini.setValue(QStringLiteral("Options/Authentication"), SMTPAuth ? 1 : 0);
    ini.setValue(QStringLiteral("Options/Username"), SMTPUsername);
    ini.remove(QStringLiteral("Options/Password"));
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw DbError(QStringLiteral("The settings file %1 could not be written.").arg(IniPath()));
    if (!m_secretStore->write(QString::fromLatin1(SmtpPasswordKey), SMTPPassword))
        throw DbError(QStringLiteral("The e-mail password could not be kept in the desktop's secret store."));
}

void TDM::ConnectDatabase()
{
    // The directory is set again so that a DatabasePath changed since GetOptions takes effect; a
    // DbError from Open stops before createQueries.
    QuorvalenDatabase.SetDirectory(DatabasePath);
    QuorvalenDatabase.Open();
    createQueries();
}

void TDM::DisconnectDatabase()
{
    // QSqlTableModel derives from QSqlQueryModel, so this finds both kinds; only direct children
    // are deleted.
    for (QSqlQueryModel* query : findChildren<QSqlQueryModel*>(QString(), Qt::FindDirectChildrenOnly))
        delete query;
    // The pointers are nulled so nothing refers to deleted models, and a second disconnect from
    // the destructor finds nothing left to delete.
    OwnerQuery = PropertyQuery = ExpenseCategoryQuery = RentQuery = TaskQuery = LeaseQuery = nullptr;
    PostcodeQuery = OptionsQuery = TransactionQuery = BanksQuery = ImportTransQuery = UsersQuery = nullptr;
    CountryQuery = ReportQuery = MailMergeQuery = ReportTwoQuery = nullptr;
    QuorvalenDatabase.Close();
}

void TDM::createQueries()
{
    QSqlDatabase& connection = db();
    // Live models are bound to the connection and a table and hold edits until their user submits
    // them; plain ones get no connection or SQL here.
    auto live = [&](const char* objectName, const char* table) {
        auto* model = new QSqlTableModel(this, connection);
        model->setObjectName(QString::fromLatin1(objectName));
        model->setTable(QString::fromLatin1(table));
        model->setEditStrategy(QSqlTableModel::OnManualSubmit);
        return model;
    };
    auto plain = [&](const char* objectName) {
        auto* model = new QSqlQueryModel(this);
        model->setObjectName(QString::fromLatin1(objectName));
        return model;
    };
    OwnerQuery = live("OwnerQuery", "owner");
    CountryQuery = plain("CountryQuery");
    PropertyQuery = live("PropertyQuery", "property");
    ExpenseCategoryQuery = live("ExpenseCategoryQuery", "expensecategory");
    RentQuery = live("RentQuery", "rent");
    TaskQuery = live("TaskQuery", "task");
    LeaseQuery = live("LeaseQuery", "lease");
    PostcodeQuery = live("PostcodeQuery", "postcodes");
    OptionsQuery = live("OptionsQuery", "options");
    ReportQuery = plain("ReportQuery");
    TransactionQuery = live("TransactionQuery", "trans");
    BanksQuery = live("BanksQuery", "banks");
    MailMergeQuery = plain("MailMergeQuery");
    ImportTransQuery = live("ImportTransQuery", "importtrans");
    UsersQuery = live("UsersQuery", "user");
    ReportTwoQuery = plain("ReportTwoQuery");
}

// Returns false with LastBackupError set when the folder or the backup fails; CursorRestore's
// destructor restores the wait cursor on every exit, exceptions included.
bool TDM::AutoBackup(const QString& name)
{
    LastBackupError.clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct CursorRestore { ~CursorRestore() { QApplication::restoreOverrideCursor(); } } restore;

    const QString folder = AppDir + QStringLiteral("EOM");
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        LastBackupError = QStringLiteral("The folder %1 could not be created.").arg(folder);
        return false;
    }
    const QStringList tables = QuorvalenDatabase.TableNames();   // a failure here reaches the caller
    try {
        // The file is AppDir + "EOM/" + name + ".bkp", e.g. name "March" gives AppDir +
        // "EOM/March.bkp".
        QuorvalenDatabase.Backup(tables, folder + QLatin1Char('/') + name + QStringLiteral(".bkp"),
                                 QStringLiteral("End Of Month Backup"), 6);
    } catch (const DbError& e) {
        LastBackupError = e.message();
        return false;
    }
    return true;
}

// The pattern admits only letters, digits and underscores, not starting with a digit, so the name
// can sit inside the quotes without escaping: "tmp_1" passes, while "a b" or a name containing a
// quote raises DbError. A table that is absent is no error.
void TDM::DeleteMemoryTable(const QString& name)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plainName.match(name).hasMatch())
        throw DbError(QStringLiteral("%1 is no in-memory table name.").arg(name));
    QuorvalenDatabase.execute(QStringLiteral("DROP TABLE IF EXISTS memory.\"%1\"").arg(name));
}

// The window is created on first use and reused for later contexts.
bool TDM::ApplicationEvents1Help(int context)
{
    if (!m_helpWindow)
        m_helpWindow = new HelpWindow();
    m_helpWindow->showContext(HelpFile, context);
    return true;
}

HelpWindow* TDM::helpWindow() const
{
    return m_helpWindow.data();
}

// Works in two steps: the name is first looked up among the options columns as a bound parameter,
// and only then placed, quoted, into the SELECT. A null value or an options table with no row
// yields empty text.
QString TDM::GetOptionsField(const QString& column)
{
    // The column name is the caller's, never the user's; still, only a real column of options may be named.
    Query columns(db(), QStringLiteral("SELECT 1 FROM pragma_table_info('options') WHERE name = ?"));
    columns.bind(column);
    if (!columns.execFirst())
        throw DbError(QStringLiteral("The options table has no column %1.").arg(column));
    Query q(db(), QStringLiteral("SELECT \"%1\" AS theResult FROM options").arg(column));
    if (!q.execFirst() || q.isNull(0))
        return QString();
    return q.text(0);
}
