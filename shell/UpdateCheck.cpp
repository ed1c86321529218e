/*
 * Checks for a newer release by fetching a short key=value version file over http or https and
 * comparing its version with the running one. fetch waits in a local event loop and hands the body
 * to interpret, which fills a Result; message turns that Result into text for the user. A failure
 * at any step comes back as a Result with outcome Failed and an error text.
 */
#include "shell/UpdateCheck.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QTimer>
#include <QVersionNumber>

#include <memory>

namespace UpdateCheck {

namespace {

QVersionNumber parseVersion(const QString& text)
{
    qsizetype end = 0;
    // end receives how far the parse got. When text is left after the number, as in "6.5 beta",
    // which stops at 3 of 8 characters, the result is null, so trailing junk is never taken for a
    // version.
    const QVersionNumber version = QVersionNumber::fromString(text.trimmed(), &end);
    // 6.4 and 6.4.0.0 are the same version.
    return end == text.trimmed().size() ? version.normalized() : QVersionNumber();
}

bool isWebAddress(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

Result failed(const QString& error)
{
    Result result;
    result.error = error;
    return result;
}

} // namespace

bool isDue(const QDateTime& lastCheck, const QDateTime& now)
{
    // The comparison is strict: a check made exactly 14 days ago is not yet due.
    return lastCheck.addDays(IntervalDays) < now;
}

bool isNewer(const QString& available, const QString& running)
{
    const QVersionNumber a = parseVersion(available);
    const QVersionNumber r = parseVersion(running);
    return !a.isNull() && !r.isNull() && QVersionNumber::compare(a, r) > 0;
}

Result interpret(const QByteArray& versionFile, const QString& running)
{
    Result result;
    for (const QByteArray& raw : versionFile.split('\n')) {
        // Trimming also drops the \r that splitting on \n leaves behind, so files with CRLF line
        // endings read the same.
        const QString line = QString::fromUtf8(raw).trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed().toLower();
        // Only the first = splits the line, so a download address keeps any = in its query. Keys
        // ignore case, and a later line with the same key wins.
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("version"))
            result.available = value;
        else if (key == QLatin1String("download"))
            result.download = value;
    }
    // A file without a parsable version fails as a whole; the download read so far is dropped with
    // the fresh Result.
    if (parseVersion(result.available).isNull())
        return failed(QStringLiteral("The version file holds no version number."));
    // A missing or non-web download address falls back to WebsiteUrl, so a Newer message always
    // names a web address.
    if (!isWebAddress(QUrl(result.download)))
        result.download = QString::fromLatin1(WebsiteUrl);
    // Equal and older versions both count as Current.
    result.outcome = isNewer(result.available, running) ? Outcome::Newer : Outcome::Current;
    return result;
}

QUrl versionFileUrl(const QString& iniPath)
{
    const QSettings ini(iniPath, QSettings::IniFormat);
    // A missing INI file or a missing key both give the default address.
    return QUrl(ini.value(QStringLiteral("Update/URL"), QString::fromLatin1(DefaultVersionFileUrl)).toString());
}

Result fetch(const QUrl& url, const QString& running, int timeoutMs)
{
    if (!isWebAddress(url))
        return failed(QStringLiteral("%1 is no web address.").arg(url.toString()));

    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Quorvalen"));
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = network.get(request);
    QEventLoop loop;
    // finished is also emitted after an abort, so both the transfer timeout and the size limit end
    // the wait.
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A version file is a few lines; anything larger is not one.
    bool tooLarge = false;
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, &tooLarge](qint64 received, qint64) {
        if (received > MaxFileBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    // A reply that is already finished will not emit finished again, and exec would then never
    // return.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    // Taking ownership here makes every return below delete the reply. Because owned is declared
    // after network, the reply is destroyed before its manager.
    const std::unique_ptr<QNetworkReply> owned(reply);
    if (!reply->isFinished()) {
        // The wait ended early: the program is closing.
        reply->abort();
        return failed(QStringLiteral("The check was interrupted."));
    }
    // This is checked before error() because the abort also sets an operation-canceled error,
    // whose text would hide the real cause.
    if (tooLarge)
        return failed(QStringLiteral("The file at %1 is too large to be a version file.").arg(url.toString()));
    if (reply->error() != QNetworkReply::NoError)
        return failed(reply->errorString());
    return interpret(reply->read(MaxFileBytes), running);
}

QString message(const Result& result, const QString& running)
{
    // Failed breaks out of the switch, so it, and any value outside the enum, gets the failure
    // text below.
    switch (result.outcome) {
    case Outcome::Newer:
        return QStringLiteral("A newer version of Quorvalen is available.\n\n"
                              "This computer runs version %1; version %2 can be had from\n%3")
            .arg(running, result.available, result.download);
    case Outcome::Current:
        return QStringLiteral("Quorvalen is up to date: this computer runs version %1.").arg(running);
    case Outcome::Failed:
        break;
    }
    return QStringLiteral("The check for Quorvalen updates failed:\n%1").arg(result.error);
}

void log(const QString& logPath, const QDateTime& when, const QString& line)
{
    QFile file(logPath);
    // When the log cannot be opened, nothing is written and no error is given; Text mode writes
    // the platform's line ending.
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write((when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral("  ") + line + QLatin1Char('\n')).toUtf8());
}

} // namespace UpdateCheck
