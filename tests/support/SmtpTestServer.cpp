/*
 * Runs the Python SMTP sink as a child process that writes each received message as a numbered
 * JSON file in a temporary folder, and reads those files back. The constructor does not throw: on
 * failure it records the reason in m_error and leaves the port at 0. The sink reports readiness by
 * printing a line with PORT and the port number. Destruction terminates the process and kills it
 * if it has not ended within three seconds.
 */
#include "SmtpTestServer.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>

#include <algorithm>

SmtpTestServer::SmtpTestServer()
{
    const QString source = qEnvironmentVariable("QUORVALEN_SOURCE_DIR");
    if (source.isEmpty()) {
        m_error = QStringLiteral("QUORVALEN_SOURCE_DIR is not set (run the test through ctest)");
        return;
    }
    // The system interpreter is the one with python3-aiosmtpd.
    QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    if (python.isEmpty())
        python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(python, {source + QStringLiteral("/tests/support/smtp_sink.py"), QStringLiteral("--out"), m_folder.path(),
                             QStringLiteral("--user"), QString::fromLatin1(User), QStringLiteral("--password"), QString::fromLatin1(Password)});
    if (!m_process.waitForStarted(5000)) {
        m_error = QStringLiteral("python3 did not start: ") + m_process.errorString();
        return;
    }
    // Waits for the first whole line, giving up if the sink exits. Each wait lasts up to ten
    // seconds, but the loop repeats while the process keeps running.
    while (!m_process.canReadLine() && m_process.state() == QProcess::Running)
        m_process.waitForReadyRead(10000);
    const QByteArray line = m_process.readLine().trimmed();
    if (!line.startsWith("PORT ")) {
        m_error = QStringLiteral("the SMTP sink did not start: ") + QString::fromUtf8(line);
        return;
    }
    // For the line "PORT 2525", mid(5) leaves "2525". A non-number gives 0, which isRunning
    // reports as not running.
    m_port = line.mid(5).toInt();
}

SmtpTestServer::~SmtpTestServer()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

QList<QJsonObject> SmtpTestServer::messages() const
{
    QList<int> numbers;
    // Files are sorted by the number before the dot rather than by name, so 10.json comes after
    // 9.json. A name without a number counts as 0.
    for (const QString& name : QDir(m_folder.path()).entryList({QStringLiteral("*.json")}, QDir::Files))
        numbers << name.section(QLatin1Char('.'), 0, 0).toInt();
    std::sort(numbers.begin(), numbers.end());
    QList<QJsonObject> result;
    for (int n : numbers) {
        QFile file(m_folder.filePath(QString::number(n) + QStringLiteral(".json")));
        if (file.open(QIODevice::ReadOnly))
            result << QJsonDocument::fromJson(file.readAll()).object();
    }
    return result;
}

void SmtpTestServer::clear()
{
    for (const QString& name : QDir(m_folder.path()).entryList(QDir::Files))
        QFile::remove(m_folder.filePath(name));
}
