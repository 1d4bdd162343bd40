#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace rekol {

// How a part's bytes travel.
enum class TransferEncoding { EightBit, QuotedPrintable, Base64 };

// Internet messages as mail programs write replies, made by our own code for
// tests and fuzz seeds: headers as given, a text/plain part, an HTML part
// (both: multipart/alternative), attachments (then multipart/mixed).
class ReplyBuilder {
public:
    ReplyBuilder& From(const QByteArray& value) { return Header("From", value); }
    ReplyBuilder& Subject(const QByteArray& value) { return Header("Subject", value); }
    ReplyBuilder& Date(const QByteArray& value) { return Header("Date", value); }
    ReplyBuilder& MessageId(const QByteArray& value) { return Header("Message-ID", value); }
    ReplyBuilder& InReplyTo(const QByteArray& value) { return Header("In-Reply-To", value); }
    ReplyBuilder& References(const QByteArray& value) { return Header("References", value); }
    // Any header, its value as it stands.
    ReplyBuilder& Header(const QByteArray& name, const QByteArray& value);

    // The text in the charset (any QStringEncoder knows), transfer-encoded.
    ReplyBuilder& Text(const QString& text, TransferEncoding encoding = TransferEncoding::QuotedPrintable,
                       const QByteArray& charset = "UTF-8");
    ReplyBuilder& Html(const QString& html, TransferEncoding encoding = TransferEncoding::QuotedPrintable,
                       const QByteArray& charset = "UTF-8");
    // An attached file, base64-encoded.
    ReplyBuilder& Attachment(const QByteArray& fileName, const QByteArray& data,
                             const QByteArray& type = "application/octet-stream");

    QByteArray Build() const;

private:
    struct Part {
        QByteArray headers; // each line ending in CRLF
        QByteArray body;
    };

    static Part TextPart(const QByteArray& subtype, const QString& text, TransferEncoding encoding,
                         const QByteArray& charset);

    QByteArray headers_;
    std::vector<Part> texts_;
    std::vector<Part> attachments_;
};

// Bytes as quoted-printable (RFC 2045), lines of at most 76 characters, CRLF
// line ends of the input kept as line ends.
QByteArray QuotedPrintable(const QByteArray& bytes);
// Bytes as base64 in lines of 76 characters.
QByteArray Base64Lines(const QByteArray& bytes);

} // namespace rekol
