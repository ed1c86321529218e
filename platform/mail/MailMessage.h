#pragma once

#include <QString>
#include <QStringList>

// One e-mail: plain text with at most one attached file. Header texts may hold anything the user
// typed; the mailer keeps line breaks out of the headers.
struct MailMessage {
    QString fromAddress;
    QString fromName;
    QString organisation;   // the Organization header; none when empty
    QString mailAgent;      // the X-Mailer header; none when empty
    QStringList to;         // one address each
    QString subject;
    QString body;
    QString attachmentPath; // empty for none; a named file that cannot be read is an error
};
