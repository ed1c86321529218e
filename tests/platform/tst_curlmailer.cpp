/*
 * Tests that CurlMailer delivers mail to a local SMTP test server, and that it refuses bad input.
 * The server is started once per run and cleared before each test. It records each message it
 * receives as a JSON object holding the login, the envelope, the decoded headers, the body and the
 * attachments saved to files. Tests build settings and a message from two helpers and send through
 * sendError, which turns a MailError into its message text. They then inspect what the server
 * recorded.
 */
#include "platform/mail/CurlMailer.h"
#include "platform/mail/MailError.h"
#include "support/SmtpTestServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class tst_CurlMailer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void delivers_data();
    void delivers();
    void headerLineBreaksAreStripped();
    void refusedLogin();
    void refusedBeforeConnecting_data();
    void refusedBeforeConnecting();
    void unreachable_data();
    void unreachable();

private:
    SmtpSettings server(bool login = false) const;
    MailMessage message() const;
    QString sendError(const SmtpSettings& settings, const MailMessage& mail);

    std::unique_ptr<SmtpTestServer> m_server;
    QTemporaryDir m_dir;
    QString m_pdf;
    QByteArray m_pdfBytes;
};

void tst_CurlMailer::initTestCase()
{
    m_server = std::make_unique<SmtpTestServer>();
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->startError()));
    // Every byte value, so that any damage in encoding shows.
    m_pdfBytes = "%PDF-1.4\n";
    // Forty runs of all 256 byte values give 10,240 bytes between the PDF header and trailer.
    for (int round = 0; round < 40; ++round)
        for (int b = 0; b < 256; ++b)
            m_pdfBytes.append(char(b));
    m_pdfBytes += "\n%%EOF\n";
    m_pdf = m_dir.filePath(QStringLiteral("statement.pdf"));
    QFile file(m_pdf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(m_pdfBytes);
}

void tst_CurlMailer::init()
{
    // Removes messages recorded by earlier tests, so every count starts at zero.
    m_server->clear();
}

SmtpSettings tst_CurlMailer::server(bool login) const
{
    SmtpSettings s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = m_server->port();
    s.login = login;
    // Credentials are filled in even when login is off, so the no-login row can check that they
    // are not sent.
    s.username = QString::fromLatin1(SmtpTestServer::User);
    s.password = QString::fromLatin1(SmtpTestServer::Password);
    // Both timeouts are in milliseconds and generous for a local server; unreachable shortens
    // them.
    s.connectTimeoutMs = 5000;
    s.timeoutMs = 10000;
    return s;
}

MailMessage tst_CurlMailer::message() const
{
    MailMessage m;
    m.fromAddress = QStringLiteral("office@agency.test");
    m.fromName = QStringLiteral("Harbour Agency");
    m.organisation = QStringLiteral("Harbour Property Pty Ltd");
    m.mailAgent = QStringLiteral("Quorvalen");
    m.to = {QStringLiteral("owner@example.test")};
    m.subject = QStringLiteral("Owners Statement");
    // A dot alone on a line would end the SMTP data early unless the mailer escapes it; delivers
    // compares the received body to catch that.
    m.body = QStringLiteral("Dear Ann Lee,\n\nYour statement is attached.\n.\nA line with a lone dot above.");
    m.attachmentPath = m_pdf;
    return m;
}

QString tst_CurlMailer::sendError(const SmtpSettings& settings, const MailMessage& mail)
{
    // Returns an empty string when send returns normally, otherwise the MailError text; other
    // exception types pass through.
    try {
        CurlMailer().send(settings, mail);
    } catch (const MailError& e) {
        return e.message();
    }
    return QString();
}

void tst_CurlMailer::delivers_data()
{
    QTest::addColumn<bool>("login");
    QTest::addColumn<QStringList>("to");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("fromName");
    QTest::newRow("no login: the typed user name is not sent") << false << QStringList{"owner@example.test"}
                                                              << "Owners Statement" << "Harbour Agency";
    QTest::newRow("login") << true << QStringList{"owner@example.test"} << "Owners Statement" << "Harbour Agency";
    QTest::newRow("several recipients") << false << QStringList{"a@example.test", "b@example.test", "c@example.test"}
                                        << "Owners Statement" << "Harbour Agency";
    // A long non-ASCII subject has to be split into several encoded header words, which the server
    // decodes back to the original text.
    QTest::newRow("texts beyond ASCII") << true << QStringList{"owner@example.test"}
                                        << QString::fromUtf8("Relevé – März statement for Zoë Ångström, a subject long enough to need several encoded words")
                                        << QString::fromUtf8("Agence Émile");
    // Quotes and a backslash in the display name must survive quoting in the From header.
    QTest::newRow("quotes in the sender's name") << false << QStringList{"owner@example.test"}
                                                 << "Owners Statement" << "Lee \"The Agent\" \\ Co";
}

void tst_CurlMailer::delivers()
{
    QFETCH(bool, login);
    QFETCH(QStringList, to);
    QFETCH(QString, subject);
    QFETCH(QString, fromName);
    MailMessage mail = message();
    mail.to = to;
    mail.subject = subject;
    mail.fromName = fromName;
    QCOMPARE(sendError(server(login), mail), QString());

    const QList<QJsonObject> received = m_server->messages();
    QCOMPARE(received.size(), 1);
    const QJsonObject got = received.first();
    // login holds the user name only when authentication happened; without it the value must be
    // JSON null, not merely empty.
    QCOMPARE(got.value("login").toString(), login ? QString::fromLatin1(SmtpTestServer::User) : QString());
    QCOMPARE(got.value("login").isNull(), !login);
    QCOMPARE(got.value("mail_from").toString(), QStringLiteral("office@agency.test"));
    QStringList rcpt;
    for (const QJsonValue& v : got.value("rcpt_tos").toArray())
        rcpt << v.toString();
    QCOMPARE(rcpt, to);

    const QJsonObject headers = got.value("headers").toObject();
    QCOMPARE(headers.value("Subject").toString(), subject);
    QCOMPARE(got.value("from_display_name").toString(), fromName);
    QCOMPARE(headers.value("Organization").toString(), QStringLiteral("Harbour Property Pty Ltd"));
    QCOMPARE(headers.value("X-Mailer").toString(), QStringLiteral("Quorvalen"));
    // Counting "@" checks that every recipient appears in the To header without depending on how
    // it is formatted.
    QCOMPARE(headers.value("To").toString().count(QLatin1Char('@')), to.size());
    QVERIFY(!headers.value("Date").toString().isEmpty());
    QVERIFY(!headers.value("Message-ID").toString().isEmpty());
    QCOMPARE(headers.value("Mime-Version").toString(), QStringLiteral("1.0"));

    // Line ends are turned into LF and outer whitespace trimmed before comparing, since SMTP
    // carries CRLF line ends.
    QCOMPARE(got.value("body").toString().replace(QLatin1String("\r\n"), QLatin1String("\n")).trimmed(), mail.body);
    const QJsonArray attachments = got.value("attachments").toArray();
    QCOMPARE(attachments.size(), 1);
    const QJsonObject attachment = attachments.first().toObject();
    QCOMPARE(attachment.value("filename").toString(), QStringLiteral("statement.pdf"));
    QCOMPARE(attachment.value("content_type").toString(), QStringLiteral("application/pdf"));
    QFile decoded(attachment.value("file").toString());
    QVERIFY(decoded.open(QIODevice::ReadOnly));
    // The attachment is compared byte for byte after the server decodes it, so any byte value
    // damaged by the transfer encoding fails here.
    QCOMPARE(decoded.readAll(), m_pdfBytes);
}

void tst_CurlMailer::headerLineBreaksAreStripped()
{
    MailMessage mail = message();
    // Each header text carries a line break followed by what would read as a new header.
    mail.subject = QStringLiteral("Statement\r\nBcc: thief@example.test");
    mail.fromName = QStringLiteral("Agency\nX-Injected: 1");
    mail.organisation = QStringLiteral("Org\r\nX-Also: 2");
    QCOMPARE(sendError(server(), mail), QString());

    const QJsonObject got = m_server->messages().value(0);
    QStringList names;
    for (const QJsonValue& v : got.value("header_names").toArray())
        names << v.toString().toLower();
    QVERIFY2(!names.contains("bcc") && !names.contains("x-injected") && !names.contains("x-also"), qPrintable(names.join(", ")));
    // The breaks are removed, not replaced, so the rest stays inside the one Subject line.
    QCOMPARE(got.value("headers").toObject().value("Subject").toString(), QStringLiteral("StatementBcc: thief@example.test"));

    // A line break in an address cannot add a recipient: the address is refused as it stands.
    m_server->clear();
    mail.to = {QStringLiteral("owner@example.test\r\nRCPT TO:<thief@example.test>")};
    // The send fails and nothing reaches the server.
    QVERIFY(!sendError(server(), mail).isEmpty());
    QCOMPARE(m_server->messages().size(), 0);
}

void tst_CurlMailer::refusedLogin()
{
    SmtpSettings settings = server(true);
    settings.password = QStringLiteral("wrong-password");
    const QString error = sendError(settings, message());
    QVERIFY(!error.isEmpty());
    // The error text must not echo the password.
    QVERIFY2(!error.contains(QStringLiteral("wrong-password")), qPrintable(error));
    QCOMPARE(m_server->messages().size(), 0);
}

void tst_CurlMailer::refusedBeforeConnecting_data()
{
    QTest::addColumn<QStringList>("to");
    QTest::addColumn<QString>("attachment");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing attachment") << QStringList{"owner@example.test"} << "/nonexistent/statement.pdf"
                                        << "The attachment /nonexistent/statement.pdf cannot be read.";
    // Blank and whitespace-only addresses count as no recipient at all.
    QTest::newRow("no recipient") << QStringList{" ", ""} << QString() << "No recipient address was given.";
}

void tst_CurlMailer::refusedBeforeConnecting()
{
    QFETCH(QStringList, to);
    QFETCH(QString, attachment);
    QFETCH(QString, error);
    MailMessage mail = message();
    mail.to = to;
    mail.attachmentPath = attachment;
    // The exact messages are compared, and an empty server log shows the checks ran before any
    // connection was made.
    QCOMPARE(sendError(server(), mail), error);
    QCOMPARE(m_server->messages().size(), 0);
}

void tst_CurlMailer::unreachable_data()
{
    QTest::addColumn<bool>("listening");
    QTest::newRow("closed port") << false;
    QTest::newRow("accepts but never answers") << true;
}

void tst_CurlMailer::unreachable()
{
    QFETCH(bool, listening);
    QTcpServer silent;
    // Listening picks a free local port; closing it again leaves a port where nothing listens,
    // while staying open with no event loop serving it leaves a connection with no SMTP greeting.
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    const int port = silent.serverPort();
    if (!listening)
        silent.close();

    SmtpSettings settings = server();
    settings.port = port;
    settings.connectTimeoutMs = 400;
    settings.timeoutMs = 800;
    QElapsedTimer clock;
    clock.start();
    const QString error = sendError(settings, message());
    QVERIFY(!error.isEmpty());
    // Both failures must arrive within the short timeouts, well under three seconds, instead of
    // hanging.
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
}

QTEST_GUILESS_MAIN(tst_CurlMailer)
#include "tst_curlmailer.moc"
