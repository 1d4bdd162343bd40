#pragma once

#include "mail/imap_mailbox.h"
#include "mail/reply_reader.h"

namespace rekol {

// The replies of the folder of an IMAP server: ImapMailbox fetches the
// first kReplyMessageBytes of each, ParseReplyMessage reads them.
class ImapReplyReader : public ReplyReader {
public:
    ImapReplyReader(MailSettings settings, ImapTimeouts timeouts, std::function<bool()> cancelled);

    ImapResult Open() override { return mailbox_.Open(); }
    quint32 MessageCount() const override { return mailbox_.MessageCount(); }
    ImapResult ReceivedSince(const QDate& since, QList<quint32>& uids) override
    {
        return mailbox_.ReceivedSince(since, uids);
    }
    ImapResult Read(quint32 uid, ReplyMessage& reply) override;

private:
    ImapMailbox mailbox_;
};

} // namespace rekol
