#pragma once

#include "mail/imap_protocol.h"
#include "mail/imap_result.h"
#include "mail/mail_settings.h"

#include <QDate>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace rekol {

// One folder of an IMAP server, read through libcurl and never changed: the
// folder is opened with EXAMINE (read-only, which the server must confirm),
// never SELECT, and messages are read with BODY.PEEK, so none is marked
// read, moved or deleted. The server is "Server" of the settings (an
// imap:// or imaps:// URL whose path is the folder, INBOX when it has none),
// checked and protected as CheckServer says for mail servers: TLS required
// away from this computer unless "Security" is "none", certificates always
// verified, no user or password in the URL. The password comes from the
// settings and goes to the server only as libcurl logs on.
//
// One connection serves every command; when the server drops it, the next
// command connects again. A command that could not be read whole (an answer
// too long, a line without end) ends the connection. The cancel callback is
// asked at least once a second while a command runs; answering true stops
// it within a second.
class ImapMailbox {
public:
    explicit ImapMailbox(MailSettings settings, ImapTimeouts timeouts = {}, std::function<bool()> cancelled = {});
    ~ImapMailbox(); // logs out within a few seconds
    ImapMailbox(const ImapMailbox&) = delete;
    ImapMailbox& operator=(const ImapMailbox&) = delete;

    // Connects, logs on and opens the folder.
    ImapResult Open();
    // How many messages the folder held when it was opened.
    quint32 MessageCount() const { return count_; }
    // The UIDs of the messages the server received on `since` or later
    // (SEARCH SINCE: the server's own date of arrival), ascending.
    ImapResult ReceivedSince(const QDate& since, QList<quint32>& uids);
    // The first kReplyMessageBytes of message `uid`, and its whole size.
    ImapResult Fetch(quint32 uid, ImapMessage& message);
    // Logs out and closes the connection (the destructor does it too).
    void Close();
    // Every byte the server sent since the mailbox was made.
    qint64 BytesReceived() const;

private:
    struct Connection;

    bool Connect();
    ImapResult Examine();
    ImapResult Command(const QByteArray& command, ImapAnswer& answer);
    ImapResult Run(const QByteArray& command, ImapAnswer& answer, bool* lostConnection = nullptr);
    void Drop();

    MailSettings settings_;
    ImapTimeouts timeouts_;
    std::function<bool()> cancelled_;
    std::unique_ptr<Connection> connection_;
    QByteArray folder_; // as a quoted IMAP string
    quint32 count_ = 0;
    bool examined_ = false;
    qint64 received_ = 0;
};

} // namespace rekol
