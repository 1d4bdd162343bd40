/*
 * Fetches one message by UID through the mailbox and parses its body into the caller's reply only
 * when the fetch succeeded, returning the fetch's result unchanged.
 */
#include "mail/imap_reply_reader.h"

#include <utility>

namespace rekol {

ImapReplyReader::ImapReplyReader(MailSettings settings, ImapTimeouts timeouts, std::function<bool()> cancelled)
    : mailbox_(std::move(settings), timeouts, std::move(cancelled))
{
}

ImapResult ImapReplyReader::Read(quint32 uid, ReplyMessage& reply)
{
    ImapMessage message;
    const ImapResult fetched = mailbox_.Fetch(uid, message);
    if (fetched.ok())
        reply = ParseReplyMessage(message.body);
    return fetched;
}

} // namespace rekol
