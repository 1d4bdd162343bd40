// The round of reminders to every publisher still missing: who it reaches,
// one message each to its own recipients through a real SMTP server, a
// failure that goes on to the next, the 24-hour rule, the log of what went.
#include "data/builder/group_builder.h"
#include "data/group_data.h"
#include "data/group_file.h"
#include "mail/smtp_transport.h"
#include "res/string_table.h"
#include "services/reminder_round.h"
#include "settings/profile_file.h"
#include "testing/data_home.h"
#include "testing/fake_transport.h"
#include "testing/smtp_test_server.h"

#include <QBuffer>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rekol;
using rekol::test::FakeTransport;
using rekol::test::SmtpTestServer;

namespace {

// In the reminder log, month 2 is March and month 1 is February, as the tests below use them.
const QDate kToday(2024, 4, 10); // report month March, year slot 0
const QDateTime kNow(kToday, QTime(12, 0));

// Turns a list of publishers or log records into their record numbers, so a test can compare who
// was picked.
std::vector<int> Indexes(const std::vector<RoundPublisher>& publishers)
{
    std::vector<int> indexes;
    for (const RoundPublisher& p : publishers)
        indexes.push_back(p.index);
    return indexes;
}

std::vector<int> Indexes(const std::vector<ReminderRecord>& records)
{
    std::vector<int> indexes;
    for (const ReminderRecord& r : records)
        indexes.push_back(r.publisher);
    return indexes;
}

class ReminderRoundTest : public ::testing::Test {
protected:
    // Six publishers: Ana's address has spaces around it, Luis has reported March, Eva has two
    // addresses, Pepe has none, Rosa's address carries a name, and Juan's field holds no '@'.
    void SetUp() override
    {
        GroupBuilder b(5, 2);
        b.AddPublisher("Ana", "Ruiz").Email(" ana@example.org ");
        b.AddPublisher("Luis", "Vega").Email("luis@example.org").Report(2, 0, true, 1);
        b.AddPublisher("Eva", "Sanz").Email("eva@example.org;pepe@example.org");
        b.AddPublisher("Pepe", "Gil");
        b.AddPublisher("Rosa", "Mora").Email("Rosa Mora <rosa@example.org>");
        b.AddPublisher("Juan", "Paz").Email("sin-arroba");
        QByteArray bytes = b.Build();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        // The report period comes from kToday and not from the clock, so the results do not depend
        // on the day the tests run.
        group.DeriveReportPeriod(kToday);
        ASSERT_EQ(GroupFile::Read(buffer, dir.filePath("Grupo.k09")).ApplyTo(group, kToday), LoadStatus::Loaded);
        // Set so that ReminderLogPath, and with it Log(), finds the log beside this group file in
        // the temporary directory.
        group.groupPath = dir.filePath("Grupo.k09");
    }
    std::vector<ReminderRecord> Log() const { return ReminderLog(ReminderLogPath(group.groupPath)).Read(); }
    // A log record for March, made `secondsAgo` before kNow.
    ReminderRecord Reminded(int publisher, qint64 secondsAgo, int month = 2) const
    {
        return {kNow.addSecs(-secondsAgo), 2024, month, publisher, "<x@example.org>"};
    }

    test::TemporaryDataHome home;
    QTemporaryDir dir;
    GroupData group;
};

TEST_F(ReminderRoundTest, PlanTakesTheMissingAndLeavesOutThoseRemindedInTheLastDay)
{
    const ReminderRoundPlan fresh = PlanReminderRound(group, {}, kToday, kNow);
    // Luis (record 2) is left out because he has reported; Pepe and Juan have no usable address.
    EXPECT_EQ(Indexes(fresh.toRemind), (std::vector<int>{1, 3, 5})) << "2 has reported";
    EXPECT_EQ(Indexes(fresh.noAddress), (std::vector<int>{4, 6})) << "none, or not an address";
    EXPECT_TRUE(fresh.recent.empty());
    ASSERT_EQ(fresh.toRemind.size(), 3u);
    EXPECT_EQ(fresh.toRemind[0].name, "Ana Ruiz");
    // The spaces around Ana's address are dropped.
    EXPECT_EQ(fresh.toRemind[0].address, "ana@example.org") << "as the reminder button uses it";
    EXPECT_EQ(fresh.toRemind[1].address, "eva@example.org;pepe@example.org");
    EXPECT_EQ(fresh.toRemind[2].address, "Rosa Mora <rosa@example.org>");

    // The edge of the 24-hour rule: 23 h 59 min 59 s ago still counts as recent, while exactly 24
    // h ago may be reminded again. A reminder for February or to someone who has reported changes
    // nothing.
    const std::vector<ReminderRecord> log = {
        Reminded(3, 23 * 3600 + 3599), // within the day
        Reminded(5, 24 * 3600),        // a day ago: may be reminded again
        Reminded(1, 3600, 1),          // for February
        Reminded(2, 60),               // has reported all the same
    };
    const ReminderRoundPlan plan = PlanReminderRound(group, log, kToday, kNow);
    EXPECT_EQ(Indexes(plan.toRemind), (std::vector<int>{1, 5}));
    EXPECT_EQ(Indexes(plan.recent), (std::vector<int>{3}));
    EXPECT_EQ(Indexes(plan.noAddress), (std::vector<int>{4, 6}));

    // A year on, the same month of the other year slot is another month.
    std::vector<ReminderRecord> lastYear = {Reminded(3, 60)};
    // A record from another year does not count as recent for this March.
    lastYear[0].year = 2022;
    EXPECT_EQ(Indexes(PlanReminderRound(group, lastYear, kToday, kNow).recent), std::vector<int>{});
}

TEST_F(ReminderRoundTest, EachPublisherGetsHisOwnMessageAndEveryOneIsRemembered)
{
    SmtpTestServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Log().toStdString();
    SmtpTransport smtp({server.Url(), "rek@example.org", {}, {}, {}},
                       {std::chrono::milliseconds(10000), std::chrono::milliseconds(30000)});
    // The real time is used here because the log records the moment of sending.
    const ReminderRoundPlan plan = PlanReminderRound(group, Log(), kToday, QDateTime::currentDateTime());
    std::vector<int> told;
    ReminderRound round(group, {0, kToday, false});
    const ReminderRoundResult result =
        round.Send(plan.toRemind, smtp, [&told](const RoundPublisher& p) { told.push_back(p.index); });
    EXPECT_EQ(Indexes(result.sent), (std::vector<int>{1, 3, 5}));
    EXPECT_TRUE(result.failed.empty());
    EXPECT_FALSE(result.logFailure.has_value());
    EXPECT_EQ(told, (std::vector<int>{1, 3, 5}));

    const auto arrived = server.Messages();
    ASSERT_EQ(arrived.size(), 3u);
    // Eva's two addresses become two recipients of a single message, and Rosa's name stays in the
    // To header.
    EXPECT_EQ(arrived[0]["rcpt_tos"].toArray(), QJsonArray({"ana@example.org"}));
    EXPECT_EQ(arrived[1]["rcpt_tos"].toArray(), QJsonArray({"eva@example.org", "pepe@example.org"}));
    EXPECT_EQ(arrived[2]["rcpt_tos"].toArray(), QJsonArray({"rosa@example.org"}));
    EXPECT_EQ(arrived[2]["to"].toString(), "Rosa Mora <rosa@example.org>");
    for (const QJsonObject& message : arrived) {
        EXPECT_EQ(message["subject"].toString(), "Informe");
        QString body = message["body"].toString();
        body.replace("\r\n", "\n");
        // Line ends are normalized before the body is compared.
        EXPECT_EQ(body, QString::fromUtf8("Por favor envíe su informe de Marzo. \nGracias."));
    }

    const std::vector<ReminderRecord> log = Log();
    ASSERT_EQ(log.size(), 3u);
    for (std::size_t k = 0; k < log.size(); ++k) {
        EXPECT_EQ(log[k].publisher, result.sent[k].index);
        // The logged Message-ID is the one the server received, the one a reply's In-Reply-To will
        // carry.
        EXPECT_EQ(QString::fromLatin1(log[k].messageId), arrived[k]["message_id"].toString())
            << "the Message-ID a reply will name";
        EXPECT_EQ(log[k].year, 2024);
        EXPECT_EQ(log[k].month, 2);
        EXPECT_LT(log[k].time.secsTo(QDateTime::currentDateTime()), 60);
    }
    // A new round at once reaches nobody: all were reminded in the last day.
    const ReminderRoundPlan again = PlanReminderRound(group, log, kToday, QDateTime::currentDateTime());
    EXPECT_TRUE(again.toRemind.empty());
    EXPECT_EQ(Indexes(again.recent), (std::vector<int>{1, 3, 5}));
}

TEST_F(ReminderRoundTest, AFailureGoesOnToTheNextPublisher)
{
    SmtpTestServer::Options options;
    // The server refuses Pepe's address, so Eva's whole message fails even though her other
    // address is accepted.
    options.refuseRecipient = "pepe@example.org";
    SmtpTestServer server(options);
    ASSERT_TRUE(server.IsRunning()) << server.Log().toStdString();
    SmtpTransport smtp({server.Url(), "rek@example.org", {}, {}, {}},
                       {std::chrono::milliseconds(10000), std::chrono::milliseconds(30000)});
    ReminderRound round(group, {0, kToday, false});
    const ReminderRoundResult result =
        round.Send(PlanReminderRound(group, {}, kToday, kNow).toRemind, smtp);
    EXPECT_EQ(Indexes(result.sent), (std::vector<int>{1, 5}));
    ASSERT_EQ(result.failed.size(), 1u);
    EXPECT_EQ(result.failed[0].publisher.index, 3);
    // The reason keeps the server's 550 reply.
    EXPECT_TRUE(result.failed[0].reason.contains("550")) << result.failed[0].reason.toStdString();
    const auto arrived = server.Messages();
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_EQ(arrived[1]["rcpt_tos"].toArray(), QJsonArray({"rosa@example.org"}));
    EXPECT_EQ(Indexes(Log()), (std::vector<int>{1, 5})) << "only the reminders that went";

    // The summary lists what went, what did not with its reason, and who has no address.
    const QString summary = RoundSummary(result, PlanReminderRound(group, {}, kToday, kNow).noAddress);
    EXPECT_TRUE(summary.startsWith("Recordatorios enviados:\nAna Ruiz (ana@example.org)\n"
                                   "Rosa Mora (Rosa Mora <rosa@example.org>)\n\nNo enviados:\nEva Sanz (El servidor respondió: 550"))
        << summary.toStdString();
    EXPECT_TRUE(summary.endsWith(QString::fromUtf8("\n\nSin dirección de correo electrónico:\nPepe Gil\nJuan Paz")))
        << summary.toStdString();
}

TEST_F(ReminderRoundTest, AMailSystemThatCannotOpenOrAStopEndsTheRound)
{
    const std::vector<RoundPublisher> publishers = PlanReminderRound(group, {}, kToday, kNow).toRemind;
    ReminderRound round(group, {0, kToday, false});
    FakeTransport closed;
    // A transport that cannot open marks each publisher failed with its reason, and it is opened
    // only once.
    closed.openState = MailNoLibrary;
    closed.openReason = "no mail server is set";
    const ReminderRoundResult none = round.Send(publishers, closed);
    EXPECT_TRUE(none.sent.empty());
    ASSERT_EQ(none.failed.size(), 3u);
    EXPECT_EQ(none.failed[2].reason, "no mail server is set");
    EXPECT_EQ(closed.opens, 1) << "not tried again for each publisher";

    FakeTransport transport;
    int asked = 0;
    // The stop callback answers false on its first call and true from the second: Ana's message
    // goes, then the round stops and the other two fail as cancelled.
    const ReminderRoundResult stopped = round.Send(publishers, transport, {}, [&asked] { return ++asked > 1; });
    EXPECT_EQ(Indexes(stopped.sent), std::vector<int>{1});
    ASSERT_EQ(stopped.failed.size(), 2u);
    EXPECT_EQ(stopped.failed[0].reason, LoadResString(IDS_MAIL_CANCELLED));
    EXPECT_EQ(transport.sent.size(), 1u);
}

TEST_F(ReminderRoundTest, TheReplyLineOnlyWhenRepliesAreRead)
{
    const QString settings = dir.filePath("rekol.ini");
    // The reply line is only offered when [Imap] names a non-empty server.
    EXPECT_FALSE(ReminderOptionsFor(1, kToday, settings).replyHint) << "no settings file";
    ProfileFile file(settings);
    file.WriteString("Imap", "Server", "");
    ASSERT_TRUE(file.Save());
    EXPECT_FALSE(ReminderOptionsFor(1, kToday, settings).replyHint) << "no server";
    file.WriteString("Imap", "Server", "imaps://mail.example.org/INBOX");
    ASSERT_TRUE(file.Save());
    const ReminderOptions options = ReminderOptionsFor(1, kToday, settings);
    EXPECT_TRUE(options.replyHint);

    const std::vector<RoundPublisher> ana = {PlanReminderRound(group, {}, kToday, kNow).toRemind[0]};
    FakeTransport transport;
    ReminderRound(group, {0, kToday, false}).Send(ana, transport);
    ReminderRound(group, options).Send(ana, transport);
    ASSERT_EQ(transport.sent.size(), 2u);
    // The bytes show the UTF-8 form of "í".
    EXPECT_EQ(transport.sent[0].noteText.toUtf8(), QByteArray("Por favor env\xc3\xad" "e su informe de Marzo. \nGracias."))
        << "without it, the message as it always was";
    // With the reply hint, a blank line and the example of figures follow the usual text.
    EXPECT_EQ(transport.sent[1].noteText,
              QString::fromUtf8("Por favor envíe su informe de Marzo. \nGracias.\n\n"
                                "Puede responder a este correo con sus cifras, por ejemplo: Horas: 10, Estudios: 2"));
}

TEST_F(ReminderRoundTest, QuestionListsWhoGetsItWhoHasNoAddressAndWhoIsLeftOut)
{
    // Eva, reminded a minute ago, moves to the recent list.
    const ReminderRoundPlan plan = PlanReminderRound(group, {Reminded(3, 60)}, kToday, kNow);
    EXPECT_EQ(RoundQuestion(plan),
              QString::fromUtf8("Se enviará un recordatorio a:\nAna Ruiz (ana@example.org)\n"
                                "Rosa Mora (Rosa Mora <rosa@example.org>)\n\n"
                                "Sin dirección de correo electrónico:\nPepe Gil\nJuan Paz\n\n"
                                "Ya recordados en las últimas 24 horas (no se incluyen; el botón de recordatorio "
                                "los recuerda uno a uno):\nEva Sanz (eva@example.org;pepe@example.org)\n\n"
                                "¿Enviar los recordatorios?"));

    // With everyone recent, the question becomes a statement and ends without asking.
    ReminderRoundPlan nobody = plan;
    nobody.recent.insert(nobody.recent.end(), plan.toRemind.begin(), plan.toRemind.end());
    nobody.toRemind.clear();
    EXPECT_EQ(RoundQuestion(nobody),
              QString::fromUtf8("No hay nadie a quien enviar un recordatorio.\n\n"
                                "Sin dirección de correo electrónico:\nPepe Gil\nJuan Paz\n\n"
                                "Ya recordados en las últimas 24 horas (no se incluyen; el botón de recordatorio "
                                "los recuerda uno a uno):\nEva Sanz (eva@example.org;pepe@example.org)\n"
                                "Ana Ruiz (ana@example.org)\nRosa Mora (Rosa Mora <rosa@example.org>)"));
}

TEST_F(ReminderRoundTest, TheMonthsRemindersByTheMessageIdARepliesNames)
{
    // Only March 2024 entries with a Message-ID are kept, with their angle brackets removed;
    // February, 2022 and the empty ID are left out.
    const std::vector<ReminderRecord> log = {
        {kNow, 2024, 2, 1, "<one@example.org>"},
        {kNow, 2024, 1, 3, "<february@example.org>"},
        {kNow, 2022, 2, 4, "<two-years-ago@example.org>"},
        {kNow, 2024, 2, 5, ""},
        {kNow, 2024, 2, 6, "<six@example.org>"},
    };
    EXPECT_EQ(RemindersByMessageId(group, log, kToday),
              (std::map<QByteArray, int>{{"one@example.org", 1}, {"six@example.org", 6}}));
}

TEST_F(ReminderRoundTest, RemindedTextNamesTheNewestReminderOfTheMonth)
{
    // Ana's newest March reminder (April 5) is the one named; Eva's is for February and Pepe was
    // never reminded, so both give an empty text.
    const std::vector<ReminderRecord> log = {
        {QDateTime(QDate(2024, 4, 3), QTime(9, 0), Qt::LocalTime), 2024, 2, 1, {}},
        {QDateTime(QDate(2024, 4, 5), QTime(9, 0), Qt::LocalTime), 2024, 2, 1, {}},
        {QDateTime(QDate(2024, 3, 28), QTime(9, 0), Qt::LocalTime), 2024, 1, 3, {}},
        {QDateTime(QDate(2024, 4, 1), QTime(9, 0), Qt::LocalTime), 2024, 2, 5, {}},
    };
    EXPECT_EQ(RemindedText(group, log, 1, kToday), "recordado el 5 de abril");
    EXPECT_EQ(RemindedText(group, log, 5, kToday), "recordado el 1 de abril");
    EXPECT_EQ(RemindedText(group, log, 3, kToday), "") << "reminded for February";
    EXPECT_EQ(RemindedText(group, log, 4, kToday), "");
}

} // namespace
