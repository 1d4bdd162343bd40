#pragma once

#include "mail/imap_result.h"
#include "mail/reply_message.h"

#include <QDate>
#include <QList>

namespace rekol {

// The replies in a mailbox folder, read and never changed (ImapMailbox and
// ParseReplyMessage behind it, in the mail plugin); a fake in tests.
class ReplyReader {
public:
    virtual ~ReplyReader() = default;
    // Connects, logs on and opens the folder read-only.
    virtual ImapResult Open() = 0;
    // How many messages the folder held when it was opened.
    virtual quint32 MessageCount() const = 0;
    // The UIDs of the messages received on `since` or later, ascending.
    virtual ImapResult ReceivedSince(const QDate& since, QList<quint32>& uids) = 0;
    // Message `uid` as a reply: what could be read of it is in `reply`.
    virtual ImapResult Read(quint32 uid, ReplyMessage& reply) = 0;
};

} // namespace rekol
