/*
 * Tests the reminder service: the reminder text for the group's report month, which publisher rows
 * offer a reminder, and sending it through a mail transport once the address box is confirmed.
 * Each test starts from a four-publisher group that the fixture builds in memory and loads. A
 * RecordingSink stands in for the message boxes, and a FakeTransport collects each mail it is
 * handed in its sent list. OffersReminder must run before SendReminder, because it fills
 * contacts.selectedEmail, which is the address SendReminder mails to. The last test uses an
 * SmtpTransport against a local test server to check what actually arrives.
 */
#include "data/builder/group_builder.h"
#include "data/group_data.h"
#include "data/group_file.h"
#include "mail/smtp_transport.h"
#include "services/reminder.h"
#include "testing/fake_transport.h"
#include "testing/recording_sink.h"
#include "testing/smtp_test_server.h"

#include <QBuffer>
#include <QJsonArray>

#include <gtest/gtest.h>

using namespace rekol;
using rekol::test::FakeTransport;
using rekol::test::RecordingSink;

namespace {

class ReminderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GroupBuilder b(5, 2);
        // The spaces around Ana's address check that OffersReminder trims it before storing it in
        // selectedEmail.
        b.AddPublisher(QStringLiteral("Ana"), QStringLiteral("Ruiz")).Email(QStringLiteral(" ana@example.org "));
        // Luis has a stored report for the month, so he counts as reported and is never offered a
        // reminder.
        b.AddPublisher(QStringLiteral("Luis"), QStringLiteral("Vega"))
            .Email(QStringLiteral("luis@example.org"))
            .Report(2, 0, true, 1);
        // Eva's field holds two addresses joined by ';': the address box shows the field whole,
        // but the mail gets one recipient per address.
        b.AddPublisher(QStringLiteral("Eva"), QStringLiteral("Sanz")).Email(QStringLiteral("eva@example.org;pepe@example.org"));
        // Pepe has no address, which is the case where no reminder is offered.
        b.AddPublisher(QStringLiteral("Pepe"), QStringLiteral("Gil"));
        QByteArray bytes = b.Build();
        // The buffer reads from bytes, which lives until the end of SetUp and so outlasts the Read
        // call.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        group.DeriveReportPeriod(QDate(2024, 4, 10)); // report month March, year slot 0
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a group
        // that failed to load.
        ASSERT_EQ(GroupFile::Read(buffer, QStringLiteral("Grupo.k09")).ApplyTo(group, QDate::currentDate()), LoadStatus::Loaded);
    }

    // Records each message, reason, and the buttons and icon of the last box, and answers from its
    // answers queue; with nothing queued, the send tests go ahead as if the box were accepted.
    RecordingSink sink;
    GroupData group;
    // OffersReminder fills this with the chosen publisher's trimmed address, and SendReminder
    // mails to that value, not to the group record.
    ContactCache contacts;
    // openState and openReason make opening the mail system fail on demand; sent collects every
    // message handed over.
    FakeTransport transport;
};

TEST_F(ReminderTest, BodyNamesTheReportMonth)
{
    EXPECT_EQ(ReminderBody(group), QString::fromUtf8("Por favor envíe su informe de Marzo. \nGracias."));
    // reportMonth counts from zero: 11 gives Diciembre, just as the fixture's March is 2.
    group.reportMonth = 11;
    EXPECT_EQ(ReminderBody(group), QString::fromUtf8("Por favor envíe su informe de Diciembre. \nGracias."));
    // The preview shows the same text the mail would carry, as a single message in the sink.
    PreviewReminder(group, sink);
    EXPECT_EQ(sink.messages, QStringList{ReminderBody(group)});
}

TEST_F(ReminderTest, OfferedOnlyToPublishersWhoHaveNotReportedAndHaveAnAddress)
{
    // Publisher numbers start at 1, in the order the builder added them.
    EXPECT_TRUE(OffersReminder(group, 1, contacts));
    EXPECT_EQ(contacts.selectedEmail, "ana@example.org") << "trimmed";
    EXPECT_FALSE(OffersReminder(group, 2, contacts)) << "has reported";
    EXPECT_TRUE(OffersReminder(group, 3, contacts));
    EXPECT_FALSE(OffersReminder(group, 4, contacts)) << "no address";
    // With publisherCount set to 1, even Ana, who qualified above, is refused.
    group.publisherCount = 1;
    EXPECT_FALSE(OffersReminder(group, 1, contacts)) << "a group of one never shows the buttons";
}

TEST_F(ReminderTest, ShowsTheAddressThenMailsTheReminder)
{
    ASSERT_TRUE(OffersReminder(group, 3, contacts));
    const SendReminderOutcome first = SendReminder(group, contacts.selectedEmail, transport, sink);
    EXPECT_TRUE(first.sent);
    EXPECT_EQ(first.notice, QStringLiteral("Recordatorio enviado a eva@example.org;pepe@example.org."))
        << "for the caller to show";
    // Only the address box reaches the sink; the confirmation goes back in notice, not in a box.
    EXPECT_EQ(sink.messages, QStringList{QStringLiteral("eva@example.org;pepe@example.org")});
    EXPECT_EQ(sink.lastButtons, MessageButtons::SendCancel) << "the address box asks";
    ASSERT_EQ(transport.sent.size(), 1u);
    const MailMessage& m = transport.sent[0];
    EXPECT_EQ(m.originator.name, QStringLiteral("Rek"));
    EXPECT_EQ(m.subject, QStringLiteral("Informe"));
    EXPECT_EQ(m.noteText, ReminderBody(group));
    EXPECT_TRUE(m.files.empty());
    ASSERT_EQ(m.recips.size(), 2u);
    // Each address carries the SMTP: prefix, and the recipients keep the order of the ';' list.
    EXPECT_EQ(m.recips[0].address, QStringLiteral("SMTP:eva@example.org"));
    EXPECT_EQ(m.recips[1].address, QStringLiteral("SMTP:pepe@example.org"));

    // Nothing marks a reminder as sent, so each call mails again.
    EXPECT_TRUE(SendReminder(group, contacts.selectedEmail, transport, sink).sent);
    EXPECT_EQ(transport.sent.size(), 2u) << "every press sends another";
}

TEST_F(ReminderTest, CancelAtTheAddressSendsNothing)
{
    ASSERT_TRUE(OffersReminder(group, 3, contacts));
    // The queued Cancel answers the address box, the first box shown.
    sink.answers = {MessageAnswer::Cancel};
    const SendReminderOutcome outcome = SendReminder(group, contacts.selectedEmail, transport, sink);
    EXPECT_FALSE(outcome.sent);
    // declined marks a user's cancel apart from a failure, which would fill reason instead.
    EXPECT_TRUE(outcome.declined);
    EXPECT_TRUE(outcome.reason.isEmpty());
    EXPECT_TRUE(outcome.notice.isEmpty());
    EXPECT_EQ(sink.messages, QStringList{QStringLiteral("eva@example.org;pepe@example.org")}) << "nothing after it";
    EXPECT_TRUE(transport.sent.empty());
}

TEST_F(ReminderTest, WithoutMailSystemTheAddressBoxComesFirst)
{
    ASSERT_TRUE(OffersReminder(group, 1, contacts));
    // Opening fails only after the address box is confirmed, as the order of the two messages
    // below shows.
    transport.openState = MailNoLibrary;
    transport.openReason = QStringLiteral("no mail server is set");
    const SendReminderOutcome outcome = SendReminder(group, contacts.selectedEmail, transport, sink);
    EXPECT_FALSE(outcome.sent);
    EXPECT_EQ(outcome.reason, QStringLiteral("no mail server is set"));
    EXPECT_TRUE(outcome.notice.isEmpty());
    EXPECT_EQ(sink.messages, QStringList({QStringLiteral("ana@example.org"), QStringLiteral("No se pudo cargar el sistema de correo electrónico.")}));
    // The transport's reason is shown under the fixed message and also returned in outcome.reason.
    EXPECT_EQ(sink.reasons, QStringList{QStringLiteral("no mail server is set")}) << "under the message";
    EXPECT_TRUE(transport.sent.empty());
}

TEST_F(ReminderTest, ReachesARealServerWithItsAccents)
{
    // Messages() returns each mail the local server received as a JSON object.
    rekol::test::SmtpTestServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Log().toStdString();
    // The first setting is the server URL and the second the sender address; the timeouts are
    // given in milliseconds.
    SmtpTransport smtp({server.Url(), QStringLiteral("rek@example.org"), {}, {}, {}},
                       {std::chrono::milliseconds(10000), std::chrono::milliseconds(30000)});
    ASSERT_TRUE(OffersReminder(group, 3, contacts));
    const SendReminderOutcome outcome = SendReminder(group, contacts.selectedEmail, smtp, sink);
    ASSERT_TRUE(outcome.sent) << outcome.reason.toStdString();
    const auto arrived = server.Messages();
    ASSERT_EQ(arrived.size(), 1u);
    // These are the envelope recipients the server saw: the SMTP: prefix is gone and both
    // addresses remain.
    EXPECT_EQ(arrived[0][QStringLiteral("rcpt_tos")].toArray(),
              QJsonArray({QStringLiteral("eva@example.org"), QStringLiteral("pepe@example.org")}));
    EXPECT_EQ(arrived[0][QStringLiteral("subject")].toString(), QStringLiteral("Informe"));
    QString body = arrived[0][QStringLiteral("body")].toString();
    // Over SMTP the body comes back with CRLF line ends; folding them to LF lets it match the
    // expected text, including the accented í.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(body, QString::fromUtf8("Por favor envíe su informe de Marzo. \nGracias."));
    EXPECT_TRUE(arrived[0][QStringLiteral("attachments")].toArray().isEmpty());
}

} // namespace
