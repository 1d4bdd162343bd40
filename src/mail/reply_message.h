#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QDateTime>
#include <QString>

namespace rekol {

// How much of a message is ever read: the mailbox fetches at most this many
// bytes of each message, and the parser looks at no more, so a large
// attachment is neither transferred nor decoded. libcurl takes no more than
// 300 KB for one command, counting some bytes twice.
inline constexpr qsizetype kReplyMessageBytes = 192 * 1024;
// How much of a reply's text is kept, in bytes as the message carries them.
inline constexpr qsizetype kReplyTextBytes = 64 * 1024;

// What could be read of a message.
enum class ReplyState {
    Read,       // the text as the sender wrote it
    Damaged,    // a text, but something in the message was broken (the reason says what): the text is what
                // could be read of it
    NoText,     // a message without a text of its own (only attachments, or parts past the bounds)
    Unreadable, // not an Internet message at all
};

// One reply as it arrived. Everything in it comes from outside: the ids and
// the address hold printable ASCII only, the subject and the text no control
// characters but line breaks (in the text) and tabs.
struct ReplyMessage {
    ReplyState state = ReplyState::Unreadable;
    QString reason; // empty with Read

    QByteArray from;          // the sender's bare address (the first of "From"), as written; empty when none
    QByteArray messageId;     // without the angle brackets
    QByteArrayList inReplyTo; // the ids "In-Reply-To" names
    QByteArrayList references;
    QDateTime date; // invalid when "Date" is missing or unreadable
    QString subject;

    QString text; // the text/plain part, else the HTML part reduced to text; lines end in '\n'
    bool textFromHtml = false;
    bool textCut = false; // the text went on past kReplyTextBytes
};

// Reads a message (RFC 5322 with MIME) of which at most the first
// kReplyMessageBytes count: its headers, and the first text/plain part that
// is not an attachment (else the first such text/html part), transfer
// encodings undone and decoded from its charset. Parts inside an attached
// message are not its own text. Never fails: what it cannot read, the state
// and the reason say.
ReplyMessage ParseReplyMessage(const QByteArray& raw);

} // namespace rekol
