/*
 * Builds raw MIME messages for tests and fuzz seeds. Header, Text, Html and Attachment only
 * collect: header lines go into one buffer, and text parts and attachments go into two lists, each
 * part already encoded. Build assembles them: one text part stands alone, several go into
 * multipart/alternative, and attachments wrap whatever text there is into multipart/mixed. The
 * chosen part's own header lines follow the message headers directly, so they join the top-level
 * header block.
 */
#include "mail/builder/reply_builder.h"

#include <QByteArrayList>
#include <QStringEncoder>

#include <algorithm>
#include <initializer_list>

namespace rekol {
namespace {

// CRLF is first folded to LF so existing pairs do not become CR CR LF; "a\r\nb\nc" ends as
// "a\r\nb\r\nc". A lone CR is kept.
QByteArray WithCrlf(const QString& text)
{
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return normalized.replace(u'\n', QLatin1String("\r\n")).toUtf8();
}

// The pieces appended to one buffer of the final size: a test's message can
// carry an attachment of 50 MB, and each `a + b` copies it once more.
QByteArray Joined(std::initializer_list<QByteArrayView> pieces)
{
    qsizetype size = 0;
    for (QByteArrayView piece : pieces)
        size += piece.size();
    QByteArray out;
    out.reserve(size);
    for (QByteArrayView piece : pieces)
        out.append(piece);
    return out;
}

// Each part costs "--", the boundary, CRLF, the part and CRLF, six bytes beyond boundary and part.
// The closing "--boundary--\r\n" costs the boundary plus six, so the buffer is reserved once. The
// head makes the result a complete part, which lets alternative nest inside mixed.
QByteArray Multipart(const QByteArray& subtype, const QByteArray& boundary, const QByteArrayList& parts)
{
    const QByteArray head = "Content-Type: multipart/" + subtype + "; boundary=\"" + boundary + "\"\r\n\r\n";
    qsizetype size = head.size() + boundary.size() + 6;
    for (const QByteArray& part : parts)
        size += boundary.size() + part.size() + 6;
    QByteArray out;
    out.reserve(size);
    out.append(head);
    for (const QByteArray& part : parts)
        out.append("--").append(boundary).append("\r\n").append(part).append("\r\n");
    return out.append("--").append(boundary).append("--\r\n");
}

} // namespace

ReplyBuilder& ReplyBuilder::Header(const QByteArray& name, const QByteArray& value)
{
    // Appended as given, with no folding or encoding, in call order.
    headers_ += name + ": " + value + "\r\n";
    return *this;
}

ReplyBuilder::Part ReplyBuilder::TextPart(const QByteArray& subtype, const QString& text, TransferEncoding encoding,
                                          const QByteArray& charset)
{
    const QString lines = QString::fromUtf8(WithCrlf(text));
    QStringEncoder encoder(charset.constData());
    // When the encoder does not know the charset, the bytes are UTF-8 instead.
    const QByteArray bytes = encoder.isValid() ? QByteArray(encoder(lines)) : lines.toUtf8();
    Part part;
    part.headers = "Content-Type: text/" + subtype + "; charset=\"" + charset + "\"\r\n";
    switch (encoding) {
    case TransferEncoding::EightBit:
        part.headers += "Content-Transfer-Encoding: 8bit\r\n";
        part.body = bytes;
        break;
    case TransferEncoding::QuotedPrintable:
        part.headers += "Content-Transfer-Encoding: quoted-printable\r\n";
        part.body = QuotedPrintable(bytes);
        break;
    case TransferEncoding::Base64:
        part.headers += "Content-Transfer-Encoding: base64\r\n";
        part.body = Base64Lines(bytes);
        break;
    }
    return part;
}

ReplyBuilder& ReplyBuilder::Text(const QString& text, TransferEncoding encoding, const QByteArray& charset)
{
    texts_.push_back(TextPart("plain", text, encoding, charset));
    return *this;
}

ReplyBuilder& ReplyBuilder::Html(const QString& html, TransferEncoding encoding, const QByteArray& charset)
{
    texts_.push_back(TextPart("html", html, encoding, charset));
    return *this;
}

ReplyBuilder& ReplyBuilder::Attachment(const QByteArray& fileName, const QByteArray& data, const QByteArray& type)
{
    attachments_.push_back({"Content-Type: " + type + "; name=\"" + fileName +
                                "\"\r\nContent-Disposition: attachment; filename=\"" + fileName +
                                "\"\r\nContent-Transfer-Encoding: base64\r\n",
                            Base64Lines(data)});
    return *this;
}

QByteArray ReplyBuilder::Build() const
{
    QByteArrayList texts;
    for (const Part& part : texts_)
        texts.append(Joined({part.headers, "\r\n", part.body}));
    QByteArray body;
    if (texts.size() == 1)
        body = texts.first();
    else if (texts.size() > 1)
        body = Multipart("alternative", "=_alternative_7f3a", texts);
    if (!attachments_.empty()) {
        QByteArrayList parts;
        // With no text parts, the mixed part holds the attachments alone.
        if (!body.isEmpty())
            parts.append(body);
        for (const Part& part : attachments_)
            parts.append(Joined({part.headers, "\r\n", part.body}));
        body = Multipart("mixed", "=_mixed_51c9", parts);
    }
    // With no parts at all, the lone CRLF ends the header block with its blank line.
    if (body.isEmpty())
        body = "\r\n";
    return Joined({headers_, "MIME-Version: 1.0\r\n", body});
}

// A CRLF in the input passes as a hard line break. Bytes 33 to 126 except '=' pass as they are,
// and so does a space unless it is last or before a CR. Everything else becomes =XX, e.g. 0xE9 as
// "=E9" and a space before CRLF as "=20". A soft break "=\r\n" comes before any piece that would
// carry the line past 75 characters, so no line exceeds 76 with its '='.
QByteArray QuotedPrintable(const QByteArray& bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    qsizetype column = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            out += "\r\n";
            column = 0;
            ++i;
            continue;
        }
        const bool plain =
            (c >= 33 && c <= 126 && c != '=') || (c == ' ' && i + 1 < bytes.size() && bytes[i + 1] != '\r');
        const QByteArray piece =
            plain ? QByteArray(1, static_cast<char>(c)) : QByteArray("=") + hex[c >> 4] + hex[c & 15];
        if (column + piece.size() > 75) {
            out += "=\r\n";
            column = 0;
        }
        out += piece;
        column += piece.size();
    }
    return out;
}

// Every line, the last included, ends in CRLF; empty input gives empty output. The reserve allows
// two bytes per 76 characters (size/38) plus two for the last line.
QByteArray Base64Lines(const QByteArray& bytes)
{
    const QByteArray encoded = bytes.toBase64();
    QByteArray out;
    out.reserve(encoded.size() + encoded.size() / 38 + 2);
    for (qsizetype i = 0; i < encoded.size(); i += 76) {
        out.append(encoded.constData() + i, std::min<qsizetype>(76, encoded.size() - i));
        out.append("\r\n");
    }
    return out;
}

} // namespace rekol
