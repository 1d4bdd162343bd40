#include "mail/imap_protocol.h"

#include <gtest/gtest.h>

using namespace rekol;

namespace {

TEST(ImapProtocolTest, FolderNamesAreQuotedAndNonAsciiIsModifiedUtf7)
{
    struct Case {
        QString folder;
        QByteArray name;
    };
    const Case cases[] = {
        {QStringLiteral("INBOX"), "\"INBOX\""},
        {QStringLiteral("Informes recibidos"), "\"Informes recibidos\""},
        {QString::fromUtf8("Buzón"), "\"Buz&APM-n\""},
        {QString::fromUtf8("Año & más"), "\"A&APE-o &- m&AOE-s\""},
        {QString::fromUtf8("日本語"), "\"&ZeVnLIqe-\""},
        {QStringLiteral("a\"b\\c"), "\"a\\\"b\\\\c\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImapFolderName(c.folder), c.name) << c.folder.toStdString();
    for (const QString& bad : {QStringLiteral("a\r\nb"), QString::fromUtf8("a\0b", 3), QString(QChar(0x85))})
        EXPECT_FALSE(ImapFolderName(bad)) << "a control character never reaches a command";
}

TEST(ImapProtocolTest, DatesAreInEnglishWhateverTheLocale)
{
    EXPECT_EQ(ImapDate(QDate(2025, 3, 1)), "1-Mar-2025");
    EXPECT_EQ(ImapDate(QDate(2026, 12, 31)), "31-Dec-2026");
}

TEST(ImapProtocolTest, ReadsTheAnswersTheMailboxAsksFor)
{
    const ImapAnswer examine = ParseImapAnswer("* OK [CAPABILITY IMAP4rev1] ready\r\n"
                                               "A001 OK Logged in\r\n"
                                               "* FLAGS (\\Answered \\Seen)\r\n"
                                               "* 12 EXISTS\r\n"
                                               "* 0 RECENT\r\n"
                                               "A002 OK [READ-ONLY] Examine completed.\r\n");
    EXPECT_TRUE(examine.complete);
    EXPECT_EQ(examine.status, "OK");
    EXPECT_EQ(examine.text, "[READ-ONLY] Examine completed.");
    EXPECT_EQ(examine.exists, 12u);
    EXPECT_TRUE(examine.refusal.isEmpty());

    const ImapAnswer search = ParseImapAnswer("* SEARCH 3 17 4294967295 0 x 4294967296\r\nA003 OK done\r\n");
    EXPECT_EQ(search.found, (QList<quint32>{3, 17, 4294967295u}));

    const ImapAnswer refused =
        ParseImapAnswer("A004 NO [TRYCREATE] Mailbox doesn't exist: Nada\r\n* BYE\r\nA005 OK Logout completed.\r\n");
    EXPECT_EQ(refused.refusal, "NO [TRYCREATE] Mailbox doesn't exist: Nada");
    EXPECT_EQ(refused.status, "OK") << "the last reply";
}

TEST(ImapProtocolTest, AMessageIsTakenByItsLengthWhateverItHolds)
{
    const QByteArray body = "From: a@example.org\r\n\r\n* 9 EXISTS\r\nA006 OK FETCH completed\r\n{5}\r\n) \"x\"";
    const QByteArray answer = "* 4 FETCH (UID 17 RFC822.SIZE 900000 FLAGS (\\Recent (nested)) BODY[]<0> {" +
                              QByteArray::number(body.size()) + "}\r\n" + body + ")\r\n* 5 FETCH (FLAGS ())\r\n" +
                              "A006 OK Fetch completed.\r\n";
    const ImapAnswer fetched = ParseImapAnswer(answer);
    EXPECT_TRUE(fetched.complete);
    EXPECT_FALSE(fetched.exists) << "lines of the message are the message's";
    ASSERT_EQ(fetched.messages.size(), 1u);
    EXPECT_EQ(fetched.messages[0].uid, 17u);
    EXPECT_EQ(fetched.messages[0].size, 900000);
    EXPECT_TRUE(fetched.messages[0].hasBody);
    EXPECT_EQ(fetched.messages[0].body, body);

    const ImapAnswer items = ParseImapAnswer("* 1 FETCH (BODY[] \"hola \\\"x\\\"\" UID 3)\r\n"
                                             "* 2 FETCH (UID 4 BODY[] NIL)\r\nA1 OK\r\n");
    ASSERT_EQ(items.messages.size(), 2u);
    EXPECT_EQ(items.messages[0].body, "hola \"x\"");
    EXPECT_EQ(items.messages[0].uid, 3u);
    EXPECT_TRUE(items.messages[1].hasBody);
    EXPECT_TRUE(items.messages[1].body.isEmpty());
}

TEST(ImapProtocolTest, AnAnswerCutShortIsNotComplete)
{
    const char* const cuts[] = {
        "",
        "* 12 EXISTS\r\n",
        "* 1 FETCH (UID 1 BODY[]<0> {100}\r\nFrom: a\r\n\r\n10 horas\r\nA007 OK FETCH completed\r\n",
        "A008 OK done",
        "A008 OK done\r\n* 1 EXISTS\r\n",
    };
    for (const char* cut : cuts)
        EXPECT_FALSE(ParseImapAnswer(cut).complete) << cut;
}

} // namespace
