#include "mail/builder/reply_builder.h"
#include "mail/reply_message.h"
#include "testing/cpu_time.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace rekol;

namespace {

// Messages as they stand in a mailbox, line ends CRLF.
QByteArray Crlf(QByteArray text)
{
    return text.replace("\r\n", "\n").replace("\n", "\r\n");
}

std::string Show(const ReplyMessage& reply)
{
    return "state " + std::to_string(static_cast<int>(reply.state)) + ", reason \"" + reply.reason.toStdString() +
           "\", text \"" + reply.text.toStdString() + "\"";
}

TEST(ReplyMessageTest, ReadsTheHeadersThatMatchAReplyToItsSender)
{
    const ReplyMessage reply =
        ParseReplyMessage(Crlf("From: =?UTF-8?Q?Jos=C3=A9_Mu=C3=B1oz?= <Jose.Munoz@Example.org>\n"
                               "To: rekol@example.org\n"
                               "Subject: =?UTF-8?Q?Re:_Informe_de_marzo_=E2=80=93_env=C3=ADe?=\n"
                               "Date: Mon, 3 Mar 2025 10:00:00 +0100\n"
                               "Message-ID: <r1.abc@example.org>\n"
                               "In-Reply-To: <rekol.7@example.org>\n"
                               "References: <rekol.6@example.org>\n"
                               " <rekol.7@example.org>\n"
                               "\n"
                               "10 horas\n"));
    EXPECT_EQ(reply.state, ReplyState::Read) << Show(reply);
    EXPECT_EQ(reply.from, "Jose.Munoz@Example.org") << "as written: the case is the matching's business";
    EXPECT_EQ(reply.subject, QString::fromUtf8("Re: Informe de marzo – envíe"));
    EXPECT_EQ(reply.messageId, "r1.abc@example.org");
    EXPECT_EQ(reply.inReplyTo, QByteArrayList{"rekol.7@example.org"});
    EXPECT_EQ(reply.references, (QByteArrayList{"rekol.6@example.org", "rekol.7@example.org"}));
    EXPECT_EQ(reply.date, QDateTime(QDate(2025, 3, 3), QTime(9, 0), Qt::UTC));
    EXPECT_EQ(reply.date.offsetFromUtc(), 3600);
    EXPECT_EQ(reply.text, QStringLiteral("10 horas\n"));
}

TEST(ReplyMessageTest, NothingFromOutsideReachesTheHeadersItGivesWithAControlCharacter)
{
    const ReplyMessage reply = ParseReplyMessage(Crlf("From: \"Ana\" <ana@example.org>, otro@example.org\n"
                                                      "Subject: =?UTF-8?Q?Re:_a=0D=0ABcc:_x@example.org=07?=\n"
                                                      "Message-ID: <id with blanks@example.org>\n"
                                                      "In-Reply-To: <=?UTF-8?Q?=C3=B1?=@example.org> <ok@example.org>\n"
                                                      "Date: not a date\n"
                                                      "\n"
                                                      "texto\n"));
    EXPECT_EQ(reply.from, "ana@example.org") << "the first address";
    EXPECT_FALSE(reply.subject.contains(u'\r'));
    EXPECT_FALSE(reply.subject.contains(u'\n'));
    EXPECT_FALSE(reply.subject.contains(QChar(7)));
    for (const QByteArray& id : reply.inReplyTo + QByteArrayList{reply.messageId}) {
        for (char c : id)
            EXPECT_TRUE(c > ' ' && c <= '~') << id.toStdString();
    }
    EXPECT_TRUE(reply.inReplyTo.contains("ok@example.org"));
    EXPECT_FALSE(reply.date.isValid());
}

TEST(ReplyMessageTest, TheTextIsThePlainPartElseTheHtmlNeverAnAttachment)
{
    struct Case {
        const char* name;
        QByteArray message;
        ReplyState state;
        QString text;
        bool html;
    };
    const QString html = QStringLiteral("<p>12 horas</p>");
    const Case cases[] = {
        {"plain only", ReplyBuilder().From("a@example.org").Text(QStringLiteral("5 h")).Build(), ReplyState::Read,
         QStringLiteral("5 h"), false},
        {"plain and HTML", ReplyBuilder().From("a@example.org").Text(QStringLiteral("5 h")).Html(html).Build(),
         ReplyState::Read, QStringLiteral("5 h"), false},
        {"HTML and plain", ReplyBuilder().From("a@example.org").Html(html).Text(QStringLiteral("5 h")).Build(),
         ReplyState::Read, QStringLiteral("5 h"), false},
        {"HTML only", ReplyBuilder().From("a@example.org").Html(html).Build(), ReplyState::Read,
         QStringLiteral("12 horas"), true},
        {"HTML and an attached text file",
         ReplyBuilder().From("a@example.org").Html(html).Attachment("notas.txt", "99 horas", "text/plain").Build(),
         ReplyState::Read, QStringLiteral("12 horas"), true},
        {"only an attachment", ReplyBuilder().From("a@example.org").Attachment("foto.jpg", "\xff\xd8").Build(),
         ReplyState::NoText, QString(), false},
        {"text only inside an attached message",
         Crlf("From: a@example.org\nMIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=b\n\n"
              "--b\nContent-Type: message/rfc822\n\nFrom: c@example.org\n\n40 horas\n--b--\n"),
         ReplyState::NoText, QString(), false},
    };
    for (const Case& c : cases) {
        const ReplyMessage reply = ParseReplyMessage(c.message);
        EXPECT_EQ(reply.state, c.state) << c.name << ": " << Show(reply);
        EXPECT_EQ(reply.text.trimmed(), c.text) << c.name;
        EXPECT_EQ(reply.textFromHtml, c.html) << c.name;
        EXPECT_EQ(reply.from, "a@example.org") << c.name;
    }
}

TEST(ReplyMessageTest, TransferEncodingsAndCharsetsAreUndone)
{
    const QString text = QString::fromUtf8("Participé: 10½ horas – “bien” €");
    struct Case {
        const char* name;
        QByteArray message;
        QString text;
    };
    const Case cases[] = {
        {"UTF-8 quoted-printable", ReplyBuilder().Text(text).Build(), text},
        {"UTF-8 base64", ReplyBuilder().Text(text, TransferEncoding::Base64).Build(), text},
        {"UTF-8 8bit", ReplyBuilder().Text(text, TransferEncoding::EightBit).Build(), text},
        {"windows-1252 quoted-printable",
         ReplyBuilder().Text(text, TransferEncoding::QuotedPrintable, "windows-1252").Build(), text},
        {"windows-1252 base64", ReplyBuilder().Text(text, TransferEncoding::Base64, "windows-1252").Build(), text},
        {"ISO-8859-15 8bit",
         ReplyBuilder().Text(QString::fromUtf8("Participé € œ"), TransferEncoding::EightBit, "ISO-8859-15").Build(),
         QString::fromUtf8("Participé € œ")},
        // What mail programs send as ISO-8859-1 is windows-1252: 0x93 0x94 are quotes.
        {"ISO-8859-1 with windows-1252 quotes",
         Crlf("Content-Type: text/plain; charset=iso-8859-1\nContent-Transfer-Encoding: quoted-printable\n\n"
              "=93bien=94 10 horas, particip=E9\n"),
         QString::fromUtf8("“bien” 10 horas, participé")},
        {"no charset, UTF-8 bytes", Crlf("Content-Type: text/plain\n\nparticip\xc3\xa9\n"),
         QString::fromUtf8("participé")},
        {"US-ASCII named, latin bytes", Crlf("Content-Type: text/plain; charset=us-ascii\n\nparticip\xe9\n"),
         QString::fromUtf8("participé")},
        {"no MIME at all", Crlf("From: a@example.org\n\nno pude salir\n"), QStringLiteral("no pude salir")},
    };
    for (const Case& c : cases) {
        const ReplyMessage reply = ParseReplyMessage(c.message);
        EXPECT_EQ(reply.state, ReplyState::Read) << c.name << ": " << Show(reply);
        EXPECT_EQ(reply.text.trimmed(), c.text) << c.name << ": " << Show(reply);
    }
}

TEST(ReplyMessageTest, TheTextIsKeptUpToItsBound)
{
    // 18 bytes a line as the message carries it: UTF-8, CRLF.
    const QString line = QString::fromUtf8("ñandú 10 horas\n");
    const QString text = line.repeated(5000);
    const ReplyMessage reply = ParseReplyMessage(ReplyBuilder().Text(text, TransferEncoding::Base64).Build());
    EXPECT_EQ(reply.state, ReplyState::Read) << Show(reply);
    EXPECT_TRUE(reply.textCut);
    EXPECT_TRUE(text.startsWith(reply.text));
    const qsizetype carried = reply.text.toUtf8().size() + reply.text.count(u'\n');
    EXPECT_LE(carried, kReplyTextBytes);
    EXPECT_GT(carried, kReplyTextBytes - 2) << "cut at the bound, between whole characters";

    const ReplyMessage whole = ParseReplyMessage(ReplyBuilder().Text(line.repeated(3600)).Build());
    EXPECT_FALSE(whole.textCut);
    EXPECT_EQ(whole.text, line.repeated(3600));
}

TEST(ReplyMessageTest, HostileMessagesEndInAStateAndAReasonSoon)
{
    // Made here, never stored: a photo of 50 MB after the text.
    QByteArray photo(50 * 1024 * 1024, '\0');
    for (qsizetype i = 0; i < photo.size(); i += 4096)
        photo[i] = static_cast<char>(i >> 12);
    QByteArray manyParts =
        "From: a@example.org\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=p\r\n\r\n";
    for (int i = 0; i < 10000; ++i)
        manyParts += "--p\r\nContent-Type: application/octet-stream\r\n\r\nx\r\n";
    manyParts += "--p\r\nContent-Type: text/plain\r\n\r\n10 horas\r\n--p--\r\n";
    QByteArray textFirst = manyParts;
    textFirst.replace(textFirst.indexOf("--p\r\n"), 0, "--p\r\nContent-Type: text/plain\r\n\r\n7 horas\r\n");
    QByteArray nested = "From: a@example.org\r\nMIME-Version: 1.0\r\n";
    for (int i = 0; i < 5000; ++i)
        nested += "Content-Type: multipart/mixed; boundary=n" + QByteArray::number(i) + "\r\n\r\n--n" +
                  QByteArray::number(i) + "\r\n";
    nested += "Content-Type: text/plain\r\n\r\n3 horas\r\n";
    QByteArray messages = "From: a@example.org\r\n";
    for (int i = 0; i < 5000; ++i)
        messages += "Content-Type: message/rfc822\r\n\r\nFrom: b@example.org\r\n";

    struct Case {
        const char* name;
        QByteArray message;
        ReplyState state;
        QString reason;
        QString text;
    };
    const Case cases[] = {
        {"a 50 MB attachment",
         ReplyBuilder().From("a@example.org").Text(QStringLiteral("3 horas")).Attachment("foto.jpg", photo).Build(),
         ReplyState::Read, QString(), QStringLiteral("3 horas")},
        {"10,000 parts before the text", manyParts, ReplyState::NoText,
         QStringLiteral("the message has no text of its own; the message has more than 1000 parts"), QString()},
        {"10,000 parts after the text", textFirst, ReplyState::Read, QString(), QStringLiteral("7 horas")},
        {"5,000 multiparts one in another", nested, ReplyState::NoText,
         QStringLiteral("the message has no text of its own; the parts are nested too deeply; the message has more "
                        "than 1000 parts"),
         QString()},
        {"5,000 messages one in another", messages, ReplyState::NoText,
         QStringLiteral("the message has no text of its own; the parts are nested too deeply"), QString()},
        {"broken base64", Crlf("Content-Type: text/plain\nContent-Transfer-Encoding: base64\n\nMTAgaG9yYXM*&^%#\n"),
         ReplyState::Damaged, QStringLiteral("the text's base64 encoding is broken"), QStringLiteral("10 hor")},
        {"base64 cut short", Crlf("Content-Type: text/plain\nContent-Transfer-Encoding: base64\n\nMTAgaG9yY\n"),
         ReplyState::Damaged, QStringLiteral("the text's base64 encoding is broken"), QStringLiteral("10 hor")},
        {"broken quoted-printable",
         Crlf(
             "Content-Type: text/plain\nContent-Transfer-Encoding: quoted-printable\n\n10 horas =ZZ y =\n2 estudios\n"),
         ReplyState::Damaged, QStringLiteral("the text's quoted-printable encoding is broken"),
         QStringLiteral("10 horas =ZZ y 2 estudios")},
        {"an unknown charset", Crlf("Content-Type: text/plain; charset=x-klingon\n\n10 horas\n"), ReplyState::Damaged,
         QStringLiteral("the text is in an unknown charset \"x-klingon\""), QStringLiteral("10 horas")},
        {"bytes that are not UTF-8", Crlf("Content-Type: text/plain; charset=utf-8\n\n10 horas \xff\xfe\n"),
         ReplyState::Damaged, QStringLiteral("the text holds bytes that are not valid utf-8"),
         QString::fromUtf8("10 horas \uFFFD\uFFFD")},
        {"a multipart without boundary",
         Crlf("From: a@example.org\nMIME-Version: 1.0\nContent-Type: multipart/mixed\n\n--x\n\n10 horas\n--x--\n"),
         ReplyState::NoText, QStringLiteral("the message has no text of its own; a multipart has no boundary"),
         QString()},
        {"a boundary that never comes",
         Crlf("MIME-Version: 1.0\nContent-Type: multipart/alternative; boundary=zz\n\n--yy\n\n10 horas\n"),
         ReplyState::NoText, QStringLiteral("the message has no text of its own"), QString()},
        {"an empty message", QByteArray(), ReplyState::Unreadable, QStringLiteral("the message is empty"), QString()},
        {"blanks only", QByteArray(" \r\n\r\n\t"), ReplyState::Unreadable, QStringLiteral("the message is empty"),
         QString()},
        {"no headers", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), ReplyState::Unreadable,
         QStringLiteral("this is not an Internet message"), QString()},
    };
    for (const Case& c : cases) {
        const long long start = test::ThreadCpuMilliseconds();
        const ReplyMessage reply = ParseReplyMessage(c.message);
        EXPECT_LT(test::ThreadCpuMilliseconds() - start, 3000) << c.name << ": each takes well under a second";
        EXPECT_EQ(reply.state, c.state) << c.name << ": " << Show(reply);
        EXPECT_EQ(reply.reason.toStdString(), c.reason.toStdString()) << c.name;
        EXPECT_EQ(reply.text.trimmed().toStdString(), c.text.toStdString()) << c.name;
    }
}

TEST(ReplyMessageTest, MessagesAreReadOnSeveralThreadsAtOnce)
{
    const QByteArray message = ReplyBuilder().From("a@example.org").Html(QStringLiteral("<b>4</b> horas")).Build();
    std::vector<std::thread> threads;
    std::vector<QString> texts(4);
    for (std::size_t t = 0; t < texts.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i)
                texts[t] = ParseReplyMessage(message).text;
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (const QString& text : texts)
        EXPECT_EQ(text, QStringLiteral("4 horas"));
}

} // namespace
