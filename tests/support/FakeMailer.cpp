/*
 * When failWith is set, throws it without recording anything; otherwise records the server, the
 * message and the attachment's bytes as read now, empty when there is no path or the file cannot
 * be opened.
 */
#include "FakeMailer.h"

#include <QFile>

void FakeMailer::send(const SmtpSettings& server, const MailMessage& message)
{
    if (!failWith.isEmpty())
        throw MailError(failWith);
    QByteArray bytes;
    QFile file(message.attachmentPath);
    if (!message.attachmentPath.isEmpty() && file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    sent.append({server, message, bytes});
}
