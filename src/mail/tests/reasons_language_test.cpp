// The reasons Rekol gives itself under a message (the mail transports', the
// lock's) come in the program's language; a server's or libcurl's own words
// stay as they are, after a lead in that language.
#include "fs/group_lock.h"
#include "mail/curl_library.h"
#include "mail/imap_mailbox.h"
#include "mail/server_security.h"
#include "mail/smtp_transport.h"
#include "testing/languages.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <QTemporaryDir>

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <functional>

using namespace rekol;

namespace {

struct Case {
    const char* what;
    std::function<QString()> reason;
    QString spanish;
    QString english;
};

// A mail server that is never reached: the checks fail before.
const QString kServer = QStringLiteral("smtp://127.0.0.1:1");

MailSettings Settings(const QString& server, const QString& from = {})
{
    MailSettings settings;
    settings.server = server;
    settings.from = from;
    return settings;
}

QString LockedTwice(const QString& path)
{
    GroupFileLock first;
    if (!first.Take(path, std::chrono::milliseconds(0)))
        return QStringLiteral("the first lock was not taken");
    GroupFileLock second;
    Failure why;
    if (second.Take(path, std::chrono::milliseconds(0), &why))
        return QStringLiteral("the second lock was taken");
    return why.Text();
}

TEST(ReasonsLanguageTest, RekolsOwnReasonsFollowTheLanguage)
{
    static int argc = 1;
    static char name[] = "rekol_mail_tests";
    static char* argv[] = {name, nullptr};
    const QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString group = dir.filePath(QStringLiteral("Grupo.k09"));
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString host = QSysInfo::machineHostName();

    const Case cases[] = {
        {"no server", [] { return CheckServer({}).reason; },
         QStringLiteral("no hay ningún servidor de correo configurado"), QStringLiteral("no mail server is set")},
        {"not an SMTP server", [] { return CheckServer(Settings(QStringLiteral("smtp.example.org"))).reason; },
         QStringLiteral("el servidor \"smtp.example.org\" no es una dirección smtp:// ni smtps://"),
         QStringLiteral("the server \"smtp.example.org\" is not an smtp:// or smtps:// address")},
        {"not an IMAP server",
         [] { return ImapMailbox(Settings(QStringLiteral("smtp://127.0.0.1/INBOX"))).Open().reason; },
         QStringLiteral("el servidor \"smtp://127.0.0.1/INBOX\" no es una dirección imap:// ni imaps://"),
         QStringLiteral("the server \"smtp://127.0.0.1/INBOX\" is not an imap:// or imaps:// address")},
        {"sender", [] { return SmtpTransport(Settings(kServer, QStringLiteral("Rek"))).Open().reason; },
         QStringLiteral("el remitente \"Rek\" no es una dirección de correo electrónico"),
         QStringLiteral("the sender \"Rek\" is not an e-mail address")},
        {"no recipient",
         [] {
             SmtpTransport transport(Settings(kServer, QStringLiteral("rek@example.org")));
             return transport.SendMail({}, 0).reason;
         },
         QStringLiteral("el mensaje no tiene destinatario"), QStringLiteral("the message has no recipient")},
        {"no STARTTLS", [] { return CurlFailureWords(CURLE_USE_SSL_FAILED, "STARTTLS not supported."); },
         QStringLiteral("el servidor no ofrece STARTTLS: no se envió nada sin cifrar"),
         QStringLiteral("the server does not offer STARTTLS: nothing was sent unencrypted")},
        {"no answer", [] { return CurlFailureWords(CURLE_OPERATION_TIMEDOUT, "Operation timed out after 5000 ms"); },
         QStringLiteral("el servidor no respondió a tiempo"), QStringLiteral("the server did not answer in time")},
        {"libcurl's words",
         [] { return CurlFailureWords(CURLE_COULDNT_CONNECT, "Failed to connect to 127.0.0.1 port 1"); },
         QStringLiteral("La conexión falló: Failed to connect to 127.0.0.1 port 1"),
         QStringLiteral("The connection failed: Failed to connect to 127.0.0.1 port 1")},
        {"libcurl's words without a buffer", [] { return CurlFailureWords(CURLE_COULDNT_RESOLVE_HOST, ""); },
         QStringLiteral("La conexión falló: Couldn't resolve host name"),
         QStringLiteral("The connection failed: Couldn't resolve host name")},
        {"the server's words", [] { return ServerReplied(QStringLiteral("550 5.1.1 User unknown")); },
         QStringLiteral("El servidor respondió: 550 5.1.1 User unknown"),
         QStringLiteral("The server replied: 550 5.1.1 User unknown")},
        {"the lock", [&] { return LockedTwice(group); },
         group + " está en uso: rekol_mail_tests (proceso " + pid + " en " + host + ") lo tiene abierto para escribir",
         group + " is in use: rekol_mail_tests (process " + pid + " on " + host + ") has it open for writing"},
    };
    for (const QString& language : test::ProgramLanguages()) {
        ASSERT_TRUE(test::UseLanguage(language));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(c.reason().toStdString(), (language == QLatin1String("en") ? c.english : c.spanish).toStdString())
                << language.toStdString();
        }
    }
    ASSERT_TRUE(test::UseLanguage(test::ProgramLanguages().constFirst()));
}

} // namespace
