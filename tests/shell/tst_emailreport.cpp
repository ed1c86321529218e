/*
 * Checks TDM::EmailReport, which exports a report to a PDF in AppDir's temp folder, mails it as
 * one attachment and sets EmailStatus and EmailSent. initTestCase starts one SmtpTestServer and
 * one TestDatabase and builds one TDM with a MemorySecretStore for the whole run. Before each
 * test, init clears the server's messages, rewrites the ini's Options keys, stores the password
 * and installs an export callback. That callback counts calls, notes the file's permissions and
 * writes m_pdfBytes. Tests then mail either over SMTP to the test server or through a FakeMailer
 * that records what would be sent.
 */
#include "platform/secrets/MemorySecretStore.h"
#include "shell/DataModule.h"
#include "support/FakeMailer.h"
#include "support/SmtpTestServer.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <stdexcept>

class tst_EmailReport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void sends_data();
    void sends();
    void twoCallsSendTwoMessagesEachWithOneAttachment();
    void loginOnlyWhenAsked_data();
    void loginOnlyWhenAsked();
    void failures_data();
    void failures();
    void cannotCreateFolder();

private:
    // Each value names one way EmailReport can fail. failures_data passes it as an int, and
    // failures casts it back to choose the setup.
    enum Failure { ClosedPort, RefusedLogin, ExportRaises, ExportWritesNothing, NoReportEngine };
    void setIni(const QString& key, const QVariant& value);
    QStringList filesInTemp() const;

    std::unique_ptr<SmtpTestServer> m_server;
    std::unique_ptr<TestDatabase> m_db;
    QTemporaryDir m_programDir;
    std::unique_ptr<TDM> m_dm;
    QByteArray m_pdfBytes;
    // Number of times the export callback ran since init reset it, which shows whether and how
    // often EmailReport exported.
    int m_exports = 0;
    // Permissions of the export path at the moment the callback starts, before it writes anything.
    QFileDevice::Permissions m_modeAtExport;
};

void tst_EmailReport::initTestCase()
{
    m_server = std::make_unique<SmtpTestServer>();
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->startError()));
    m_db = std::make_unique<TestDatabase>();
    m_dm = std::make_unique<TDM>();
    m_dm->AppDir = m_programDir.path() + QLatin1Char('/');
    m_dm->DatabasePath = m_db->folder();
    m_dm->ConnectDatabase();
    m_dm->setSecretStore(std::make_unique<MemorySecretStore>());
    // A header and trailer around 3000 copies of one byte outside the ASCII range. The attachment
    // only compares equal if it survives binary encoding and decoding intact.
    m_pdfBytes = QByteArray("%PDF-1.4\n") + QByteArray(3000, '\xA7') + QByteArray("\n%%EOF\n");
}

void tst_EmailReport::init()
{
    m_server->clear();
    // Removing the ini first means each test starts from only the keys set below plus any it adds.
    QFile::remove(m_dm->IniPath());
    setIni(QStringLiteral("ledHost"), QStringLiteral("127.0.0.1"));
    setIni(QStringLiteral("Port"), m_server->port());
    setIni(QStringLiteral("ledFrom"), QStringLiteral("office@agency.test"));
    setIni(QStringLiteral("Authentication"), 0);
    setIni(QStringLiteral("Username"), QString::fromLatin1(SmtpTestServer::User));
    // The password is kept in the secret store rather than the ini; it matches the server's own,
    // so a login succeeds unless a test changes it.
    m_dm->secretStore().write(QString::fromLatin1(TDM::SmtpPasswordKey), QString::fromLatin1(SmtpTestServer::Password));
    m_dm->AgencyNames = QStringLiteral("Harbour Agency");
    m_dm->AgencyCompany = QStringLiteral("Harbour Property Pty Ltd");
    // Clearing the mailer drops any FakeMailer from an earlier test, so the send reaches the SMTP
    // test server.
    m_dm->setMailer(nullptr);
    m_exports = 0;
    m_dm->setReportPdfExport([this](const QString& path) {
        ++m_exports;
        m_modeAtExport = QFile::permissions(path);
        QFile file(path);
        // Throwing here is how an export failure reaches EmailReport, whose status then carries
        // the message.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write the PDF");
        file.write(m_pdfBytes);
    });
}

void tst_EmailReport::setIni(const QString& key, const QVariant& value)
{
    // The "Options/" prefix puts each key in the [Options] group of the ini at IniPath.
    QSettings ini(m_dm->IniPath(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Options/") + key, value);
}

QStringList tst_EmailReport::filesInTemp() const
{
    // Only files are listed. Both the success and failure tests expect an empty list, so the
    // exported PDF must be gone after the call.
    return QDir(m_dm->AppDir + QStringLiteral("temp")).entryList(QDir::Files);
}

void tst_EmailReport::sends_data()
{
    QTest::addColumn<bool>("login");
    QTest::newRow("no login: the typed user name is not sent") << false;
    QTest::newRow("login") << true;
}

void tst_EmailReport::sends()
{
    QFETCH(bool, login);
    setIni(QStringLiteral("Authentication"), login ? 1 : 0);
    // The message still arrives although this field names an unreachable host, so EmailReport
    // takes the host from the saved ini, not from SMTPHost.
    m_dm->SMTPHost = QStringLiteral("edited.but.not.saved.invalid");   // the saved settings count

    // The recipients are separated by ", " and become two envelope recipients below.
    m_dm->EmailReport(QStringLiteral("ann@example.test, bob@example.test"), QStringLiteral("Owners Statement"),
                      QStringLiteral("Dear Ann Lee,\n\nYour statement."), QStringLiteral("owner_statement.pdf"));
    QCOMPARE(m_dm->EmailStatus, QStringLiteral("Sent OK"));
    QVERIFY(m_dm->EmailSent);

    const QJsonObject got = m_server->messages().value(0);
    // Without authentication the server sees no login, even though a user name is saved.
    QCOMPARE(got.value("login").toString(), login ? QString::fromLatin1(SmtpTestServer::User) : QString());
    QCOMPARE(got.value("rcpt_tos").toArray(), QJsonArray({"ann@example.test", "bob@example.test"}));
    QCOMPARE(got.value("mail_from").toString(), QStringLiteral("office@agency.test"));
    QCOMPARE(got.value("from_display_name").toString(), QStringLiteral("Harbour Agency"));
    const QJsonObject headers = got.value("headers").toObject();
    QCOMPARE(headers.value("Organization").toString(), QStringLiteral("Harbour Property Pty Ltd"));
    QCOMPARE(headers.value("X-Mailer").toString(), QStringLiteral("Quorvalen"));
    QCOMPARE(headers.value("Subject").toString(), QStringLiteral("Owners Statement"));
    const QJsonArray attachments = got.value("attachments").toArray();
    QCOMPARE(attachments.size(), 1);
    QCOMPARE(attachments.first()["filename"].toString(), QStringLiteral("owner_statement.pdf"));
    // The server stores each decoded attachment in the file named under "file", and its bytes must
    // equal the original PDF exactly.
    QFile decoded(attachments.first()["file"].toString());
    QVERIFY(decoded.open(QIODevice::ReadOnly));
    QCOMPARE(decoded.readAll(), m_pdfBytes);

    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    // When the export ran, neither group nor other could read or write the file.
    QCOMPARE(m_modeAtExport & others, QFileDevice::Permissions());
    QCOMPARE(filesInTemp(), QStringList());
}

void tst_EmailReport::twoCallsSendTwoMessagesEachWithOneAttachment()
{
    // Two sends in a row: each message must carry exactly one attachment, so the second send does
    // not pick up the first one's file, and the export runs once per send.
    for (const char* owner : {"ann@example.test", "bob@example.test"}) {
        m_dm->EmailReport(QString::fromLatin1(owner), QStringLiteral("Owners Statement"), QStringLiteral("Body"),
                          QStringLiteral("owner_statement.pdf"));
        QCOMPARE(m_dm->EmailStatus, QStringLiteral("Sent OK"));
    }
    const QList<QJsonObject> received = m_server->messages();
    QCOMPARE(received.size(), 2);
    for (const QJsonObject& message : received)
        QCOMPARE(message.value("attachments").toArray().size(), 1);
    QCOMPARE(received.at(1).value("rcpt_tos").toArray(), QJsonArray({"bob@example.test"}));
    QCOMPARE(m_exports, 2);
}

void tst_EmailReport::loginOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("login");
    QTest::newRow("no login") << false;
    QTest::newRow("login") << true;
}

void tst_EmailReport::loginOnlyWhenAsked()
{
    QFETCH(bool, login);
    setIni(QStringLiteral("Authentication"), login ? 1 : 0);
    // The mailer's ownership passes to m_dm; the raw pointer is kept only to inspect sent
    // afterwards.
    auto* fake = new FakeMailer;
    m_dm->setMailer(std::unique_ptr<Mailer>(fake));
    m_dm->EmailReport(QStringLiteral("ann@example.test"), QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("owner_statement.pdf"));
    QCOMPARE(fake->sent.size(), 1);
    const SmtpSettings& server = fake->sent.first().server;
    QCOMPARE(server.login, login);
    // The user name and password are filled only when login is on; otherwise both stay empty, even
    // though both are stored.
    QCOMPARE(server.username, login ? QString::fromLatin1(SmtpTestServer::User) : QString());
    QCOMPARE(server.password, login ? QString::fromLatin1(SmtpTestServer::Password) : QString());
    QCOMPARE(server.port, m_server->port());
    QCOMPARE(server.connectTimeoutMs, 15000);
    QCOMPARE(fake->sent.first().attachment, m_pdfBytes);
}

void tst_EmailReport::failures_data()
{
    // AppDir is set in initTestCase, which runs before this data function, so the expected PDF
    // path is known here.
    const QString pdf = m_dm->AppDir + QStringLiteral("temp/owner_statement.pdf");
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("status");   // exact, or a prefix when it ends with ':'
    // The text after "Error:" comes from the connection or the server and varies, so only the
    // prefix and some text after it are required.
    QTest::newRow("server not listening") << int(ClosedPort) << "Error:";
    QTest::newRow("login refused") << int(RefusedLogin) << "Error:";
    QTest::newRow("export raises") << int(ExportRaises) << "Error:The template could not be read.";
    QTest::newRow("export writes nothing") << int(ExportWritesNothing)
                                           << QStringLiteral("Error:The report was not exported to %1.").arg(pdf);
    QTest::newRow("no report engine") << int(NoReportEngine) << "Error:No report engine is available to export the report.";
}

void tst_EmailReport::failures()
{
    QFETCH(int, failure);
    QFETCH(QString, status);
    switch (Failure(failure)) {
    case ClosedPort: {
        // The listener gets a free local port and closes when this block ends, leaving a port on
        // which nothing listens.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        setIni(QStringLiteral("Port"), closed.serverPort());
        break;
    }
    case RefusedLogin:
        setIni(QStringLiteral("Authentication"), 1);
        // With login on, a wrong stored password makes the server refuse the login.
        m_dm->secretStore().write(QString::fromLatin1(TDM::SmtpPasswordKey), QStringLiteral("not-the-password"));
        break;
    case ExportRaises:
        m_dm->setReportPdfExport([](const QString&) { throw std::runtime_error("The template could not be read."); });
        break;
    case ExportWritesNothing:
        // The export returns without writing, so no file appears and the status names the expected
        // path.
        m_dm->setReportPdfExport([](const QString&) {});
        break;
    case NoReportEngine:
        // An empty export function stands for having no report engine.
        m_dm->setReportPdfExport({});
        break;
    }

    m_dm->EmailReport(QStringLiteral("ann@example.test"), QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("owner_statement.pdf"));
    QVERIFY(!m_dm->EmailSent);
    if (status.endsWith(QLatin1Char(':')))
        QVERIFY2(m_dm->EmailStatus.startsWith(status) && m_dm->EmailStatus.size() > status.size(), qPrintable(m_dm->EmailStatus));
    else
        QCOMPARE(m_dm->EmailStatus, status);
    // The refused password must not leak into the status shown to the user.
    QVERIFY2(!m_dm->EmailStatus.contains(QStringLiteral("not-the-password")), qPrintable(m_dm->EmailStatus));
    QCOMPARE(m_server->messages().size(), 0);
    // No file is left in temp, even when the call failed.
    QCOMPARE(filesInTemp(), QStringList());
}

void tst_EmailReport::cannotCreateFolder()
{
    // A program folder that is a plain file: nothing can be made inside it.
    const QString blocker = m_programDir.filePath(QStringLiteral("not-a-folder"));
    QFile file(blocker);
    // Creating the file makes the path exist as a file, so a temp folder cannot be made under it.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString appDir = m_dm->AppDir;
    m_dm->AppDir = blocker + QLatin1Char('/');
    auto* fake = new FakeMailer;
    m_dm->setMailer(std::unique_ptr<Mailer>(fake));

    m_dm->EmailReport(QStringLiteral("ann@example.test"), QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("owner_statement.pdf"));
    // AppDir is restored before the checks, because a failing QCOMPARE returns at once and would
    // leave later tests pointing at the file.
    m_dm->AppDir = appDir;
    QVERIFY(!m_dm->EmailSent);
    QCOMPARE(m_dm->EmailStatus, QStringLiteral("Cannot create folder: ") + blocker + QStringLiteral("/temp"));
    // The folder failure stops EmailReport before any export or mail.
    QCOMPARE(m_exports, 0);
    QCOMPARE(fake->sent.size(), 0);
}

QTEST_MAIN(tst_EmailReport)
#include "tst_emailreport.moc"
