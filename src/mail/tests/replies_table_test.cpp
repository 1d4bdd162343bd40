// Replies to the reminder as people really write them, from the message as
// it arrives to the figures it proposes.
#include "mail/builder/reply_builder.h"
#include "mail/own_text.h"
#include "mail/reply_figures.h"
#include "mail/reply_message.h"

#include <gtest/gtest.h>

#include <string>

using namespace rekol;

namespace {

const char* const kReminderId = "<rekol.20250301.7@example.org>";

ReplyBuilder From(const QByteArray& sender, const QByteArray& date = "Mon, 3 Mar 2025 10:00:00 +0100",
                  const QByteArray& subject = "Re: Recordatorio: informe de Marzo")
{
    ReplyBuilder builder;
    builder.From(sender)
        .Subject(subject)
        .Date(date)
        .MessageId("<" + QByteArray::number(static_cast<qulonglong>(qHash(sender + date))) + "@mail.example.org>")
        .InReplyTo(kReminderId)
        .References(kReminderId);
    return builder;
}

// A message as it stands in a mailbox, line ends CRLF.
QByteArray Crlf(QByteArray text)
{
    return text.replace("\n", "\r\n");
}

struct Row {
    const char* name;
    QByteArray message;
    QByteArray from;
    ReplyDoubt doubt;
    bool participated;
    const char* hours;
    int studies;
    const char* note;
};

TEST(RepliesTableTest, EachReplyProposesWhatItsWriterMeant)
{
    const QString reminder = QString::fromUtf8("Por favor envíe su informe de Marzo. \nGracias.");
    const Row rows[] = {
        {"written above the quoted reminder",
         From("Ana Ruiz <ana@example.org>")
             .Text(QString::fromUtf8("Hola hermano, 10 horas y 2 estudios.\nSaludos\n\n"
                                     "El sáb, 1 mar 2025 a las 9:00, Rekol (<rekol@example.org>) escribió:\n\n"
                                     "> Por favor envíe su informe de Marzo.\n> Gracias.\n"))
             .Build(),
         "ana@example.org", ReplyDoubt::None, true, "10", 2, ""},
        {"written below the quoted reminder",
         From("luis@example.org")
             .Text(QString::fromUtf8("El 1 mar 2025, a las 9:00, Rekol <rekol@example.org> escribió:\n"
                                     "> Por favor envíe su informe de Marzo.\n> Gracias.\n\n"
                                     "Horas: 15\nEstudios: 1\nNota: 5 horas en la escuela\n\n-- \nLuis Gómez\n"
                                     "Tel. 555 1234\n"))
             .Build(),
         "luis@example.org", ReplyDoubt::None, true, "15", 1, "5 horas en la escuela"},
        {"from a phone, a word cut short: shown for the overseer to type",
         From("pedro@example.org")
             .Text(QString::fromUtf8("10h 2 est\n\nEnviado desde mi iPhone\n\n"
                                     "> El 1 mar 2025, a las 9:00, Rekol <rekol@example.org> escribió:\n> \n"
                                     "> Por favor envíe su informe de Marzo.\n"),
                   TransferEncoding::Base64)
             .Build(),
         "pedro@example.org", ReplyDoubt::StrayNumber, false, "", 0, ""},
        {"HTML only, the reminder in a blockquote",
         From("Marta <marta@example.org>")
             .Html(QString::fromUtf8(
                 "<html><head><meta charset=\"utf-8\"><style>div{font-family:Arial}</style></head><body>"
                 "<div dir=\"ltr\">Este mes: <b>12&nbsp;horas</b>, 3 estudios b&iacute;blicos.</div><br>"
                 "<div class=\"gmail_quote\"><div dir=\"ltr\" class=\"gmail_attr\">El s&aacute;b, 1 mar 2025 a "
                 "las 9:00, Rekol &lt;<a href=\"mailto:rekol@example.org\">rekol@example.org</a>&gt; "
                 "escribi&oacute;:<br></div><blockquote class=\"gmail_quote\" style=\"margin:0px 0px 0px 0.8ex\">"
                 "Por favor env&iacute;e su informe de Marzo. <br>Gracias.</blockquote></div></body></html>"))
             .Build(),
         "marta@example.org", ReplyDoubt::None, true, "12", 3, ""},
        {"windows-1252 from an old Outlook, the reminder below its separator",
         From("\"Jose Perez\" <jperez@example.org>")
             .Text(QString::fromUtf8("Participé 8,5 horas. Comentario: salí con mi esposa\n\n"
                                     "-----Mensaje original-----\nDe: Rekol [mailto:rekol@example.org]\n"
                                     "Enviado el: sábado, 1 de marzo de 2025 9:00\nPara: jperez@example.org\n"
                                     "Asunto: Recordatorio\n\n") +
                       reminder,
                   TransferEncoding::EightBit, "windows-1252")
             .Build(),
         "jperez@example.org", ReplyDoubt::None, true, "8.5", 0, "salí con mi esposa"},
        {"quoted-printable with soft breaks in the middle of a word",
         Crlf("From: carmen@example.org\nSubject: Re: informe\nMIME-Version: 1.0\n"
              "Content-Type: text/plain; charset=UTF-8\nContent-Transfer-Encoding: quoted-printable\n\n"
              "Querido hermano, le env=C3=ADo mi informe del mes: 20 horas y 4 estudios b=\n"
              "=C3=ADblicos. Un abrazo.\n\n> Por favor env=C3=ADe su informe de Marzo.\n"),
         "carmen@example.org", ReplyDoubt::None, true, "20", 4, ""},
        {"base64 from a phone's mail program",
         From("raul@example.org")
             .Text(QString::fromUtf8("7 hrs\n1 estudio\n\nEnviado desde mi Galaxy S21"), TransferEncoding::Base64)
             .Build(),
         "raul@example.org", ReplyDoubt::None, true, "7", 1, ""},
        {"a reply forwarded from another account",
         From("Sara <sara.trabajo@example.org>", "Mon, 3 Mar 2025 12:00:00 +0100",
              "Fwd: Re: Recordatorio: informe de Marzo")
             .Text(QString::fromUtf8("Se lo reenvío, no sé si le llegó.\n\n"
                                     "---------- Forwarded message ---------\n"
                                     "De: Sara <sara@example.org>\nDate: lun, 3 mar 2025\n"
                                     "Subject: Re: Recordatorio\nTo: <rekol@example.org>\n\n"
                                     "No pude salir este mes, estuve enferma.\n"))
             .Build(),
         "sara.trabajo@example.org", ReplyDoubt::None, false, "", 0, ""},
        {"a reply from an address no publisher has",
         From("Desconocido <nadie@example.net>").Text(QStringLiteral("5 horas")).Build(), "nadie@example.net",
         ReplyDoubt::None, true, "5", 0, ""},
        {"two replies of one publisher, the first",
         From("ana@example.org", "Mon, 3 Mar 2025 10:00:00 +0100").Text(QStringLiteral("10 horas")).Build(),
         "ana@example.org", ReplyDoubt::None, true, "10", 0, ""},
        {"two replies of one publisher, the newer",
         From("ana@example.org", "Tue, 4 Mar 2025 08:30:00 +0100")
             .Text(QString::fromUtf8("Perdón, eran 12 horas y 1 estudio"))
             .Build(),
         "ana@example.org", ReplyDoubt::None, true, "12", 1, ""},
        {"no pude salir este mes", From("juan@example.org").Text(QStringLiteral("no pude salir este mes")).Build(),
         "juan@example.org", ReplyDoubt::None, false, "", 0, ""},
        {"two figures for the hours", From("eva@example.org").Text(QStringLiteral("10 horas... no, 11 horas")).Build(),
         "eva@example.org", ReplyDoubt::TwoHours, false, "", 0, ""},
        {"only thanks", From("eva@example.org").Text(QStringLiteral("Gracias, ya se lo mando")).Build(),
         "eva@example.org", ReplyDoubt::NoFigures, false, "", 0, ""},
    };
    for (const Row& row : rows) {
        const ReplyMessage reply = ParseReplyMessage(row.message);
        EXPECT_EQ(reply.state, ReplyState::Read) << row.name << ": " << reply.reason.toStdString();
        EXPECT_EQ(reply.from, row.from) << row.name;
        const ReplyFigures figures = UnderstandReply(OwnText(reply.text));
        const std::string shown = std::string(row.name) + "\n--- own text:\n" + OwnText(reply.text).toStdString();
        EXPECT_EQ(static_cast<int>(figures.doubt), static_cast<int>(row.doubt)) << shown;
        EXPECT_EQ(figures.participated, row.participated) << shown;
        EXPECT_EQ(figures.hours.toStdString(), row.hours) << shown;
        EXPECT_EQ(figures.studies, row.studies) << shown;
        EXPECT_EQ(figures.note.toStdString(), row.note) << shown;
    }
}

TEST(RepliesTableTest, TheReplyNamesTheReminderAndWhenItWasWritten)
{
    const ReplyMessage first = ParseReplyMessage(
        From("ana@example.org", "Mon, 3 Mar 2025 10:00:00 +0100").Text(QStringLiteral("10 h")).Build());
    const ReplyMessage second = ParseReplyMessage(
        From("ana@example.org", "Tue, 4 Mar 2025 08:30:00 +0100").Text(QStringLiteral("12 h")).Build());
    EXPECT_EQ(first.inReplyTo, QByteArrayList{"rekol.20250301.7@example.org"});
    EXPECT_EQ(first.references, QByteArrayList{"rekol.20250301.7@example.org"});
    EXPECT_LT(first.date, second.date) << "which of two replies is the newer";
    EXPECT_NE(first.messageId, second.messageId);
}

} // namespace
