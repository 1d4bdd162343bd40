#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <map>

namespace rekol::test {

// A real IMAP server for tests: a private Dovecot with a configuration of
// its own in a temporary folder, one user (User(), Password()) in a
// passwd-file and a maildir beside it, listening on a free port of
// 127.0.0.1 without TLS. Started by the constructor, stopped by the
// destructor. It must run as root (Dovecot reads the mail as the user
// "mail").
class ImapTestServer {
public:
    ImapTestServer();
    ~ImapTestServer();
    ImapTestServer(const ImapTestServer&) = delete;
    ImapTestServer& operator=(const ImapTestServer&) = delete;

    bool IsRunning() const { return running_; }
    // Why it did not start, and Dovecot's log.
    QString Log() const;
    int Port() const { return port_; }
    // "imap://127.0.0.1:PORT/FOLDER".
    QString Url(const QString& folder = QStringLiteral("INBOX")) const;
    static QString User() { return QStringLiteral("overseer"); }
    static QString Password() { return QStringLiteral("secret"); }

    // Makes a folder (its name in UTF-8, as the user sees it).
    bool CreateFolder(const QString& folder);
    // Ends every connection of the user, as a server restarting would.
    bool DropConnections();
    // Puts a message into the folder with `doveadm save`, the server's date
    // of its arrival `received` (now when invalid). Answers its UID, 0 when
    // doveadm failed.
    quint32 Save(const QByteArray& message, const QDateTime& received = {},
                 const QString& folder = QStringLiteral("INBOX"));
    // The flags of every message of the folder by UID, as Dovecot keeps
    // them ("\Seen \Answered", "" for none).
    std::map<quint32, QString> Flags(const QString& folder = QStringLiteral("INBOX")) const;

private:
    QByteArray Doveadm(const QStringList& arguments, const QByteArray& input = {}, bool* ok = nullptr) const;

    QTemporaryDir dir_;
    QString why_;
    int port_ = 0;
    qint64 pid_ = 0;
    bool running_ = false;
};

// An IMAP server that misbehaves on purpose, for the failures a real one
// does not show: the way is chosen by the mode. It speaks just enough
// IMAP (LOGIN, EXAMINE, UID SEARCH, UID FETCH, LOGOUT) to get there.
class FakeImapServer {
public:
    enum class Mode {
        EndlessGreeting, // the greeting is a line that never ends
        EndlessLiteral,  // FETCH announces a literal and sends bytes without end
        WholeMessage,    // FETCH ignores the bound asked for and sends 10 MB
        TagInMessage,    // FETCH sends a message holding lines that look like the reply to the command
        ReadWrite,       // EXAMINE answers [READ-WRITE]
        SilentFetch,     // FETCH is never answered
        RefusedLogin,    // LOGIN is answered "NO [AUTHENTICATIONFAILED] Authentication failed."
    };

    explicit FakeImapServer(Mode mode);
    ~FakeImapServer();
    FakeImapServer(const FakeImapServer&) = delete;
    FakeImapServer& operator=(const FakeImapServer&) = delete;

    bool IsRunning() const { return running_; }
    QString Log() const;
    // "imap://127.0.0.1:PORT/INBOX".
    QString Url() const;

private:
    QTemporaryDir dir_;
    QProcess process_;
    int port_ = 0;
    bool running_ = false;
};

} // namespace rekol::test
