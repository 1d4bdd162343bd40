#include "mail/own_text.h"

#include <gtest/gtest.h>

using namespace rekol;

namespace {

TEST(OwnTextTest, KeepsOnlyWhatTheSenderWrote)
{
    struct Case {
        const char* name;
        const char* text;
        const char* own;
    };
    const Case cases[] = {
        {"nothing to drop", "10 horas\n2 estudios\n", "10 horas\n2 estudios"},
        {"quoted lines", "10 horas\n> Por favor envíe su informe\n>> de marzo\n  > indented quote\nGracias",
         "10 horas\nGracias"},
        {"written above the quotation",
         "10 horas\n\nEl lun, 3 mar 2025 a las 9:00, Rekol <rekol@example.org> escribió:\n> Por favor envíe\n> "
         "Gracias.\n",
         "10 horas"},
        {"written below the quotation",
         "El lun, 3 mar 2025 a las 9:00, Rekol <rekol@example.org> escribió:\n\n> Por favor envíe su informe.\n> "
         "Gracias.\n\n10 horas y 2 estudios\n",
         "10 horas y 2 estudios"},
        {"answers between quoted lines", "> ¿Horas?\n12\n> ¿Estudios?\n1\n", "12\n1"},
        {"the header wrapped over two lines",
         "5 h\nEl lun, 3 mar 2025 a las 9:00, Rekol (<\nrekol@example.org>) escribió:\n> texto\n", "5 h"},
        {"the header wrapped over three lines",
         "5 h\nOn Mon, Mar 3, 2025 at 9:00 AM\nRekol Overseer\n<rekol@example.org> wrote:\n> text\n", "5 h"},
        {"an English header, accents and case aside", "3 hours\nON Mon, 3 Mar 2025 Rekol WROTE:\nPlease send",
         "3 hours"},
        {"escribio without its accent", "1 h\nEl 3/3/2025, Rekol escribio:\nPor favor", "1 h"},
        {"an Outlook separator", "7 horas\n-----Mensaje original-----\nDe: Rekol\nPor favor envíe", "7 horas"},
        {"an English Outlook separator, other dashes", "7 horas\n  ---- Original Message ----  \nFrom: Rekol\n",
         "7 horas"},
        {"a signature", "4 horas\n-- \nAna Ruiz\nTel. 555 1234\n", "4 horas"},
        {"a signature mark without its blank", "4 horas\n--\nAna Ruiz 555 1234", "4 horas"},
        {"a quoted signature mark is a quoted line", "4 horas\n> -- \n> Rekol\nNota: bien", "4 horas\nNota: bien"},
        {"a header not followed by a quotation ends the text",
         "9 h\nEl lun, 3 mar 2025, Rekol escribió:\nPor favor envíe su informe de 30 horas", "9 h"},
        {"a line that only begins like a header", "El mes pasado salí\n10 horas\n", "El mes pasado salí\n10 horas"},
        {"a long line that ends like one", "El informe: 10 horas.\n2 estudios\nLo que mi hermano escribió:\nnada",
         "El informe: 10 horas.\n2 estudios\nLo que mi hermano escribió:\nnada"},
        {"line ends CRLF", "10 horas\r\n> cita\r\n", "10 horas"},
        {"only a quotation", "> Por favor envíe\n", ""},
        {"empty", "", ""},
        {"a dash line is no signature", "10 horas\n---\n2 estudios", "10 horas\n---\n2 estudios"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OwnText(QString::fromUtf8(c.text)).toStdString(), c.own) << c.name;
}

TEST(OwnTextTest, AnAccentWrittenApartIsStillAnAccent)
{
    // "escribió" with the accent as a combining mark, as some phones send it.
    EXPECT_EQ(OwnText(QString::fromUtf8("8 h\nEl lun, Rekol escribio\u0301:\nPor favor")), QStringLiteral("8 h"));
}

} // namespace
