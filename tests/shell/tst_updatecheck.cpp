/*
 * Checks UpdateCheck. It compares dotted version numbers, reads the version file, fetches it over
 * HTTP, turns down non-web addresses, takes the address from an ini file and appends to a log.
 * VersionServer gives fetch a real HTTP peer on loopback that counts requests, so tests see both
 * the parsed outcome and that exactly one request was made. fetch and interpret return a Result
 * with an outcome, the available version, a download address and an error text. message turns a
 * Result into the text shown to the user.
 */
#include "shell/UpdateCheck.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

// A one-page web server on loopback: answers every request with the same status and body.
class VersionServer : public QObject {
public:
    VersionServer(QByteArray status, QByteArray body) : m_status(std::move(status)), m_body(std::move(body))
    {
        // Each pending connection gets its own read handler. The socket is the handler's context
        // object, so the handler is dropped along with the socket.
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // Bytes are gathered until the blank line that ends the request headers, since
                    // a request may arrive in several reads.
                    m_request += socket->readAll();
                    if (!m_request.contains("\r\n\r\n"))
                        return;
                    // Counted only once a full header has arrived.
                    ++requests;
                    // Content-Length and Connection: close tell the client where the body ends.
                    socket->write("HTTP/1.1 " + m_status + "\r\nContent-Type: text/plain\r\nContent-Length: "
                                  + QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body);
                    socket->disconnectFromHost();
                });
                // Sockets are freed once the peer has gone after disconnectFromHost.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // No port is given, so any free loopback port is taken; url reads it back.
        m_server.listen(QHostAddress::LocalHost);
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/quorvalen_v6/updates/Quorvalen.INF").arg(m_server.serverPort())); }
    int requests = 0;

private:
    QTcpServer m_server;
    QByteArray m_status;
    QByteArray m_body;
    QByteArray m_request;
};

class tst_UpdateCheck : public QObject {
    Q_OBJECT
private slots:
    void versionComparison_data();
    void versionComparison();
    void versionFile_data();
    void versionFile();
    void fetchFromServer_data();
    void fetchFromServer();
    void onlyWebAddressesAreRead();
    void addressComesFromSettings();
    void logAppends();
};

using UpdateCheck::Outcome;

void tst_UpdateCheck::versionComparison_data()
{
    QTest::addColumn<QString>("available");
    QTest::addColumn<QString>("running");
    QTest::addColumn<bool>("newer");
    // Parts compare as numbers, so 6.10 beats 6.9. Missing parts count as zero, so 6.4 equals
    // 6.4.0.0. Text that is not purely dotted numbers is never newer.
    QTest::newRow("newer build") << "6.4.0.1" << "6.4.0.0" << true;
    QTest::newRow("newer major") << "7.0" << "6.4.0.0" << true;
    QTest::newRow("same") << "6.4.0.0" << "6.4.0.0" << false;
    QTest::newRow("same, shorter") << "6.4" << "6.4.0.0" << false;
    QTest::newRow("older") << "6.3.9.9" << "6.4.0.0" << false;
    QTest::newRow("numbers, not text") << "6.10.0.0" << "6.9.0.0" << true;
    QTest::newRow("not a version") << "latest" << "6.4.0.0" << false;
    QTest::newRow("trailing words") << "6.5 beta" << "6.4.0.0" << false;
}

void tst_UpdateCheck::versionComparison()
{
    QFETCH(QString, available);
    QFETCH(QString, running);
    QFETCH(bool, newer);
    QCOMPARE(UpdateCheck::isNewer(available, running), newer);
}

void tst_UpdateCheck::versionFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("available");
    QTest::addColumn<QString>("download");
    // Keys match regardless of case and surrounding spaces. CR LF endings are accepted and section
    // and ';' lines are skipped. Without a download line, or with a non-web one, the website
    // address is offered instead.
    QTest::newRow("newer with address") << QByteArray("version=6.5.0.0\ndownload=https://get.example/q6.5\n")
                                        << Outcome::Newer << "6.5.0.0" << "https://get.example/q6.5";
    QTest::newRow("spaces, CR LF and comments") << QByteArray("[Quorvalen]\r\n Version = 6.5 \r\n; note\r\n")
                                                << Outcome::Newer << "6.5" << UpdateCheck::WebsiteUrl;
    QTest::newRow("current") << QByteArray("version=6.4.0.0\n") << Outcome::Current << "6.4.0.0" << UpdateCheck::WebsiteUrl;
    // Only a web address is offered; anything else falls back to the maker's site.
    QTest::newRow("download not a web address") << QByteArray("version=6.5\ndownload=file:///tmp/setup.sh\n")
                                                << Outcome::Newer << "6.5" << UpdateCheck::WebsiteUrl;
    // A body with no version line fails, and the error must not be empty.
    QTest::newRow("no version") << QByteArray("<html>Not found</html>") << Outcome::Failed << QString() << QString();
}

void tst_UpdateCheck::versionFile()
{
    QFETCH(QByteArray, file);
    QFETCH(Outcome, outcome);
    QFETCH(QString, available);
    QFETCH(QString, download);
    const UpdateCheck::Result result = UpdateCheck::interpret(file, QStringLiteral("6.4.0.0"));
    QCOMPARE(result.outcome, outcome);
    if (outcome == Outcome::Failed) {
        QVERIFY(!result.error.isEmpty());
        return;
    }
    QCOMPARE(result.available, available);
    QCOMPARE(result.download, download);
}

void tst_UpdateCheck::fetchFromServer_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("message");
    QTest::newRow("newer") << QByteArray("200 OK") << QByteArray("version=6.5.0.0\ndownload=https://get.example/q\n")
                           << Outcome::Newer
                           << "A newer version of Quorvalen is available.\n\nThis computer runs version 6.4.0.0; "
                              "version 6.5.0.0 can be had from\nhttps://get.example/q";
    QTest::newRow("current") << QByteArray("200 OK") << QByteArray("version=6.4.0.0\n") << Outcome::Current
                             << "Quorvalen is up to date: this computer runs version 6.4.0.0.";
    // A non-200 status fails whatever the body holds.
    QTest::newRow("not found") << QByteArray("404 Not Found") << QByteArray("gone") << Outcome::Failed
                               << "The check for Quorvalen updates failed:\n";
    // A 200 KiB body fails, and the message goes on to name the file.
    QTest::newRow("far too large") << QByteArray("200 OK") << QByteArray(200 * 1024, 'x') << Outcome::Failed
                                   << "The check for Quorvalen updates failed:\nThe file at";
}

void tst_UpdateCheck::fetchFromServer()
{
    QFETCH(QByteArray, status);
    QFETCH(QByteArray, body);
    QFETCH(Outcome, outcome);
    QFETCH(QString, message);
    VersionServer server(status, body);
    const UpdateCheck::Result result = UpdateCheck::fetch(server.url(), QStringLiteral("6.4.0.0"), 5000);
    // Exactly one request reaches the server in every case, including a refused body.
    QCOMPARE(server.requests, 1);
    QCOMPARE(result.outcome, outcome);
    // Only the start of the message is compared, since failure texts go on with details; the full
    // text is printed on a mismatch.
    QVERIFY2(UpdateCheck::message(result, QStringLiteral("6.4.0.0")).startsWith(message),
             qPrintable(UpdateCheck::message(result, QStringLiteral("6.4.0.0"))));
}

void tst_UpdateCheck::onlyWebAddressesAreRead()
{
    // A file URL, an ftp URL and an empty address all fail with an error ending in 'is no web
    // address.'
    for (const QString& address : {QStringLiteral("file:///etc/hostname"), QStringLiteral("ftp://127.0.0.1/v"), QString()}) {
        const UpdateCheck::Result result = UpdateCheck::fetch(QUrl(address), QStringLiteral("6.4.0.0"), 1000);
        QCOMPARE(result.outcome, Outcome::Failed);
        QVERIFY(result.error.endsWith(QStringLiteral("is no web address.")));
    }
}

void tst_UpdateCheck::addressComesFromSettings()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Quorvalen.ini"));
    // With no ini file the built-in default address is used; an [Update] URL key written afterward
    // takes over.
    QCOMPARE(UpdateCheck::versionFileUrl(ini), QUrl(QString::fromLatin1(UpdateCheck::DefaultVersionFileUrl)));
    QFile file(ini);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Update]\nURL=http://127.0.0.1:8080/v.txt\n");
    file.close();
    QCOMPARE(UpdateCheck::versionFileUrl(ini), QUrl(QStringLiteral("http://127.0.0.1:8080/v.txt")));
}

void tst_UpdateCheck::logAppends()
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QString::fromLatin1(UpdateCheck::LogFileName));
    UpdateCheck::log(log, QDateTime(QDate(2024, 5, 31), QTime(17, 45, 2)), QStringLiteral("first"));
    UpdateCheck::log(log, QDateTime(QDate(2024, 6, 1), QTime(8, 0)), QStringLiteral("second"));
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Each entry is the local timestamp, two spaces and the text on its own line, and a second
    // call appends.
    QCOMPARE(file.readAll(), QByteArray("2024-05-31 17:45:02  first\n2024-06-01 08:00:00  second\n"));
}

QTEST_MAIN(tst_UpdateCheck)
#include "tst_updatecheck.moc"
