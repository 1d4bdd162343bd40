#include "fs/local_bytes.h"

#include <gtest/gtest.h>

using namespace rekol;

// Every byte string comes back as it was; what is UTF-8 reads as UTF-8.
TEST(LocalBytes, EveryByteStringSurvivesTheTripThroughAString)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QString text; // null: only the round trip is checked
    };
    const Case cases[] = {
        {"ASCII", "Grupo5.k09", "Grupo5.k09"},
        {"UTF-8", "Pe\xC3\xB1" "a \xE2\x82\xAC \xF0\x9F\x93\x96", QString::fromUtf8("Peña € \xF0\x9F\x93\x96")},
        {"Latin-1", "Pe\xF1" "a.k09", QString("Pe") + QChar(0xDCF1) + "a.k09"},
        {"a cut sequence", "a\xC3", QString("a") + QChar(0xDCC3)},
        {"a stray continuation byte", "\x80z", QString(QChar(0xDC80)) + "z"},
        {"an overlong slash", "\xC0\xAF", QString(QChar(0xDCC0)) + QChar(0xDCAF)},
        {"a surrogate written as UTF-8", "\xED\xB3\xB1", QString(QChar(0xDCED)) + QChar(0xDCB3) + QChar(0xDCB1)},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {}},
        {"bytes no UTF-8 starts with", "\xF8\xFE\xFF", {}},
        {"every byte", [] {
             QByteArray all;
             for (int b = 1; b < 256; ++b)
                 all += static_cast<char>(b);
             return all;
         }(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = DecodeLocalBytes(c.bytes);
        if (!c.text.isNull()) {
            EXPECT_EQ(text, c.text);
        }
        EXPECT_EQ(EncodeLocalBytes(text), c.bytes);
    }
}

// A character whose second half lies where the stand-ins do is a character,
// not a stand-in: U+10080 is D800 DC80.
TEST(LocalBytes, RealCharactersAreWrittenAsUtf8)
{
    const char32_t wide[] = {0x10080};
    const QString text = QString::fromUcs4(wide, 1) + QChar(0xDC80);
    EXPECT_EQ(EncodeLocalBytes(text), QByteArray("\xF0\x90\x82\x80\x80"));
    EXPECT_EQ(DecodeLocalBytes("\xF0\x90\x82\x80\x80"), text);
}

TEST(LocalBytes, ArgumentsKeepTheirBytes)
{
    const char* latin1 = "Pe\xF1" "a.k09";
    const char* argv[] = {"rekol-cli", "show", latin1};
    const QStringList words = DecodeArguments(3, argv);
    ASSERT_EQ(words.size(), 3);
    EXPECT_EQ(words[1], QString("show"));
    EXPECT_EQ(EncodeLocalBytes(words[2]), QByteArray("Pe\xF1" "a.k09"));
}
