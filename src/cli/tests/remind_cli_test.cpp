// rekol-cli remind --missing: what it would do, what it did, and what it
// remembers, against a real SMTP server.
#include "cli/tests/cli_in_process.h"
#include "data/builder/group_builder.h"
#include "settings/reminder_log.h"
#include "testing/data_home.h"
#include "testing/read_all.h"
#include "testing/smtp_test_server.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rekol;
using test::CliRun;
using test::SmtpTestServer;

namespace {

// Fixture group with four publishers, numbered 1 to 4 in the order added. Ana (1) and Rosa (4)
// have addresses and are the ones a --missing round picks. Luis (2) already has a report, so he is
// never listed. Eva (3) has no address and only shows up as "no e-mail 3".
class RemindCliTest : public ::testing::Test {
protected:
    // Keeps the group file's bytes so each test can check that reminding never writes to it.
    void SetUp() override
    {
        GroupBuilder b(5, 2);
        b.AddPublisher("Ana", "Ruiz").Email("ana@example.org");
        b.AddPublisher("Luis", "Vega").Email("luis@example.org").Report(2, 0, true, 1);
        b.AddPublisher("Eva", "Sanz");
        // A display-name address is printed whole on stdout, but the server's envelope recipient
        // is only the bare address.
        b.AddPublisher("Rosa", "Mora").Email("Rosa Mora <rosa@example.org>");
        ASSERT_TRUE(b.WriteTo(file));
        before = test::ReadAll(file);
    }
    // Rewrites the settings file on each call; `more` is appended after From so a test can add
    // another section. An empty server string gives a Mail section with no server.
    void Configure(const QString& server, const QString& more = {})
    {
        QFile f(settings);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[Mail]\nServer=%1\nFrom=rek@example.org\n%2").arg(server, more).toUtf8());
    }
    CliRun Cli(const QStringList& args)
    {
        // Every run gets the same --today, so each reminder is for the same report month.
        return test::RunCliInProcess(args + QStringList{"--today", "2024-04-02", "--settings", settings});
    }
    // The log is found from the group file's path but kept apart from it, which is how reminders
    // can be remembered while FILE stays unchanged.
    std::vector<ReminderRecord> Log() const { return ReminderLog(ReminderLogPath(file)).Read(); }

    test::TemporaryDataHome home;
    QTemporaryDir dir;
    QString file = dir.filePath("Grupo.k09");
    QString settings = dir.filePath("rekol.ini");
    QByteArray before;
};

TEST_F(RemindCliTest, MissingListsThenRemindsEachOnceADay)
{
    SmtpTestServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Log().toStdString();
    Configure(server.Url());

    // The rows run in order against one server and one log, so each row depends on the ones before
    // it; `arrived` is the running total at the server, not the count a row sends.
    struct Case {
        QStringList args;
        int exitCode;
        QString out;
        QString err;          // empty: none
        std::size_t arrived;  // messages at the server afterwards
    };
    const Case cases[] = {
        {{"remind", file, "--missing"}, 0,
         "would remind 1 ana@example.org\nwould remind 4 Rosa Mora <rosa@example.org>\nno e-mail 3\n", "", 0},
        {{"remind", file}, 2, "", "give either --publisher I or --missing", 0},
        {{"remind", file, "--missing", "--publisher", "1", "--yes"}, 2, "", "give either --publisher I or --missing",
         0},
        {{"remind", "--yes", file, "--missing"}, 0,
         "reminded 1 ana@example.org\nreminded 4 Rosa Mora <rosa@example.org>\n", "", 2},
        // Within the day both are left out, and said so on stderr.
        {{"remind", file, "--missing"}, 0, "no e-mail 3\n",
         "omitido 1: ya se le recordó en las últimas 24 horas\nomitido 4: ya se le recordó en las últimas 24 horas", 2},
        {{"remind", file, "--missing", "--yes"}, 0, "",
         "omitido 1: ya se le recordó en las últimas 24 horas\nomitido 4: ya se le recordó en las últimas 24 horas", 2},
        // Asked for by name, he gets one all the same.
        {{"remind", file, "--publisher", "1"}, 0, "Recordatorio enviado a ana@example.org.\n", "ana@example.org", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun run = Cli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, c.out);
        // An empty `err` demands a silent stderr; otherwise only a substring is required, since
        // stderr may carry more.
        if (c.err.isEmpty())
            EXPECT_EQ(run.err, QString());
        else
            EXPECT_TRUE(run.err.contains(c.err)) << run.err.toStdString();
        // Traced through the rows: 0, 0, 0, then 2 after the --yes round, still 2 for both rounds
        // within the day, then 3 for the one asked for by number.
        EXPECT_EQ(server.Messages().size(), c.arrived);
    }
    const auto arrived = server.Messages();
    ASSERT_EQ(arrived.size(), 3u);
    EXPECT_EQ(arrived[0]["rcpt_tos"].toArray(), QJsonArray({"ana@example.org"}));
    EXPECT_EQ(arrived[1]["rcpt_tos"].toArray(), QJsonArray({"rosa@example.org"}));
    const std::vector<ReminderRecord> log = Log();
    // Dry runs, refused argument sets and skipped publishers add nothing to the log.
    ASSERT_EQ(log.size(), 3u) << "the round's two and the one asked for";
    // Log order matches arrival order, so log record k and message k refer to the same reminder
    // and their message ids must agree.
    const int publishers[] = {1, 4, 1};
    for (std::size_t k = 0; k < log.size(); ++k) {
        EXPECT_EQ(log[k].publisher, publishers[k]);
        EXPECT_EQ(log[k].year, 2024);
        // With --today 2024-04-02 the recorded month is 2, the report month that the body names as
        // Marzo.
        EXPECT_EQ(log[k].month, 2);
        EXPECT_EQ(QString::fromLatin1(log[k].messageId), arrived[k]["message_id"].toString());
    }
    EXPECT_EQ(test::ReadAll(file), before) << "FILE itself never changes";
}

TEST_F(RemindCliTest, AFailedReminderIsSaidAndTheRoundGoesOn)
{
    SmtpTestServer::Options options;
    options.refuseRecipient = "ana@example.org";
    SmtpTestServer server(options);
    ASSERT_TRUE(server.IsRunning()) << server.Log().toStdString();
    Configure(server.Url());
    const CliRun run = Cli({"remind", file, "--missing", "--yes"});
    // Exit 5 reports that at least one reminder failed, while the others in the round are still
    // sent.
    EXPECT_EQ(run.exitCode, 5);
    EXPECT_EQ(run.out, "reminded 4 Rosa Mora <rosa@example.org>\n");
    EXPECT_TRUE(run.err.startsWith("no recordado 1: El servidor respondió: 550")) << run.err.toStdString();
    EXPECT_EQ(server.Messages().size(), 1u);
    // Only Rosa's reminder is logged; a refused one is not, which is why Ana is picked again in
    // the next round.
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].publisher, 4);

    // The one that failed is not left out of the next round.
    EXPECT_EQ(Cli({"remind", file, "--missing"}).out, "would remind 1 ana@example.org\nno e-mail 3\n");

    // An empty Server value leaves no mail server. Rosa is still within her 24 hours and is
    // skipped first; Ana then fails for lack of a server, giving exit 5 with nothing on stdout.
    Configure(QString());
    const CliRun none = Cli({"remind", file, "--missing", "--yes"});
    EXPECT_EQ(none.exitCode, 5);
    EXPECT_EQ(none.out, QString());
    EXPECT_EQ(none.err, "omitido 4: ya se le recordó en las últimas 24 horas\nno recordado 1: no hay ningún servidor de correo configurado\n");
}

TEST_F(RemindCliTest, TheReminderSaysHowToAnswerOnlyWhenRepliesAreRead)
{
    SmtpTestServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Log().toStdString();
    // Only when an [Imap] section is present does the body add the line on how to answer with
    // figures.
    Configure(server.Url(), "\n[Imap]\nServer=imaps://mail.example.org/INBOX\n");
    ASSERT_EQ(Cli({"remind", file, "--publisher", "1"}).exitCode, 0);
    Configure(server.Url());
    ASSERT_EQ(Cli({"remind", file, "--publisher", "4"}).exitCode, 0);
    const auto arrived = server.Messages();
    ASSERT_EQ(arrived.size(), 2u);
    QString with = arrived[0]["body"].toString();
    QString without = arrived[1]["body"].toString();
    // The server hands back the body with CRLF line ends; normalizing them lets the expected text
    // use plain newlines.
    with.replace("\r\n", "\n");
    without.replace("\r\n", "\n");
    EXPECT_EQ(with, QString::fromUtf8("Por favor envíe su informe de Marzo. \nGracias.\n\nPuede responder a este "
                                      "correo con sus cifras, por ejemplo: Horas: 10, Estudios: 2"));
    EXPECT_EQ(without, QString::fromUtf8("Por favor envíe su informe de Marzo. \nGracias."));
}

} // namespace
