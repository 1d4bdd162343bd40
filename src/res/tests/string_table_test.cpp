/*
 * Checks the string table and the formatting built on it. LoadResString returns texts whole, with
 * newlines, spaces and accents intact, and an empty string for an id with no text. With an
 * argument id, it puts that id's text in place of %1. FormatMessage makes one pass, so what it
 * inserts is not substituted again. A Failure formats its message id with its arguments the same
 * way, or carries a plain text with a warning icon.
 */
#include "res/failure.h"
#include "res/string_table.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

using namespace rekol;

TEST(StringTable, LoadsTextsWholeAndUnknownIdsEmpty)
{
    EXPECT_EQ(LoadResString(102), QString("Enero"));
    EXPECT_EQ(LoadResString(113), QString("Diciembre"));
    EXPECT_EQ(LoadResString(1198), QString("esp"));
    EXPECT_EQ(LoadResString(1041), QString(",\n\n       o\n\n"));
    EXPECT_EQ(LoadResString(114), QString::fromUtf8("Cambio de &Mes ( Informe Tardío )"));
    EXPECT_TRUE(LoadResString(1031).endsWith(QString("a la Sucursal.")));
    // 4242 serves as an id that has no text in the table.
    EXPECT_TRUE(LoadResString(4242).isEmpty());
}

// A text added under an id that is taken silently replaces the other text.
TEST(StringTable, EveryIdIsWrittenOnce)
{
    const QList<int> ids = StringTableIds();
    ASSERT_FALSE(ids.isEmpty());
    QSet<int> seen;
    QStringList repeated;
    for (const int id : ids) {
        // An id written three times is listed twice, once for each repeat after the first.
        if (seen.contains(id))
            repeated << QString::number(id);
        seen.insert(id);
    }
    EXPECT_TRUE(repeated.isEmpty()) << "written more than once: " << repeated.join(", ").toStdString();
}

TEST(StringTable, ArgumentIdReplacesEveryPercentOne)
{
    EXPECT_EQ(LoadResString(1188, 104), QString("Informes Marzo"));
    EXPECT_EQ(LoadResString(1001, 104), QString("Sin Informar en Marzo"));
}

TEST(StringTable, FormatMessageSubstitutesOnce)
{
    EXPECT_EQ(FormatMessage(LoadResString(1030), "de marzo", "Ana Ruiz"),
              QString::fromUtf8("- AVISO -   Ya se tabuló el informe de de marzo para Ana Ruiz."));
    // The %2 that the first argument brings in stays literal, since substitution never rescans its
    // own output.
    EXPECT_EQ(FormatMessage("%1 y %2", "%2", "x"), QString("%2 y x"));
    // A lone % and a %3 with no argument are left as they stand.
    EXPECT_EQ(FormatMessage("100% %3 %1", "a"), QString("100% %3 a"));
}

TEST(StringTable, AFailureFormatsItsMessageOnce)
{
    const Failure outside{.message = 1030, .arguments = {"de marzo", "%2"}};
    EXPECT_EQ(outside.Text(), QString::fromUtf8("- AVISO -   Ya se tabuló el informe de de marzo para %2."));
    // A Failure with no arguments gives its message text unchanged.
    EXPECT_EQ((Failure{.message = 1232}).Text(), LoadResString(1232));
    const Failure plain = Failure::Plain("535 5.7.8 refused");
    EXPECT_EQ(plain.Text(), QString("535 5.7.8 refused"));
    EXPECT_EQ(plain.icon, MessageIcon::Warning);
}
