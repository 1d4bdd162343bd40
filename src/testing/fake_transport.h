#pragma once

#include "mail/mail_transport.h"

#include <vector>

namespace rekol::test {

// Records what a mail object hands over and answers as told.
class FakeTransport : public MailTransport {
public:
    OpenResult Open() override
    {
        ++opens;
        return {openState, openReason};
    }
    SendResult SendMail(const MailMessage& message, std::uint32_t flags) override
    {
        sent.push_back(message);
        sentFlags.push_back(flags);
        return {status, reason, messageId};
    }
    void Cancel() override { ++cancels; }

    MailState openState = MailOk;
    QString openReason;
    std::uint32_t status = SUCCESS_SUCCESS;
    QString reason;
    QByteArray messageId; // told back with a message taken
    int opens = 0;
    int cancels = 0;
    std::vector<MailMessage> sent;
    std::vector<std::uint32_t> sentFlags;
};

} // namespace rekol::test
