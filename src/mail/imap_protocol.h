#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace rekol {

// The texts of IMAP (RFC 3501) that the mailbox writes and reads.

// A folder's name as an IMAP quoted string, non-ASCII characters in modified
// UTF-7; nothing when it holds a control character.
std::optional<QByteArray> ImapFolderName(const QString& folder);
// A date as SEARCH takes it ("1-Mar-2025"), in English whatever the locale.
QByteArray ImapDate(const QDate& date);

// One message of a FETCH answer.
struct ImapMessage {
    quint32 uid = 0;
    qint64 size = -1; // RFC822.SIZE: the whole message's size, -1 when not given
    QByteArray body;  // BODY[] as sent (at most the part asked for)
    bool hasBody = false;
};

// What the server said, read from the bytes it sent for one command
// (everything before it on the connection may come first: the greeting, the
// log-on).
struct ImapAnswer {
    bool complete = false;         // ends in a tagged reply, every literal whole
    QByteArray status;             // of the last tagged reply: "OK", "NO" or "BAD"
    QByteArray text;               // its text after the status, e.g. "[READ-ONLY] Examine completed."
    QByteArray refusal;            // the first tagged "NO" or "BAD" reply, from the status on
    std::optional<quint32> exists; // "* N EXISTS"
    QList<quint32> found;          // the UIDs of "* SEARCH"
    std::vector<ImapMessage> messages;
};

// Reads the server's bytes, literals by their length, so a message that
// holds lines like a server's reply is taken for what it is.
ImapAnswer ParseImapAnswer(const QByteArray& bytes);

} // namespace rekol
