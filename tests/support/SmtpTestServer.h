#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>

// A real SMTP server on loopback (tests/support/smtp_sink.py over aiosmtpd), started on a free
// port for the life of the object. It offers AUTH LOGIN and PLAIN for User / Password and keeps
// every message it accepts, decoded by Python's e-mail parser.
class SmtpTestServer {
public:
    static constexpr const char* User = "agent";
    static constexpr const char* Password = "secret";

    SmtpTestServer();
    ~SmtpTestServer();
    SmtpTestServer(const SmtpTestServer&) = delete;
    SmtpTestServer& operator=(const SmtpTestServer&) = delete;

    bool isRunning() const { return m_port > 0; }
    QString startError() const { return m_error; }
    int port() const { return m_port; }

    // The messages received so far, oldest first: "mail_from", "from_display_name", "rcpt_tos",
    // "login" (null without one), "header_names", "headers", "body", "attachments" [{ "filename", "content_type", "file" }].
    QList<QJsonObject> messages() const;
    void clear();

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    int m_port = 0;
    QString m_error;
};
