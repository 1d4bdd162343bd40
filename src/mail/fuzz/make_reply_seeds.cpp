// Writes a small seed corpus of reply messages into a folder.
#include "mail/builder/reply_builder.h"

#include <QDir>
#include <QFile>

#include <cstdio>

// Writes seven seed messages into the folder named on the command line, creating it when needed.
int main(int argc, char** argv)
{
    using rekol::ReplyBuilder;
    using rekol::TransferEncoding;
    // Exit code 2 means wrong usage; 1 means the folder or a file could not be made.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_reply_seeds DIR\n");
        return 2;
    }
    const QDir dir(QString::fromUtf8(argv[1]));
    if (!QDir().mkpath(dir.path()))
        return 1;

    // The lambda takes the builder by value and its return type is deduced as a value, so each
    // seed gets its own copy carrying the same six headers.
    const auto headers = [](ReplyBuilder builder) {
        return builder.From("Ana Ruiz <ana@example.org>")
            .Subject("=?UTF-8?Q?Re:_Informe_de_marzo?=")
            .Date("Mon, 3 Mar 2025 10:00:00 +0100")
            .MessageId("<r1@example.org>")
            .InReplyTo("<rekol.1@example.org>")
            .References("<rekol.0@example.org> <rekol.1@example.org>");
    };
    // Holds figures, a quoted original after an attribution line, and a signature after the "-- "
    // line.
    const QString reply = QString::fromUtf8(
        "10 horas, 2 estudios bíblicos\nNota: escuela\n\nEl lun, 3 mar 2025 a las 9:00, Rekol <rekol@example.org> "
        "escribió:\n> Por favor envíe su informe de Marzo.\n> Gracias.\n-- \nAna\n");
    const QString html =
        QString::fromUtf8("<html><head><style>p{}</style></head><body><div>horas: 12&nbsp;<br>estudios=1</div>"
                          "<blockquote>Por favor env&iacute;e su informe</blockquote></body></html>");

    // The seeds cover quoted-printable, base64 in windows-1252, HTML only, alternative, an
    // attachment, and 8bit ISO-8859-15. The last one is written by hand: a multipart without a
    // boundary parameter.
    const struct {
        const char* name;
        QByteArray bytes;
    } seeds[] = {
        {"plain-qp.eml", headers(ReplyBuilder()).Text(reply).Build()},
        {"plain-base64-1252.eml",
         headers(ReplyBuilder()).Text(reply, TransferEncoding::Base64, "windows-1252").Build()},
        {"html-only.eml", headers(ReplyBuilder()).Html(html).Build()},
        {"alternative.eml", headers(ReplyBuilder()).Text(QStringLiteral("no pude salir")).Html(html).Build()},
        {"attachment.eml",
         headers(ReplyBuilder()).Text(QStringLiteral("5 h")).Attachment("foto.jpg", QByteArray(300, '\xff')).Build()},
        {"latin9-8bit.eml", headers(ReplyBuilder())
                                .Text(QString::fromUtf8("No participé €"), TransferEncoding::EightBit, "ISO-8859-15")
                                .Build()},
        {"broken.eml", QByteArray("From: x\r\nContent-Type: multipart/mixed\r\n\r\n--\r\n=ZZ\r\n")},
    };
    for (const auto& seed : seeds) {
        QFile f(dir.filePath(QString::fromUtf8(seed.name)));
        // An existing file of the same name is overwritten; any failed open or short write stops
        // with 1.
        if (!f.open(QIODevice::WriteOnly) || f.write(seed.bytes) != seed.bytes.size())
            return 1;
    }
    return 0;
}
