#pragma once

#include "platform/mail/MailMessage.h"
#include "platform/mail/SmtpSettings.h"

// Hands one message to an SMTP server. Raises MailError with the reason when it was not accepted.
// An interface so that code that sends mail can be tested with a recording fake.
class Mailer {
public:
    virtual ~Mailer() = default;
    virtual void send(const SmtpSettings& server, const MailMessage& message) = 0;
};
