/*
 * Runs a real SMTP server for tests by writing a Python handler module into a temporary folder and
 * starting python3's aiosmtpd with it on a loopback port. The constructor then polls the port
 * until it accepts connections. Each accepted message leaves a JSON summary in the folder's
 * "messages" subfolder, which Messages reads back. The file also holds raw-socket helpers for
 * finding or holding loopback ports, and a wrapper that makes a self-signed certificate with
 * openssl.
 */
#include "testing/smtp_test_server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace rekol::test {
namespace {

// The handler aiosmtpd loads through "-c". from_cli hands the positional arguments that follow the
// class name straight to __init__, and each empty one means "off": refuse and refuse_rcpt become
// None, and data_delay becomes 0. The summary is written as .tmp and then renamed to .json, so a
// reader listing *.json only ever sees finished files.
const char* const kCaptureModule = R"PY(
import asyncio
import base64
import email
import email.utils
import json
import os
from email import policy


class Capture:
    """Saves every message as NNN.json in a folder, or refuses it with a reply;
    refuses one recipient address when told; refuses every log-on when told
    (offering AUTH without TLS); waits before it answers a message when told."""

    def __init__(self, folder, refuse="", refuse_rcpt="", refuse_login="", data_delay=""):
        self.folder = folder
        self.refuse = refuse or None
        self.refuse_rcpt = refuse_rcpt or None
        self.data_delay = float(data_delay or 0)
        self.count = 0
        if refuse_login:
            # aiosmtpd's own log-on check refuses everybody; this only lets
            # it be offered without TLS.
            import aiosmtpd.smtp
            aiosmtpd.smtp.SMTP.__init__.__kwdefaults__["auth_require_tls"] = False

    @classmethod
    def from_cli(cls, parser, *args):
        return cls(*args)

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.refuse_rcpt and address == self.refuse_rcpt:
            return "550 5.1.1 User unknown"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.data_delay:
            await asyncio.sleep(self.data_delay)
        if self.refuse:
            return self.refuse
        raw = email.message_from_bytes(envelope.content, policy=policy.compat32)
        message = email.message_from_bytes(envelope.content, policy=policy.default)
        body = message.get_body(preferencelist=("plain",))
        try:
            date_ok = email.utils.parsedate_to_datetime(raw["Date"]) is not None
        except (TypeError, ValueError):
            date_ok = False
        summary = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "subject": message["Subject"],
            "raw_subject": raw["Subject"],
            "from": message["From"],
            "to": message["To"],
            "date": raw["Date"],
            "date_ok": date_ok,
            "message_id": raw["Message-ID"],
            "body": body.get_content() if body is not None else None,
            "body_charset": body.get_content_charset() if body is not None else None,
            "body_encoding": body["Content-Transfer-Encoding"] if body is not None else None,
            "attachments": [
                {
                    "filename": part.get_filename(),
                    "content_type": part.get_content_type(),
                    "encoding": part["Content-Transfer-Encoding"],
                    "data": base64.b64encode(part.get_payload(decode=True)).decode("ascii"),
                }
                for part in message.iter_attachments()
            ],
        }
        self.count += 1
        name = os.path.join(self.folder, "%03d" % self.count)
        with open(name + ".eml", "wb") as f:
            f.write(envelope.content)
        with open(name + ".tmp", "w", encoding="utf-8") as f:
            json.dump(summary, f, ensure_ascii=False)
        os.rename(name + ".tmp", name + ".json")
        return "250 OK"
)PY";

} // namespace

// A blocking connect that is closed at once; a refused connection, or a failure to create the
// socket, gives false.
bool LoopbackPortAccepts(int port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(s);
    return ok;
}

namespace {

// A socket bound to 127.0.0.1 on a port the system picks; -1 on failure.
int BindLoopback(int& port)
{
    // The zeroed address leaves sin_port at 0, so bind lets the system pick a free port, and
    // getsockname reads the port it chose.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(s);
        return -1;
    }
    // The port is only set on success; on failure the caller's value is left untouched.
    port = ntohs(address.sin_port);
    return s;
}

} // namespace

// Binds and closes at once, so the port is free when this returns; 0 when binding failed.
int FreeLoopbackPort()
{
    int port = 0;
    const int s = BindLoopback(port);
    if (s >= 0)
        ::close(s);
    return port;
}

SmtpTestServer::SmtpTestServer() : SmtpTestServer(Options{}) {}

// Every early return leaves running_ false, so a caller checks IsRunning and can look at Log for
// the cause.
SmtpTestServer::SmtpTestServer(const Options& options)
{
    if (!dir_.isValid())
        return;
    QFile module(dir_.filePath(QStringLiteral("rekol_smtp_capture.py")));
    if (!module.open(QIODevice::WriteOnly) || module.write(kCaptureModule) < 0)
        return;
    module.close();
    const QString folder = dir_.filePath(QStringLiteral("messages"));
    QDir().mkpath(folder);

    // The port is picked before the server starts because aiosmtpd needs it in its "-l" argument.
    port_ = FreeLoopbackPort();
    QStringList args = {QStringLiteral("-m"), QStringLiteral("aiosmtpd"), QStringLiteral("-n"), QStringLiteral("-l"),
                        QStringLiteral("127.0.0.1:%1").arg(port_)};
    if (!options.certFile.isEmpty()) {
        args << QStringLiteral("--smtpscert") << options.certFile << QStringLiteral("--smtpskey") << options.keyFile;
        tls_ = true;
    }
    // Order matters: folder, refuse reply, refused recipient, refuse-login flag and delay line up
    // with Capture.__init__'s parameters. An empty QString stands for "off" because the Python
    // side treats "" as false.
    args << QStringLiteral("-c") << QStringLiteral("rekol_smtp_capture.Capture") << folder << options.refuseReply
         << options.refuseRecipient << (options.refuseLogin ? QStringLiteral("1") : QString())
         << (options.dataReplyDelay > 0 ? QString::number(options.dataReplyDelay) : QString());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // PYTHONPATH lets "rekol_smtp_capture.Capture" import the module written above.
    // PYTHONDONTWRITEBYTECODE keeps Python from writing a __pycache__ into the temporary folder.
    env.insert(QStringLiteral("PYTHONPATH"), dir_.path());
    env.insert(QStringLiteral("PYTHONDONTWRITEBYTECODE"), QStringLiteral("1"));
    process_.setProcessEnvironment(env);
    // Merged channels make Log return stdout and stderr together.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QStringLiteral("/usr/bin/python3"), args);
    if (!process_.waitForStarted(10000))
        return;
    // Waits up to 20 s for the port to accept, but stops early when the process exits.
    // waitForFinished(50) serves as a 50 ms pause between tries that also notices an exit.
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() && process_.state() == QProcess::Running) {
        if (LoopbackPortAccepts(port_)) {
            running_ = true;
            return;
        }
        process_.waitForFinished(50);
    }
}

SmtpTestServer::~SmtpTestServer()
{
    // A stop is first asked for with terminate, and kill follows only when the process is still
    // alive after 5 s.
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

QString SmtpTestServer::Log() const
{
    // readAll drains the buffer, so a second call returns only output that arrived since the
    // first. const_cast is needed because reading a QProcess changes it.
    return QString::fromUtf8(const_cast<QProcess&>(process_).readAll());
}

QString SmtpTestServer::Url() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(tls_ ? QStringLiteral("smtps") : QStringLiteral("smtp")).arg(port_);
}

std::vector<QJsonObject> SmtpTestServer::Messages() const
{
    std::vector<QJsonObject> messages;
    const QDir folder(dir_.filePath(QStringLiteral("messages")));
    // The handler names files with "%03d" (001, 002, ...), so sorting by name gives the order the
    // messages were accepted.
    for (const QString& name : folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        // A file that cannot be opened is skipped, and one whose text is not valid JSON yields an
        // empty object.
        if (file.open(QIODevice::ReadOnly))
            messages.push_back(QJsonDocument::fromJson(file.readAll()).object());
    }
    return messages;
}

SilentListener::SilentListener()
{
    // After listen, the kernel completes handshakes even though nothing ever calls accept, so
    // clients connect but never get a greeting. If listen fails, Port reports 0.
    socket_ = BindLoopback(port_);
    if (socket_ >= 0 && ::listen(socket_, 4) != 0) {
        ::close(socket_);
        socket_ = -1;
        port_ = 0;
    }
}

SilentListener::~SilentListener()
{
    if (socket_ >= 0)
        ::close(socket_);
}

bool MakeSelfSignedCertificate(const QString& certFile, const QString& keyFile)
{
    QProcess openssl;
    // -nodes leaves the key unencrypted so the server can load it without a passphrase; the
    // certificate is valid for 2 days with CN 127.0.0.1.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-keyout"), keyFile, QStringLiteral("-out"),
                   certFile});
    // False when openssl cannot start or does not finish within 30 s, as well as when it crashes
    // or exits non-zero.
    return openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
}

} // namespace rekol::test
