/*
 * Turns a MailMessage and SmtpSettings into one SMTP delivery through libcurl's easy interface.
 * send checks the recipients and the attachment first. It then builds the envelope addresses, the
 * header lines and a MIME body, sets the transfer options on one handle and performs the transfer,
 * turning any failure into a MailError. The helpers in the anonymous namespace keep header values
 * on one line and encode non-ASCII text as RFC 2047 encoded words. Each libcurl list, MIME tree
 * and handle is owned through unique_ptr with CurlDeleter, so each is freed when an exception
 * unwinds.
 */
#include "platform/mail/CurlMailer.h"

#include "platform/mail/MailError.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUuid>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace {

// A header value never spans lines: a typed line break would start a header of its own.
QString oneLine(const QString& text)
{
    QString s = text;
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s.trimmed();
}

bool isAscii(const QString& text)
{
    // Only printable ASCII from 0x20 to 0x7e counts, so a tab or any accented letter sends the
    // whole value through encodedWords.
    for (QChar c : text)
        if (c.unicode() > 0x7e || c.unicode() < 0x20)
            return false;
    return true;
}

// RFC 2047 encoded words, each short enough for one header line, never splitting a character.
QByteArray encodedWords(const QString& text)
{
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString character(text.at(i));
        // A surrogate pair is taken as one character, so its four UTF-8 bytes land in the same
        // word and are never split between two words.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            character += text.at(++i);
        const QByteArray bytes = character.toUtf8();
        // 45 bytes encode to 60 base64 characters. With the 12 characters of "=?UTF-8?B?" and
        // "?=", each word is 72 characters, within the 75 that RFC 2047 allows.
        if (chunk.size() + bytes.size() > 45) {
            words << chunk;
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty())
        words << chunk;
    // Empty text makes no word and so gives an empty result.
    QByteArray out;
    for (const QByteArray& word : words) {
        // Each word after the first goes on a folded continuation line: a CRLF followed by a
        // space.
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + word.toBase64() + "?=";
    }
    return out;
}

QByteArray unstructured(const QString& text)
{
    const QString line = oneLine(text);
    return isAscii(line) ? line.toLatin1() : encodedWords(line);
}

QByteArray mailbox(const QString& name, const QString& address)
{
    const QByteArray angle = "<" + oneLine(address).toUtf8() + ">";
    const QString display = oneLine(name);
    if (display.isEmpty())
        return angle;
    if (!isAscii(display))
        return encodedWords(display) + " " + angle;
    QString quoted = display;
    // Backslashes are doubled before quotes are escaped, so the backslash added before a quote is
    // not doubled again. For example, Ann "A" becomes "Ann \"A\"".
    quoted.replace(QLatin1String("\\"), QLatin1String("\\\\")).replace(QLatin1String("\""), QLatin1String("\\\""));
    return "\"" + quoted.toLatin1() + "\" " + angle;
}

QByteArray messageId(const QString& fromAddress)
{
    // The domain is the text after the first '@'. An empty domain, or one with any character
    // besides letters, digits, dots and hyphens (such as a second '@'), falls back to localhost. A
    // fresh UUID keeps the left part unique.
    QString domain = oneLine(fromAddress).section(QLatin1Char('@'), 1);
    static const QRegularExpression plainDomain(QStringLiteral("^[A-Za-z0-9.-]+$"));
    if (!plainDomain.match(domain).hasMatch())
        domain = QStringLiteral("localhost");
    return "<" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@" + domain.toLatin1() + ">";
}

QByteArray crlfText(const QString& text)
{
    QString s = text;
    // Every form of line break first becomes a lone '\n', so "a\rb\r\nc" ends as "a\r\nb\r\nc"
    // without any CRLF being doubled.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return s.toUtf8();
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

class StringList {
public:
    void append(const QByteArray& line)
    {
        // curl_slist_append returns the list's head, which is the old pointer once the list is
        // non-empty. Releasing before reset keeps unique_ptr from freeing the very node it is
        // handed back. On failure the old list stays owned and is freed during unwinding.
        curl_slist* grown = curl_slist_append(m_list.get(), line.constData());
        if (!grown)
            throw MailError(QStringLiteral("Out of memory while preparing the message."));
        m_list.release();
        m_list.reset(grown);
    }
    curl_slist* get() const { return m_list.get(); }

private:
    std::unique_ptr<curl_slist, CurlDeleter> m_list;
};

} // namespace

CurlMailer::CurlMailer()
{
    // curl_global_init runs once per process, however many mailers are built. call_once makes
    // concurrent first constructions wait for it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void CurlMailer::send(const SmtpSettings& server, const MailMessage& message)
{
    QStringList recipients;
    // Addresses are cleaned of line breaks and surrounding space, and blank ones are dropped. The
    // same cleaned list feeds both RCPT TO and the To header.
    for (const QString& address : message.to)
        if (!oneLine(address).isEmpty())
            recipients << oneLine(address);
    if (recipients.isEmpty())
        throw MailError(QStringLiteral("No recipient address was given."));
    // Both checks come before any handle or connection exists, so a bad message fails without
    // network traffic.
    if (!message.attachmentPath.isEmpty() && !QFileInfo(message.attachmentPath).isReadable())
        throw MailError(QStringLiteral("The attachment %1 cannot be read.").arg(message.attachmentPath));

    // Declared before the handle so that the handle, which points at them, goes first.
    StringList rcpt;
    StringList headers;
    std::unique_ptr<curl_mime, CurlDeleter> mime;
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        throw MailError(QStringLiteral("The mail library could not be started."));
    CURL* c = curl.get();

    QString host = oneLine(server.host);
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    const QByteArray url = QStringLiteral("smtp://%1:%2").arg(host).arg(server.port).toUtf8();
    const QByteArray from = "<" + oneLine(message.fromAddress).toUtf8() + ">";

    for (const QString& address : recipients)
        rcpt.append("<" + address.toUtf8() + ">");

    // For a MIME upload, libcurl sends the CURLOPT_HTTPHEADER lines as the message's top-level
    // headers.
    headers.append("Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1());
    headers.append("From: " + mailbox(message.fromName, message.fromAddress));
    QByteArray toHeader = "To: ";
    for (qsizetype i = 0; i < recipients.size(); ++i)
        toHeader += (i ? ", <" : "<") + recipients.at(i).toUtf8() + ">";
    headers.append(toHeader);
    headers.append("Subject: " + unstructured(message.subject));
    headers.append("Message-ID: " + messageId(message.fromAddress));
    if (!oneLine(message.organisation).isEmpty())
        headers.append("Organization: " + unstructured(message.organisation));
    if (!oneLine(message.mailAgent).isEmpty())
        headers.append("X-Mailer: " + unstructured(message.mailAgent));

    mime.reset(curl_mime_init(c));
    curl_mimepart* text = curl_mime_addpart(mime.get());
    const QByteArray body = crlfText(message.body);
    curl_mime_data(text, body.constData(), size_t(body.size()));
    curl_mime_type(text, "text/plain; charset=UTF-8");
    // Quoted-printable keeps body lines short whatever UTF-8 text they hold.
    curl_mime_encoder(text, "quoted-printable");
    if (!message.attachmentPath.isEmpty()) {
        curl_mimepart* file = curl_mime_addpart(mime.get());
        curl_mime_filedata(file, QFile::encodeName(message.attachmentPath).constData());
        // The type comes from the file name's extension alone. An extension QMimeDatabase does not
        // know gives application/octet-stream.
        const QByteArray type = QMimeDatabase().mimeTypeForFile(message.attachmentPath, QMimeDatabase::MatchExtension).name().toLatin1();
        curl_mime_type(file, type.constData());
        curl_mime_encoder(file, "base64");
    }

    // libcurl writes its detailed message here. The buffer starts zeroed so that an untouched
    // buffer can be recognised afterwards.
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // Only the plain smtp scheme is allowed on this handle.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp");
    // NOSIGNAL keeps libcurl from using signals for its timeouts, which matters when send runs off
    // the main thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(server.connectTimeoutMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(server.timeoutMs));
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    // These are declared outside the branch so their buffers last until curl_easy_perform returns.
    const QByteArray username = server.username.toUtf8();
    const QByteArray password = server.password.toUtf8();
    if (server.login) {
        curl_easy_setopt(c, CURLOPT_USERNAME, username.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
        curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    const CURLcode result = curl_easy_perform(c);
    if (result != CURLE_OK) {
        // The detailed buffer text is preferred. The generic text for the result code is used only
        // when libcurl wrote nothing into the buffer.
        const QString reason = errorText[0] ? QString::fromUtf8(errorText).trimmed() : QString::fromUtf8(curl_easy_strerror(result));
        throw MailError(reason);
    }
}
