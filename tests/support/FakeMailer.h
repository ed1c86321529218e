#pragma once

#include "platform/mail/MailError.h"
#include "platform/mail/Mailer.h"

#include <QList>

// Records what would have been sent, and fails on request, for code that sends mail.
class FakeMailer : public Mailer {
public:
    struct Sent {
        SmtpSettings server;
        MailMessage message;
        QByteArray attachment;   // the attachment's bytes as they were when sent
    };

    void send(const SmtpSettings& server, const MailMessage& message) override;

    QList<Sent> sent;
    QString failWith;   // when set, every send raises this
};
