/*
 * Exports a report to a temporary PDF and sends it as an attachment over SMTP. EmailReport reloads
 * the saved mail settings and builds the server settings from them. It then has the report export
 * callback write into an owner-only file in AppDir's temp folder, checks that the file has
 * content, and hands the message to the mailer. The outcome is reported through EmailSent and
 * EmailStatus, not through exceptions. The TemporaryPdf removes the file when EmailReport's scope
 * ends, whether or not the send succeeded.
 */
#include "shell/DataModule.h"

#include "platform/mail/CurlMailer.h"
#include "platform/mail/MailError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The exported statement holds an owner's figures: it lives owner-only and never outlives the call.
class TemporaryPdf {
public:
    explicit TemporaryPdf(QString path) : m_path(std::move(path))
    {
        // Any leftover file is removed first so that open creates a fresh one with owner-only
        // permissions; an existing file would keep its old mode.
        QFile::remove(m_path);
        QFile file(m_path);
        if (!file.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw MailError(QStringLiteral("The file %1 could not be created: %2").arg(m_path, file.errorString()));
    }
    // The destructor deletes the file, including during stack unwinding when the export or the
    // send throws.
    ~TemporaryPdf() { QFile::remove(m_path); }
    const QString& path() const { return m_path; }
    // Copying is disabled so that two objects never delete the same path.
    TemporaryPdf(const TemporaryPdf&) = delete;
    TemporaryPdf& operator=(const TemporaryPdf&) = delete;

    // An exporter that replaced the file instead of writing into it may have widened its mode.
    void checkWritten() const
    {
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QFileInfo info(m_path);
        // A missing or zero-byte file means the export produced nothing.
        if (!info.isFile() || info.size() == 0)
            throw MailError(QStringLiteral("The report was not exported to %1.").arg(m_path));
    }

private:
    QString m_path;
};

// Example: "a@x, ,b@y" yields two addresses, because parts that are blank after trimming are
// dropped.
QStringList splitAddresses(const QString& to)
{
    QStringList addresses;
    for (const QString& part : to.split(QLatin1Char(',')))
        if (!part.trimmed().isEmpty())
            addresses << part.trimmed();
    return addresses;
}

} // namespace

void TDM::EmailReport(const QString& to, const QString& subject, const QString& body, const QString& pdfFileName)
{
    // These are reset first so that a failed call never reports the previous send's result.
    EmailSent = false;
    EmailStatus.clear();
    try {
        GetEmailOptions();   // the settings as saved, not as last edited

        SmtpSettings server;
        server.host = SMTPHost;
        server.port = SMTPPort;
        server.login = SMTPAuth;
        // The username and password are passed only when authentication is switched on.
        if (SMTPAuth) {
            server.username = SMTPUsername;
            server.password = SMTPPassword;
        }
        server.connectTimeoutMs = EmailConnectTimeoutMs;
        server.timeoutMs = EmailTimeoutMs;

        const QString folder = AppDir + QStringLiteral("temp");
        // If the folder cannot be created, the method returns with this status and EmailSent
        // false, without throwing.
        if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder)) {
            EmailStatus = QStringLiteral("Cannot create folder: ") + folder;
            return;
        }

        TemporaryPdf pdf(folder + QLatin1Char('/') + pdfFileName);
        // This is checked after the file is created, so the destructor still removes the empty
        // file.
        if (!m_reportPdfExport)
            throw MailError(QStringLiteral("No report engine is available to export the report."));
        m_reportPdfExport(pdf.path());
        pdf.checkWritten();

        MailMessage message;
        message.fromAddress = MailFrom;
        message.fromName = AgencyNames;
        message.organisation = AgencyCompany;
        message.mailAgent = QStringLiteral("Quorvalen");
        message.to = splitAddresses(to);
        message.subject = subject;
        message.body = body;
        message.attachmentPath = pdf.path();

        // The mailer is created on first use and kept for later calls; a mailer set beforehand is
        // used as it is.
        if (!m_mailer)
            m_mailer = std::make_unique<CurlMailer>();
        m_mailer->send(server, message);

        EmailSent = true;
        EmailStatus = QStringLiteral("Sent OK");
    } catch (const std::exception& e) {
        EmailStatus = QStringLiteral("Error:") + QString::fromUtf8(e.what());
    } catch (...) {
        EmailStatus = QStringLiteral("Error:The message could not be sent.");
    }
}
