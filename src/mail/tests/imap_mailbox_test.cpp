#include "mail/builder/reply_builder.h"
#include "mail/imap_mailbox.h"
#include "mail/reply_message.h"
#include "res/string_table.h"
#include "testing/imap_test_server.h"
#include "testing/smtp_test_server.h"

#include <QElapsedTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace rekol;
using rekol::test::FakeImapServer;
using rekol::test::ImapTestServer;

namespace {

const ImapTimeouts kBounded{std::chrono::milliseconds(10000), std::chrono::milliseconds(30000),
                            std::chrono::seconds(10)};

// The test server speaks no TLS: a password goes to it only with
// Security=none.
MailSettings SettingsFor(const QString& url)
{
    return {url, QString(), ImapTestServer::User(), ImapTestServer::Password(), QStringLiteral("none")};
}

QByteArray Reply(const QByteArray& from, const QString& text)
{
    return ReplyBuilder()
        .From(from)
        .Subject("Re: Informe")
        .Date("Mon, 3 Mar 2025 10:00:00 +0100")
        .MessageId("<" + from + ".1@example.org>")
        .Text(text)
        .Build();
}

class ImapMailboxTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = new ImapTestServer();
        if (!server->IsRunning())
            return;
        const QDateTime march(QDate(2025, 3, 2), QTime(9, 0));
        february = server->Save(Reply("old@example.org", QStringLiteral("5 horas")), march.addMonths(-1));
        ana = server->Save(Reply("ana@example.org", QStringLiteral("10 horas, 2 estudios")), march);
        luis = server->Save(Reply("luis@example.org", QStringLiteral("no pude salir")), march.addDays(5));
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(server->IsRunning()) << server->Log().toStdString(); }

    static ImapTestServer* server;
    static quint32 february;
    static quint32 ana;
    static quint32 luis;
};

ImapTestServer* ImapMailboxTest::server = nullptr;
quint32 ImapMailboxTest::february = 0;
quint32 ImapMailboxTest::ana = 0;
quint32 ImapMailboxTest::luis = 0;

TEST_F(ImapMailboxTest, CountsTheFolderAndListsWhatArrivedSinceADay)
{
    ImapMailbox mailbox(SettingsFor(server->Url()), kBounded);
    const ImapResult opened = mailbox.Open();
    ASSERT_TRUE(opened.ok()) << opened.reason.toStdString();
    EXPECT_EQ(mailbox.MessageCount(), server->Flags().size());

    QList<quint32> uids;
    ASSERT_TRUE(mailbox.ReceivedSince(QDate(2025, 3, 1), uids).ok());
    EXPECT_EQ(uids, (QList<quint32>{ana, luis}));
    ASSERT_TRUE(mailbox.ReceivedSince(QDate(2025, 3, 3), uids).ok());
    EXPECT_EQ(uids, (QList<quint32>{luis})) << "the day itself counts, the day before does not";
    ASSERT_TRUE(mailbox.ReceivedSince(QDate(2025, 1, 1), uids).ok());
    EXPECT_EQ(uids, (QList<quint32>{february, ana, luis}));
}

TEST_F(ImapMailboxTest, ReadsAMessageWholeAndChangesNothingOnTheServer)
{
    const std::map<quint32, QString> before = server->Flags();
    ASSERT_FALSE(before.empty());
    for (const auto& [uid, flags] : before)
        ASSERT_FALSE(flags.contains(QStringLiteral("\\Seen"))) << uid;
    {
        ImapMailbox mailbox(SettingsFor(server->Url()), kBounded);
        ASSERT_TRUE(mailbox.Open().ok());
        for (const auto& [uid, flags] : before) {
            ImapMessage message;
            const ImapResult fetched = mailbox.Fetch(uid, message);
            ASSERT_TRUE(fetched.ok()) << fetched.reason.toStdString();
            EXPECT_EQ(message.uid, uid);
            EXPECT_EQ(message.size, message.body.size());
        }
        ImapMessage message;
        ASSERT_TRUE(mailbox.Fetch(ana, message).ok());
        const ReplyMessage reply = ParseReplyMessage(message.body);
        EXPECT_EQ(reply.from, "ana@example.org");
        EXPECT_EQ(reply.text.trimmed(), QStringLiteral("10 horas, 2 estudios"));
    }
    EXPECT_EQ(server->Flags(), before) << "nothing marked read (\\Seen), nothing else changed";
}

TEST_F(ImapMailboxTest, TheFolderIsOpenedReadOnlyEvenForAMessageItWouldMarkRead)
{
    // A FETCH of BODY[] (not BODY.PEEK[]) marks a message read in a folder
    // opened read-write; the mailbox opens it with EXAMINE, where nothing
    // can change. The server confirmed that (the mailbox refuses a folder
    // not opened read-only), and a plain SEARCH of unread mail finds them
    // all still unread.
    ImapMailbox mailbox(SettingsFor(server->Url()), kBounded);
    ASSERT_TRUE(mailbox.Open().ok());
    QList<quint32> all;
    ASSERT_TRUE(mailbox.ReceivedSince(QDate(2000, 1, 1), all).ok());
    ImapMessage message;
    for (quint32 uid : all)
        ASSERT_TRUE(mailbox.Fetch(uid, message).ok());
    for (const auto& [uid, flags] : server->Flags())
        EXPECT_FALSE(flags.contains(QStringLiteral("\\Seen"))) << uid;
}

TEST_F(ImapMailboxTest, AFiftyMegabyteAttachmentIsNeverTransferred)
{
    // Filled through the raw pointer: operator[] checks for sharing at every
    // byte, seconds of the test's time in a sanitized build.
    const qsizetype photoSize = 50 * 1024 * 1024;
    QByteArray photo(photoSize, Qt::Uninitialized);
    char* const bytes = photo.data();
    for (qsizetype i = 0; i < photoSize; ++i)
        bytes[i] = static_cast<char>((i * 7919) >> 3);
    const quint32 big = server->Save(ReplyBuilder()
                                         .From("foto@example.org")
                                         .Subject("Re: Informe")
                                         .Text(QStringLiteral("3 horas"))
                                         .Attachment("video.mp4", photo)
                                         .Build(),
                                     QDateTime(QDate(2020, 1, 1), QTime(12, 0)));
    ASSERT_NE(big, 0u);
    ImapMailbox mailbox(SettingsFor(server->Url()), kBounded);
    ASSERT_TRUE(mailbox.Open().ok());
    const qint64 before = mailbox.BytesReceived();
    ImapMessage message;
    const ImapResult fetched = mailbox.Fetch(big, message);
    ASSERT_TRUE(fetched.ok()) << fetched.reason.toStdString();
    EXPECT_GT(message.size, 50 * 1024 * 1024) << "the server's size of the whole message";
    EXPECT_EQ(message.body.size(), kReplyMessageBytes);
    // Once, or twice where a connection dropped half-way was tried again.
    EXPECT_LT(mailbox.BytesReceived() - before, 2 * (kReplyMessageBytes + 4096)) << server->Log().toStdString();
    const ReplyMessage reply = ParseReplyMessage(message.body);
    EXPECT_EQ(reply.state, ReplyState::Read) << reply.reason.toStdString();
    EXPECT_EQ(reply.text.trimmed(), QStringLiteral("3 horas"));
}

TEST_F(ImapMailboxTest, AFolderWithAnAccentedNameIsFound)
{
    const QString folder = QString::fromUtf8("Buzón & 100% Informes");
    ASSERT_TRUE(server->CreateFolder(folder)) << server->Log().toStdString();
    const quint32 uid = server->Save(Reply("eva@example.org", QStringLiteral("1 estudio")), {}, folder);
    ASSERT_NE(uid, 0u) << server->Log().toStdString();
    ImapMailbox mailbox(SettingsFor(server->Url(QString::fromUtf8(QUrl::toPercentEncoding(folder)))), kBounded);
    const ImapResult opened = mailbox.Open();
    ASSERT_TRUE(opened.ok()) << opened.reason.toStdString();
    EXPECT_EQ(mailbox.MessageCount(), 1u);
    ImapMessage message;
    ASSERT_TRUE(mailbox.Fetch(uid, message).ok());
    EXPECT_EQ(ParseReplyMessage(message.body).from, "eva@example.org");
}

TEST_F(ImapMailboxTest, AFolderThatDoesNotExistIsRefusedInTheServersWords)
{
    ImapMailbox mailbox(SettingsFor(server->Url(QStringLiteral("Nada"))), kBounded);
    const ImapResult opened = mailbox.Open();
    EXPECT_EQ(opened.outcome, ImapOutcome::Failed);
    EXPECT_TRUE(opened.reason.startsWith(QStringLiteral("El servidor respondió: NO ")) &&
                opened.reason.contains(QStringLiteral("Nada")))
        << opened.reason.toStdString();
}

TEST_F(ImapMailboxTest, AWrongPasswordIsRefusedInTheServersWordsAndNeverEchoed)
{
    MailSettings settings = SettingsFor(server->Url());
    settings.password = QStringLiteral("c0ntra-mala");
    ImapMailbox mailbox(settings, kBounded);
    const ImapResult opened = mailbox.Open();
    EXPECT_EQ(opened.outcome, ImapOutcome::Failed);
    EXPECT_TRUE(opened.reason.contains(QStringLiteral("Authentication failed"))) << opened.reason.toStdString();
    EXPECT_FALSE(opened.reason.contains(settings.password));
}

TEST_F(ImapMailboxTest, APasswordNeverGoesToAServerWithoutTls)
{
    MailSettings settings = SettingsFor(server->Url());
    settings.security.clear(); // TLS required wherever a password is sent
    const qsizetype logins = server->Log().count(QStringLiteral("Login: user=<overseer>"));
    ImapMailbox mailbox(settings, kBounded);
    const ImapResult opened = mailbox.Open();
    EXPECT_EQ(opened.outcome, ImapOutcome::Failed) << "the test server offers no STARTTLS";
    EXPECT_EQ(opened.reason.toStdString(), "el servidor no ofrece STARTTLS: no se envió nada sin cifrar");
    EXPECT_EQ(server->Log().count(QStringLiteral("Login: user=<overseer>")), logins);
}

TEST_F(ImapMailboxTest, TheServerRulesOfMailServersApply)
{
    struct Case {
        QString server;
        QString security;
        QString reason;
    };
    const Case cases[] = {
        {QString(), {}, QStringLiteral("no hay ningún servidor de correo configurado")},
        {QStringLiteral("smtp://127.0.0.1:25/INBOX"),
         {},
         QStringLiteral("el servidor \"smtp://127.0.0.1:25/INBOX\" no es una dirección imap:// ni imaps://")},
        {QStringLiteral("imaps://bob:s3cret@mail.example.org/INBOX"),
         {},
         FormatMessage(LoadResString(IDS_SERVER_CREDENTIALS), QStringLiteral("imaps://mail.example.org/INBOX"))},
        {QStringLiteral("imap://mail.example.org"), QStringLiteral("tls"),
         FormatMessage(LoadResString(IDS_BAD_SECURITY), QStringLiteral("tls"))},
        {QStringLiteral("imap://mail.example.org/Caja\x01"),
         {},
         QStringLiteral("el nombre de la carpeta contiene un carácter de control")},
    };
    for (const Case& c : cases) {
        ImapMailbox mailbox({c.server, {}, QStringLiteral("bob"), QStringLiteral("s3cret"), c.security}, kBounded);
        const ImapResult opened = mailbox.Open();
        EXPECT_EQ(opened.outcome, ImapOutcome::Refused) << c.server.toStdString();
        EXPECT_EQ(opened.reason.toStdString(), c.reason.toStdString());
        EXPECT_FALSE(opened.reason.contains(QStringLiteral("s3cret")));
    }
}

TEST_F(ImapMailboxTest, ACommandAfterTheServerDroppedTheConnectionConnectsAgain)
{
    ImapMailbox mailbox(SettingsFor(server->Url()), kBounded);
    ASSERT_TRUE(mailbox.Open().ok());
    ASSERT_TRUE(server->DropConnections()) << server->Log().toStdString();
    ImapMessage message;
    const ImapResult fetched = mailbox.Fetch(ana, message);
    ASSERT_TRUE(fetched.ok()) << fetched.reason.toStdString();
    EXPECT_EQ(ParseReplyMessage(message.body).from, "ana@example.org");
}

TEST(ImapMailboxFailureTest, ALineWithoutEndIsGivenUpWithAReason)
{
    FakeImapServer endless(FakeImapServer::Mode::EndlessGreeting);
    ASSERT_TRUE(endless.IsRunning()) << endless.Log().toStdString();
    ImapMailbox mailbox(SettingsFor(endless.Url()), kBounded);
    QElapsedTimer timer;
    timer.start();
    const ImapResult opened = mailbox.Open();
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_EQ(opened.outcome, ImapOutcome::Failed);
    EXPECT_EQ(opened.reason.toStdString(), "el servidor envió más de lo pedido");
}

TEST(ImapMailboxFailureTest, AMessageWithoutEndIsGivenUpWithAReason)
{
    struct Case {
        FakeImapServer::Mode mode;
        QString reason;
    };
    const Case cases[] = {
        {FakeImapServer::Mode::EndlessLiteral, QStringLiteral("el servidor envió más de lo pedido")},
        {FakeImapServer::Mode::WholeMessage, QStringLiteral("el servidor envió más de lo pedido")},
    };
    for (const Case& c : cases) {
        FakeImapServer fake(c.mode);
        ASSERT_TRUE(fake.IsRunning()) << fake.Log().toStdString();
        ImapMailbox mailbox(SettingsFor(fake.Url()), kBounded);
        ASSERT_TRUE(mailbox.Open().ok());
        QElapsedTimer timer;
        timer.start();
        ImapMessage message;
        const ImapResult fetched = mailbox.Fetch(1, message);
        EXPECT_LT(timer.elapsed(), 10000);
        EXPECT_EQ(fetched.outcome, ImapOutcome::Failed);
        EXPECT_EQ(fetched.reason.toStdString(), c.reason.toStdString());
        EXPECT_TRUE(message.body.isEmpty());
    }
}

TEST(ImapMailboxFailureTest, AMessageHoldingTheServersReplyEndsTheConnectionNotTheMailbox)
{
    // libcurl takes a line of the message that reads like the reply to its
    // command for that reply; the message is then not whole, and the
    // connection, no longer knowing where it stands, is dropped. The next
    // command connects again.
    FakeImapServer fake(FakeImapServer::Mode::TagInMessage);
    ASSERT_TRUE(fake.IsRunning()) << fake.Log().toStdString();
    ImapMailbox mailbox(SettingsFor(fake.Url()), kBounded);
    ASSERT_TRUE(mailbox.Open().ok());
    for (int attempt = 0; attempt < 2; ++attempt) {
        ImapMessage message;
        const ImapResult fetched = mailbox.Fetch(1, message);
        EXPECT_EQ(fetched.outcome, ImapOutcome::Failed);
        EXPECT_EQ(fetched.reason, QStringLiteral("no se pudo leer entera la respuesta del servidor"));
        EXPECT_TRUE(message.body.isEmpty());
    }
    QList<quint32> uids;
    EXPECT_TRUE(mailbox.ReceivedSince(QDate(2025, 3, 1), uids).ok());
    EXPECT_EQ(uids, QList<quint32>{1});
}

TEST(ImapMailboxFailureTest, AFolderTheServerWouldOpenForWritingIsNotRead)
{
    FakeImapServer fake(FakeImapServer::Mode::ReadWrite);
    ASSERT_TRUE(fake.IsRunning()) << fake.Log().toStdString();
    ImapMailbox mailbox(SettingsFor(fake.Url()), kBounded);
    const ImapResult opened = mailbox.Open();
    EXPECT_EQ(opened.outcome, ImapOutcome::Failed);
    EXPECT_EQ(opened.reason,
              QStringLiteral("el servidor no abrió la carpeta solo para leer: OK [READ-WRITE] Examine completed."));
}

TEST(ImapMailboxFailureTest, ARefusedLogOnSaysWhyInTheServersWords)
{
    FakeImapServer fake(FakeImapServer::Mode::RefusedLogin);
    ASSERT_TRUE(fake.IsRunning()) << fake.Log().toStdString();
    ImapMailbox mailbox(SettingsFor(fake.Url()), kBounded);
    const ImapResult opened = mailbox.Open();
    EXPECT_EQ(opened.outcome, ImapOutcome::Failed);
    EXPECT_EQ(opened.reason, QStringLiteral("El servidor respondió: NO [AUTHENTICATIONFAILED] Authentication failed."));
}

TEST(ImapMailboxFailureTest, AServerThatStopsTalkingIsGivenUpAfterTheStallTime)
{
    FakeImapServer fake(FakeImapServer::Mode::SilentFetch);
    ASSERT_TRUE(fake.IsRunning()) << fake.Log().toStdString();
    const ImapTimeouts limits{std::chrono::milliseconds(2000), std::chrono::milliseconds(60000),
                              std::chrono::seconds(2)};
    ImapMailbox mailbox(SettingsFor(fake.Url()), limits);
    ASSERT_TRUE(mailbox.Open().ok());
    QElapsedTimer timer;
    timer.start();
    ImapMessage message;
    EXPECT_EQ(mailbox.Fetch(1, message).outcome, ImapOutcome::Failed);
    EXPECT_LT(timer.elapsed(), 8000) << "long before the command's limit";
    timer.restart();
    mailbox.Close();
    EXPECT_LT(timer.elapsed(), 2000) << "no log-out waits on a connection given up";
}

TEST(ImapMailboxFailureTest, CancelFromAnotherThreadEndsACommandToAServerThatNeverAnswers)
{
    rekol::test::SilentListener silent;
    ASSERT_NE(silent.Port(), 0);
    std::atomic<bool> cancel{false};
    ImapMailbox mailbox(SettingsFor(QStringLiteral("imap://127.0.0.1:%1/INBOX").arg(silent.Port())), {},
                        [&cancel] { return cancel.load(); });
    QElapsedTimer timer;
    timer.start();
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancel = true;
    });
    const ImapResult opened = mailbox.Open();
    canceller.join();
    EXPECT_LT(timer.elapsed(), 3000) << "the default limits are 15 s and 60 s";
    EXPECT_EQ(opened.outcome, ImapOutcome::Cancelled);
    EXPECT_EQ(opened.reason, LoadResString(IDS_MAIL_CANCELLED));
}

} // namespace
