#pragma once

#include "platform/mail/Mailer.h"

// SMTP through libcurl: STARTTLS whenever the server offers it, login (AUTH LOGIN) when the
// settings ask for it, the body as UTF-8 quoted-printable text and the attachment in base64.
class CurlMailer : public Mailer {
public:
    CurlMailer();
    void send(const SmtpSettings& server, const MailMessage& message) override;
};
