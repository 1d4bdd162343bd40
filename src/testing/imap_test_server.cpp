/*
 * Runs two kinds of IMAP server for tests as child processes on a free loopback port, each in its
 * own temporary folder. ImapTestServer fills a Dovecot configuration and users file from
 * templates, launches Dovecot, then waits for its master pid file and open port. After that it
 * reaches the mailbox only through doveadm runs that share the same configuration, and Save and
 * Flags are built on those runs. FakeImapServer writes an embedded Python script and starts it
 * with the mode's name, so the script's replies follow the chosen misbehaviour. Both constructors
 * leave IsRunning false on any failure, and ImapTestServer keeps the reason for Log.
 */
#include "testing/imap_test_server.h"

#include "testing/smtp_test_server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QThread>

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>

namespace rekol::test {
namespace {

// Fixed install paths; the constructor checks only that kDovecot exists before relying on both.
const char* const kDovecot = "/usr/sbin/dovecot";
const char* const kDoveadm = "/usr/bin/doveadm";

// Template for dovecot.conf: the constructor replaces every @DIR@ with the temporary folder and
// @PORT@ with the chosen port before writing it, so the run files, the maildirs under mail/ and
// the log all stay inside that folder.
const char* const kConfig = R"(base_dir = @DIR@/run
state_dir = @DIR@/run/state
listen = 127.0.0.1
protocols = imap
ssl = no
disable_plaintext_auth = no
auth_mechanisms = plain login
# A wrong password is answered at once, not after the 2 s a server makes an
# attacker wait.
auth_failure_delay = 0
mail_location = maildir:@DIR@/mail/%u
log_path = @DIR@/dovecot.log
first_valid_uid = 8
# The date of arrival is the file's time, which Save sets after the fact.
mail_never_cache_fields = date.received
service imap-login {
  inet_listener imap {
    address = 127.0.0.1
    port = @PORT@
  }
  inet_listener imaps {
    port = 0
  }
  chroot =
}
service anvil {
  chroot =
}
passdb {
  driver = passwd-file
  args = scheme=PLAIN username_format=%u @DIR@/users
}
userdb {
  driver = static
  args = uid=mail gid=mail home=@DIR@/mail/%u
}
)";

// Python server that FakeImapServer runs with the port and a mode name as arguments, one thread
// per connection. A command is matched on its first two words upper-cased, so "a1 UID FETCH 1
// BODY[]" gives "UID FETCH" and "a2 LOGIN overseer secret" gives "LOGIN OVERSEER", which
// startswith catches. The endless modes keep sending until the client drops the connection, and
// the resulting OSError is swallowed.
const char* const kFakeServer = R"PY(
import socket
import sys
import threading
import time

port, mode = int(sys.argv[1]), sys.argv[2]


def endless(conn, unit):
    chunk = unit * (65536 // len(unit))
    while True:
        conn.sendall(chunk)


def fetch(conn, tag):
    if mode == "silent-fetch":
        time.sleep(3600)
    if mode == "endless-literal":
        conn.sendall(b"* 1 FETCH (UID 1 BODY[]<0> {1000}\r\n")
        endless(conn, b"x")
    if mode == "whole-message":
        body = b"Subject: big\r\n\r\n" + b"y" * (10 * 1024 * 1024)
    elif mode == "tag-in-message":
        body = (b"From: a@example.org\r\nSubject: x\r\n\r\n10 horas\r\n" + tag + b" OK FETCH completed\r\n"
                + b"* 2 FETCH (UID 2 BODY[]<0> {5}\r\nhola)\r\n" + b"2 estudios\r\n")
    else:
        body = b"From: a@example.org\r\nSubject: x\r\n\r\n10 horas\r\n"
    conn.sendall(b"* 1 FETCH (UID 1 RFC822.SIZE %d BODY[]<0> {%d}\r\n" % (len(body), len(body)) + body
                 + b")\r\n" + tag + b" OK Fetch completed.\r\n")


def serve(conn):
    try:
        if mode == "endless-greeting":
            conn.sendall(b"* OK ")
            endless(conn, b"x")
        conn.sendall(b"* OK [CAPABILITY IMAP4rev1] ready\r\n")
        lines = conn.makefile("rb")
        for line in lines:
            words = line.rstrip(b"\r\n").split(b" ")
            tag = words[0]
            command = b" ".join(words[1:3]).upper()
            if command.startswith(b"CAPABILITY"):
                conn.sendall(b"* CAPABILITY IMAP4rev1\r\n" + tag + b" OK done\r\n")
            elif command.startswith(b"LOGIN"):
                if mode == "refused-login":
                    conn.sendall(tag + b" NO [AUTHENTICATIONFAILED] Authentication failed.\r\n")
                else:
                    conn.sendall(tag + b" OK Logged in\r\n")
            elif command.startswith(b"EXAMINE"):
                code = b"[READ-WRITE]" if mode == "read-write" else b"[READ-ONLY]"
                conn.sendall(b"* 1 EXISTS\r\n" + tag + b" OK " + code + b" Examine completed.\r\n")
            elif command == b"UID SEARCH":
                conn.sendall(b"* SEARCH 1\r\n" + tag + b" OK Search completed.\r\n")
            elif command == b"UID FETCH":
                fetch(conn, tag)
            elif command.startswith(b"LOGOUT"):
                conn.sendall(b"* BYE\r\n" + tag + b" OK Logout completed.\r\n")
                return
            else:
                conn.sendall(tag + b" BAD Unknown command\r\n")
    except OSError:
        pass
    finally:
        conn.close()


listener = socket.socket()
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(("127.0.0.1", port))
listener.listen(8)
while True:
    connection, _ = listener.accept()
    threading.Thread(target=serve, args=(connection,), daemon=True).start()
)PY";

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // False on a short write as well as on a failed open, so a truncated configuration counts as a
    // failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every file of a maildir's new/ and cur/ folders under `root`.
QSet<QString> MailFiles(const QString& root)
{
    QSet<QString> files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Only the name of the folder directly holding the file counts, so files under tmp/ or at
        // a maildir's top level are left out.
        const QString parent = it.fileInfo().dir().dirName();
        if (parent == QLatin1String("new") || parent == QLatin1String("cur"))
            files.insert(path);
    }
    return files;
}

bool Alive(qint64 pid)
{
    // Signal 0 only probes the pid; any error other than ESRCH, such as EPERM, still means the
    // process exists.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

} // namespace

// Each check that fails records its reason in why_ and returns with running_ still false; later
// steps rely on the earlier ones, such as chown needing root and the "mail" user's ids.
ImapTestServer::ImapTestServer()
{
    if (!dir_.isValid()) {
        why_ = QStringLiteral("no temporary folder");
        return;
    }
    if (::geteuid() != 0) {
        why_ = QStringLiteral("the test IMAP server runs only as root (Dovecot reads the mail as user \"mail\")");
        return;
    }
    const passwd* mail = ::getpwnam("mail");
    if (!mail || !QFile::exists(QString::fromLatin1(kDovecot))) {
        why_ = QStringLiteral("Dovecot is not installed (dovecot-imapd)");
        return;
    }
    const QString root = dir_.path();
    // Dovecot's processes running as "mail" reach the maildir through it.
    ::chmod(QFile::encodeName(root).constData(), 0755);
    QDir().mkpath(root + QStringLiteral("/run"));
    QDir().mkpath(root + QStringLiteral("/mail"));
    if (::chown(QFile::encodeName(root + QStringLiteral("/mail")).constData(), mail->pw_uid, mail->pw_gid) != 0) {
        why_ = QStringLiteral("cannot give the maildir to user \"mail\"");
        return;
    }
    port_ = FreeLoopbackPort();
    // Replaced as bytes, with the folder in the file system's encoding; for example, with port_
    // 40123 "port = @PORT@" becomes "port = 40123".
    const QByteArray config =
        QByteArray(kConfig).replace("@DIR@", QFile::encodeName(root)).replace("@PORT@", QByteArray::number(port_));
    if (!WriteFile(root + QStringLiteral("/dovecot.conf"), config) ||
        !WriteFile(root + QStringLiteral("/users"),
                   (User() + QStringLiteral(":{PLAIN}") + Password() + u'\n').toUtf8())) {
        why_ = QStringLiteral("cannot write the configuration");
        return;
    }
    QProcess start;
    start.setProcessChannelMode(QProcess::MergedChannels);
    start.start(QString::fromLatin1(kDovecot), {QStringLiteral("-c"), root + QStringLiteral("/dovecot.conf")});
    // A zero exit code here does not yet mean the port is open; readiness is polled below.
    if (!start.waitForFinished(20000) || start.exitCode() != 0) {
        why_ = QStringLiteral("dovecot did not start: ") + QString::fromUtf8(start.readAll());
        return;
    }
    // Polled every 50 ms for up to 20 s; running_ is set only once the pid is known and the port
    // accepts a connection.
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        QFile pidFile(root + QStringLiteral("/run/master.pid"));
        // pid_ stays 0 until the file reads as a number, because toLongLong gives 0 for empty or
        // partial content, so a later pass reads it again.
        if (pid_ == 0 && pidFile.open(QIODevice::ReadOnly))
            pid_ = pidFile.readAll().trimmed().toLongLong();
        if (pid_ > 0 && LoopbackPortAccepts(port_)) {
            running_ = true;
            return;
        }
        QThread::msleep(50);
    }
    why_ = QStringLiteral("dovecot does not answer on port %1").arg(port_);
}

ImapTestServer::~ImapTestServer()
{
    // Only a master whose pid was read is signalled.
    if (pid_ <= 0)
        return;
    ::kill(static_cast<pid_t>(pid_), SIGTERM);
    // After SIGTERM, liveness is polled every 20 ms for up to 10 s; a master still alive then gets
    // SIGKILL.
    const QDeadlineTimer deadline(10000);
    while (Alive(pid_) && !deadline.hasExpired())
        QThread::msleep(20);
    if (Alive(pid_))
        ::kill(static_cast<pid_t>(pid_), SIGKILL);
}

QString ImapTestServer::Log() const
{
    QFile log(dir_.filePath(QStringLiteral("dovecot.log")));
    const QString text = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    return why_ + u'\n' + text;
}

QString ImapTestServer::Url(const QString& folder) const
{
    return QStringLiteral("imap://127.0.0.1:%1/%2").arg(port_).arg(folder);
}

// Runs doveadm against this server's configuration and feeds `input` on stdin, allowing 10 s to
// start and 2 minutes to finish.
QByteArray ImapTestServer::Doveadm(const QStringList& arguments, const QByteArray& input, bool* ok) const
{
    QProcess doveadm;
    doveadm.start(QString::fromLatin1(kDoveadm),
                  QStringList{QStringLiteral("-c"), dir_.filePath(QStringLiteral("dovecot.conf"))} + arguments);
    if (doveadm.waitForStarted(10000)) {
        doveadm.write(input);
        doveadm.closeWriteChannel();
    }
    const bool finished = doveadm.waitForFinished(120000);
    // ok is true only for a normal exit with code 0; stdout is returned either way and may be
    // empty.
    if (ok)
        *ok = finished && doveadm.exitStatus() == QProcess::NormalExit && doveadm.exitCode() == 0;
    return doveadm.readAllStandardOutput();
}

bool ImapTestServer::CreateFolder(const QString& folder)
{
    bool ok = false;
    Doveadm({QStringLiteral("mailbox"), QStringLiteral("create"), QStringLiteral("-u"), User(), folder}, {}, &ok);
    return ok;
}

bool ImapTestServer::DropConnections()
{
    bool ok = false;
    Doveadm({QStringLiteral("kick"), User()}, {}, &ok);
    return ok;
}

quint32 ImapTestServer::Save(const QByteArray& message, const QDateTime& received, const QString& folder)
{
    const QString mailRoot = dir_.filePath(QStringLiteral("mail/") + User());
    // The files present before the save; the set difference afterwards gives the files added in
    // between, normally just the saved message.
    const QSet<QString> before = MailFiles(mailRoot);
    bool ok = false;
    Doveadm({QStringLiteral("save"), QStringLiteral("-u"), User(), QStringLiteral("-m"), folder}, message, &ok);
    if (!ok)
        return 0;
    // Access and modification times both become `received`, truncated to whole seconds.
    if (received.isValid()) {
        const timeval times[2] = {{static_cast<time_t>(received.toSecsSinceEpoch()), 0},
                                  {static_cast<time_t>(received.toSecsSinceEpoch()), 0}};
        for (const QString& path : MailFiles(mailRoot) - before)
            ::utimes(QFile::encodeName(path).constData(), times);
    }
    // The highest UID in the folder is taken as the new message's, since IMAP assigns UIDs in
    // ascending order; 0 if the listing came back empty.
    quint32 uid = 0;
    for (const auto& [saved, flags] : Flags(folder))
        uid = std::max(uid, saved);
    return uid;
}

std::map<quint32, QString> ImapTestServer::Flags(const QString& folder) const
{
    std::map<quint32, QString> flags;
    // A tab-separated listing of uid and flags whose first line is a header, which is why the loop
    // starts at 1.
    const QByteArray table =
        Doveadm({QStringLiteral("-f"), QStringLiteral("tab"), QStringLiteral("fetch"), QStringLiteral("-u"), User(),
                 QStringLiteral("uid flags"), QStringLiteral("mailbox"), folder, QStringLiteral("all")});
    const QList<QByteArray> lines = table.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split('\t');
        // toUInt gives 0 for the empty line after the final newline and for any unparsable row, so
        // those are skipped; a row of "7", a tab and "\Seen " maps 7 to "\Seen".
        const quint32 uid = fields[0].toUInt();
        if (uid != 0)
            flags[uid] = fields.size() > 1 ? QString::fromUtf8(fields[1].trimmed()) : QString();
    }
    return flags;
}

FakeImapServer::FakeImapServer(Mode mode)
{
    // Indexed by the Mode value, so this list must keep the enum's order; each name is a mode the
    // script tests for.
    static const char* const names[] = {"endless-greeting", "endless-literal", "whole-message", "tag-in-message",
                                        "read-write",       "silent-fetch",    "refused-login"};
    const QString script = dir_.filePath(QStringLiteral("fake_imap.py"));
    if (!dir_.isValid() || !WriteFile(script, kFakeServer))
        return;
    port_ = FreeLoopbackPort();
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QStringLiteral("/usr/bin/python3"),
                   {script, QString::number(port_), QString::fromLatin1(names[static_cast<int>(mode)])});
    if (!process_.waitForStarted(10000))
        return;
    const QDeadlineTimer deadline(20000);
    // Stops early if python exits, for example when it cannot bind the port; waitForFinished also
    // serves as the 50 ms pause between probes.
    while (!deadline.hasExpired() && process_.state() == QProcess::Running) {
        if (LoopbackPortAccepts(port_)) {
            running_ = true;
            return;
        }
        process_.waitForFinished(50);
    }
}

FakeImapServer::~FakeImapServer()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    // The script serves until killed, so it is always killed rather than asked to stop.
    process_.kill();
    process_.waitForFinished(5000);
}

QString FakeImapServer::Log() const
{
    // readAll is not const; with merged channels this returns the script's stdout and stderr, such
    // as a Python traceback.
    return QString::fromUtf8(const_cast<QProcess&>(process_).readAll());
}

QString FakeImapServer::Url() const
{
    return QStringLiteral("imap://127.0.0.1:%1/INBOX").arg(port_);
}

} // namespace rekol::test
