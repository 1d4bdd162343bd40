#include "mail/mail_charset.h"

#include <gtest/gtest.h>

using namespace rekol;

namespace {

TEST(MailCharsetTest, DecodesTheCharsetsRepliesComeIn)
{
    struct Case {
        QByteArray bytes;
        QByteArray charset;
        QString text;
        bool known;
        bool clean;
    };
    const Case cases[] = {
        {"particip\xc3\xa9 \xe2\x82\xac", "UTF-8", QString::fromUtf8("participé €"), true, true},
        {"particip\xc3\xa9", "utf8", QString::fromUtf8("participé"), true, true},
        {"particip\xe9 \x80 \x93ok\x94", "windows-1252", QString::fromUtf8("participé € “ok”"), true, true},
        {"particip\xe9 \x80 \x93ok\x94", "ISO-8859-1", QString::fromUtf8("participé € “ok”"), true, true},
        {"particip\xe9 \x80", "latin1", QString::fromUtf8("participé €"), true, true},
        {"particip\xe9 \xa4 \xbd", "iso-8859-15", QString::fromUtf8("participé € œ"), true, true},
        {"particip\xc3\xa9", "", QString::fromUtf8("participé"), true, true},
        {"particip\xe9", "", QString::fromUtf8("participé"), true, true},
        {"particip\xe9", "us-ascii", QString::fromUtf8("participé"), true, true},
        {"particip\xc3\xa9", "x-unknown", QString::fromUtf8("participé"), false, true},
        {"particip\xe9", "x-unknown", QString::fromUtf8("participé"), false, true},
        {"10 \xff horas", "utf-8", QString::fromUtf8("10 \uFFFD horas"), true, false},
        {"corte \xc3", "utf-8", QString::fromUtf8("corte \uFFFD"), true, false},
    };
    for (const Case& c : cases) {
        const CharsetText text = DecodeCharset(c.bytes, c.charset);
        EXPECT_EQ(text.text, c.text) << c.charset.toStdString() << " " << c.bytes.toStdString();
        EXPECT_EQ(text.knownCharset, c.known) << c.charset.toStdString();
        EXPECT_EQ(text.clean, c.clean) << c.charset.toStdString() << " " << c.bytes.toStdString();
    }
}

TEST(MailCharsetTest, ACharacterCutAtTheBoundIsLeftOut)
{
    for (const QByteArray& charset : {QByteArray("utf-8"), QByteArray(), QByteArray("x-unknown")}) {
        const CharsetText text = DecodeCharset("particip\xc3\xa9 corte \xc3", charset, true);
        EXPECT_EQ(text.text, QString::fromUtf8("participé corte ")) << charset.toStdString();
        EXPECT_TRUE(text.clean);
    }
}

} // namespace
