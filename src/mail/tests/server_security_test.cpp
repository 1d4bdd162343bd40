#include "mail/server_security.h"
#include "res/string_table.h"

#include <QUrl>

#include <gtest/gtest.h>

using namespace rekol;

namespace {

TEST(ServerSecurityTest, TlsIsRequiredAwayFromThisComputerUnlessSecurityIsNone)
{
    struct Case {
        QString server;
        QString user;
        QString security;
        ServerSecurity expected;
    };
    const Case cases[] = {
        {QStringLiteral("smtps://smtp.example.org:465"), {}, {}, ServerSecurity::ImplicitTls},
        {QStringLiteral("SMTPS://smtp.example.org"), {}, QStringLiteral("none"), ServerSecurity::ImplicitTls},
        {QStringLiteral("smtp://smtp.example.org:587"), {}, {}, ServerSecurity::RequiredStartTls},
        {QStringLiteral("smtp://192.168.1.10:25"), {}, {}, ServerSecurity::RequiredStartTls},
        {QStringLiteral("smtp://smtp.example.org:587"), QStringLiteral("rek"), {}, ServerSecurity::RequiredStartTls},
        {QStringLiteral("smtp://127.0.0.1:25"), {}, {}, ServerSecurity::OptionalStartTls},
        {QStringLiteral("smtp://127.0.0.2:25"), {}, {}, ServerSecurity::OptionalStartTls},
        {QStringLiteral("smtp://localhost:25"), {}, {}, ServerSecurity::OptionalStartTls},
        {QStringLiteral("smtp://[::1]:25"), {}, {}, ServerSecurity::OptionalStartTls},
        {QStringLiteral("smtp://127.0.0.1:25"), QStringLiteral("rek"), {}, ServerSecurity::RequiredStartTls},
        {QStringLiteral("smtp://localhost.example.org:25"), {}, {}, ServerSecurity::RequiredStartTls},
        {QStringLiteral("smtp://smtp.example.org:25"), {}, QStringLiteral("none"), ServerSecurity::None},
        {QStringLiteral("smtp://smtp.example.org:25"), QStringLiteral("rek"), QStringLiteral(" NONE "),
         ServerSecurity::None},
    };
    for (const Case& c : cases) {
        const ServerCheck check = CheckServer({c.server, QStringLiteral("rek@example.org"), c.user, {}, c.security});
        EXPECT_EQ(check.state, MailOk) << c.server.toStdString() << ": " << check.reason.toStdString();
        EXPECT_EQ(check.problem, ServerProblem::None);
        EXPECT_EQ(check.security, c.expected) << c.server.toStdString() << " " << c.user.toStdString() << " "
                                              << c.security.toStdString();
    }
}

TEST(ServerSecurityTest, CredentialsInTheUrlAndUnknownSecurityAreRefusedWithTheReason)
{
    struct Case {
        QString server;
        QString security;
        ServerProblem problem;
        QString reason;
    };
    const Case cases[] = {
        {QString(), {}, ServerProblem::NoServer, QStringLiteral("no hay ningún servidor de correo configurado")},
        {QStringLiteral("smtp.example.org"), {}, ServerProblem::NotSmtpUrl,
         QStringLiteral("el servidor \"smtp.example.org\" no es una dirección smtp:// ni smtps://")},
        // Wrong in another way too: the reason shows the server without them.
        {QStringLiteral("http://bob:s3cret@smtp.example.org"), {}, ServerProblem::NotSmtpUrl,
         QStringLiteral("el servidor \"http://smtp.example.org\" no es una dirección smtp:// ni smtps://")},
        {QStringLiteral("smtp://bob:s3cret@smtp.example.org:99999"), {}, ServerProblem::NotSmtpUrl,
         QStringLiteral("el servidor \"smtp://smtp.example.org:99999\" no es una dirección smtp:// ni smtps://")},
        {QStringLiteral("smtps://bob:s3c@ret@"), {}, ServerProblem::NotSmtpUrl,
         QStringLiteral("el servidor \"smtps://\" no es una dirección smtp:// ni smtps://")},
        {QStringLiteral("bob:s3cret@smtp.example.org"), {}, ServerProblem::NotSmtpUrl,
         QStringLiteral("el servidor \"smtp.example.org\" no es una dirección smtp:// ni smtps://")},
        {QStringLiteral("smtp://bob:s3cret@smtp.example.org:587"), {}, ServerProblem::Credentials,
         FormatMessage(LoadResString(IDS_SERVER_CREDENTIALS), QStringLiteral("smtp://smtp.example.org:587"))},
        {QStringLiteral("smtps://bob@smtp.example.org"), {}, ServerProblem::Credentials,
         FormatMessage(LoadResString(IDS_SERVER_CREDENTIALS), QStringLiteral("smtps://smtp.example.org"))},
        {QStringLiteral("smtp://smtp.example.org"), QStringLiteral("tls"), ServerProblem::BadSecurity,
         FormatMessage(LoadResString(IDS_BAD_SECURITY), QStringLiteral("tls"))},
    };
    for (const Case& c : cases) {
        const ServerCheck check = CheckServer({c.server, QStringLiteral("rek@example.org"), {}, {}, c.security});
        EXPECT_EQ(check.state, c.problem == ServerProblem::NoServer ? MailNoLibrary : MailBadLibrary);
        EXPECT_EQ(check.problem, c.problem) << c.server.toStdString();
        EXPECT_EQ(check.reason, c.reason);
        EXPECT_FALSE(check.reason.contains(QStringLiteral("s3cret")));
    }
}

TEST(ServerSecurityTest, OnlyAServerOnThisComputerIsLoopback)
{
    struct Case {
        QString server;
        bool loopback;
    };
    const Case cases[] = {
        {QStringLiteral("smtp://127.0.0.1:25"), true},
        {QStringLiteral("smtp://127.255.255.254"), true},
        {QStringLiteral("smtp://127.1"), true}, // the URL reads it as 127.0.0.1
        {QStringLiteral("smtp://2130706433"), true},
        {QStringLiteral("smtp://LocalHost:25"), true},
        {QStringLiteral("smtp://[::1]:25"), true},
        {QStringLiteral("smtp://[0:0:0:0:0:0:0:1]"), true},
        {QStringLiteral("smtp://[::1%25lo]:25"), true},
        {QStringLiteral("smtp://[::ffff:127.0.0.1]:25"), true},
        {QStringLiteral("smtp://[::ffff:7f00:2]"), true},
        {QStringLiteral("smtp://128.0.0.1"), false},
        {QStringLiteral("smtp://126.255.255.255"), false},
        {QStringLiteral("smtp://0.0.0.0"), false},
        {QStringLiteral("smtp://127.0.0.1."), false},
        {QStringLiteral("smtp://127.0.0.1.example.org"), false},
        {QStringLiteral("smtp://localhost."), false},
        {QStringLiteral("smtp://localhost.example.org"), false},
        {QStringLiteral("smtp://[::]"), false},
        {QStringLiteral("smtp://[::2]"), false},
        {QStringLiteral("smtp://[::127.0.0.1]"), false},
        {QStringLiteral("smtp://[::ffff:128.0.0.1]"), false},
        {QStringLiteral("smtp://[fe80::1%25lo]"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsLoopbackHost(QUrl(c.server).host()), c.loopback) << c.server.toStdString();
        const ServerCheck check = CheckServer({c.server, QStringLiteral("rek@example.org"), {}, {}, {}});
        EXPECT_EQ(check.security, c.loopback ? ServerSecurity::OptionalStartTls : ServerSecurity::RequiredStartTls)
            << c.server.toStdString();
    }
    for (const QString& host : {QString(), QStringLiteral("127.0.0.1 "), QString::fromUtf8("127.0.0.1\0", 10),
                                QString::fromUtf8("１２７.0.0.1")})
        EXPECT_FALSE(IsLoopbackHost(host)) << host.toStdString();
}

} // namespace
