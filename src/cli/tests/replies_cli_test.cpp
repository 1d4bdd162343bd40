// rekol-cli replies against a real IMAP server: the replies of the month
// read without changing the mailbox, matched and proposed, and stored with
// --accept through the entry rules and the journal.
#include "data/builder/group_builder.h"
#include "mail/builder/reply_builder.h"
#include "settings/journal.h"
#include "testing/cli_runner.h"
#include "testing/data_home.h"
#include "testing/imap_test_server.h"
#include "testing/read_all.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rekol;
using test::CliRun;
using test::ReadAll;

namespace {

// Every reply shares one subject and date; the encoding and charset vary so that decoding of
// quoted-printable windows-1252 and base64 bodies is exercised.
QByteArray Message(const QByteArray& from, const QString& text, TransferEncoding encoding = TransferEncoding::EightBit,
                   const QByteArray& charset = "UTF-8")
{
    return ReplyBuilder()
        .From(from)
        .Subject("Re: Informe")
        .Date("Mon, 30 Mar 2024 20:15:00 +0200")
        .Text(text, encoding, charset)
        .Build();
}

// Fixture with three publishers, all with addresses. Luis (2) already has a stored report, so his
// reply reads as "reported". The server must be running before anything else is set up.
class RepliesCliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(imap.IsRunning()) << imap.Log().toStdString();
        GroupBuilder b(5, 2);
        b.AddPublisher("Ana", "Ruiz").Email("ana@ejemplo.org");
        b.AddPublisher("Luis", "Vega").Email("Luis Vega <luis@ejemplo.org>").Report(2, 0, true, 2);
        b.AddPublisher("Eva", "Sanz").Email("eva@ejemplo.org");
        ASSERT_TRUE(b.WriteTo(file));
        QFile f(settings);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A password goes over a connection without TLS only when asked.
        f.write(QStringLiteral("[Imap]\nServer=%1\nUser=%2\nPassword=%3\nSecurity=none\n")
                    .arg(imap.Url(), test::ImapTestServer::User(), test::ImapTestServer::Password())
                    .toUtf8());
    }

    // `args` is taken by value so the group file can be inserted at index 1, right after the
    // subcommand; callers pass the subcommand first and leave the file out.
    CliRun Cli(QStringList args)
    {
        args.insert(1, file);
        return test::RunCli(args << "--today" << "2024-04-02" << "--settings" << settings);
    }

    // Returns the "replies" array of the JSON on stdout. A non-zero exit is recorded as a failure,
    // but the output is still parsed.
    QJsonArray Replies(const QStringList& more = {})
    {
        const CliRun run = Cli(QStringList{"replies"} + more);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return QJsonDocument::fromJson(run.out.toUtf8()).object()["replies"].toArray();
    }

    test::TemporaryDataHome home;
    test::ImapTestServer imap;
    QTemporaryDir dir;
    QString file = dir.filePath("Grupo.k09");
    QString settings = dir.filePath("rekol.ini");
    // The date the month's messages are stored under, inside March, the report month for --today
    // 2024-04-02.
    const QDateTime march{QDate(2024, 3, 30), QTime(20, 15)};
};

} // namespace

TEST_F(RepliesCliTest, TheMonthsRepliesAreProposedAndStoredWithAccept)
{
    // Dated in February, this reply falls outside the month and is not listed, so five saved
    // messages give four replies.
    imap.Save(Message("ana@ejemplo.org", "Estudios: 9"), QDateTime(QDate(2024, 2, 20), QTime(9, 0))); // last month's
    // Only the figures above the quoted part count: the proposal takes 2 studies, not the quoted
    // 5.
    const quint32 ana = imap.Save(
        Message("ana@ejemplo.org", "Aquí va:\n2 estudios bíblicos\n\nEl lun, 2 abr 2024, Rekol escribió:\n> 5 estudios\n",
                TransferEncoding::QuotedPrintable, "windows-1252"),
        march);
    const quint32 luis = imap.Save(Message("luis@ejemplo.org", "3 estudios", TransferEncoding::Base64), march);
    const quint32 stranger = imap.Save(Message("otro@ejemplo.org", "10 horas"), march);
    const quint32 eva = imap.Save(Message("eva@ejemplo.org", "no pude salir este mes"), march);
    const QByteArray before = ReadAll(file);

    const QJsonArray replies = Replies();
    ASSERT_EQ(replies.size(), 4);
    struct Expected {
        quint32 uid;
        QJsonValue publisher;
        const char* state;
    };
    // Replies come in the order saved. The stranger matches no publisher, so its publisher is
    // null; Eva's text gives no figures and is proposed as not participating.
    const Expected expected[] = {{ana, 1, "new"}, {luis, 2, "reported"}, {stranger, QJsonValue(), "unmatched"},
                                 {eva, 3, "new"}};
    for (int k = 0; k < 4; ++k) {
        const QJsonObject reply = replies[k].toObject();
        EXPECT_EQ(reply["uid"].toInteger(), expected[k].uid) << k;
        EXPECT_EQ(reply["publisher"], expected[k].publisher) << k;
        EXPECT_EQ(reply["state"], expected[k].state) << k;
    }
    const QJsonObject proposal = replies[0].toObject()["proposal"].toObject();
    EXPECT_EQ(proposal["participated"], true);
    EXPECT_EQ(proposal["studies"], 2);
    EXPECT_EQ(proposal["hours"], QJsonValue()) << "Ana's entry asks for no hours";
    EXPECT_EQ(replies[3].toObject()["proposal"].toObject()["participated"], false);
    // Listing and proposing leave the group file byte for byte as it was.
    EXPECT_EQ(ReadAll(file), before);

    // A report stored with other figures, an unmatched reply: refused whole.
    for (const QString& uids : {QStringLiteral("%1,%2").arg(ana).arg(luis), QString::number(stranger)}) {
        // Exit 4 for both lists. Luis's reply differs from his stored report and needs --replace;
        // an unmatched uid cannot be stored. Either refuses the whole list, so not even Ana's
        // report is written.
        const CliRun refused = Cli({"replies", "--accept", uids});
        EXPECT_EQ(refused.exitCode, 4) << uids.toStdString();
        EXPECT_EQ(ReadAll(file), before);
    }
    // --replace lets Luis's stored figures be overwritten; each stored reply prints its uid and
    // publisher number.
    const CliRun stored = Cli({"replies", "--accept", QStringLiteral("%1,%2,%3").arg(ana).arg(luis).arg(eva), "--replace"});
    ASSERT_EQ(stored.exitCode, 0) << stored.err.toStdString();
    EXPECT_EQ(stored.out, QStringLiteral("stored %1 1\nstored %2 2\nstored %3 3\n").arg(ana).arg(luis).arg(eva));
    const QJsonArray after = Replies();
    EXPECT_EQ(after[0].toObject()["state"], "same");
    EXPECT_EQ(after[1].toObject()["state"], "same");
    // Not participating is what the file holds of a month not reported: the
    // entry stores nothing for it, and the reply stays new.
    EXPECT_EQ(after[3].toObject()["state"], "new");
    // Two journal entries, Ana's and Luis's, since Eva's reply stored nothing.
    EXPECT_EQ(Journal(JournalPath(file)).Read().entries.size(), 2u);

    // Nothing on the server was marked read, answered or deleted (\Recent is
    // the server's own, of the first session to see a message).
    for (const auto& [uid, flags] : imap.Flags()) {
        // Reading replies must leave every message's flags untouched.
        for (const char* flag : {"\\Seen", "\\Deleted", "\\Answered"})
            EXPECT_FALSE(flags.contains(flag)) << uid << ' ' << flags.toStdString();
    }
}

// With an empty settings file there is no mailbox: exit 5, stderr names the [Imap] section to set,
// and stdout stays empty.
TEST(RepliesCli, WithoutAMailboxItSaysWhatToSet)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Grupo.k09");
    const QString settings = dir.filePath("rekol.ini");
    GroupBuilder b(5, 2);
    b.AddPublisher("Ana", "Ruiz");
    b.AddPublisher("Luis", "Vega");
    ASSERT_TRUE(b.WriteTo(file));
    ASSERT_TRUE(QFile(settings).open(QIODevice::WriteOnly));
    const CliRun run = test::RunCli({"replies", file, "--settings", settings});
    EXPECT_EQ(run.exitCode, 5);
    EXPECT_TRUE(run.err.contains("[Imap]")) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
}
