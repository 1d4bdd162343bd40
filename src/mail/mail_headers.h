#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace rekol {

// Header texts of an Internet message (RFC 5322, RFC 2047, RFC 2231).

// One mailbox: the bare address for the SMTP envelope and the display name
// that goes with it into the header (empty when there is none).
struct Mailbox {
    QString name;
    QByteArray address;
};

// The mailbox of a recipient entry ("SMTP:" and the address as people write
// it): "dir@dominio" or "Nombre <dir@dominio>" (RFC 5322 addr-spec and
// name-addr; the name may be a quoted string), blanks around it ignored.
// Nothing when it is not one, and `why` says so: a line break or another
// control character anywhere, an address that is not a plain local@domain
// (blanks inside, non-ASCII characters, a second @), stray brackets.
std::optional<Mailbox> RecipientMailbox(const QString& recipientAddress, QString* why = nullptr);
// True for a plain local@domain address.
bool IsPlainAddress(const QString& address);

// An unstructured header text: printable ASCII as it stands, anything else as
// UTF-8 "Q" encoded words.
QByteArray EncodeHeaderText(const QString& text);
// "Name <address>", the name quoted or encoded as it needs; the address alone
// when there is no name.
QByteArray FormatMailbox(const QString& displayName, const QByteArray& address);
// The value of a Content-Disposition header for an attached file.
QByteArray AttachmentDisposition(const QString& fileName);

// The value of a Date header (RFC 5322 date-time).
QByteArray MailDate(const QDateTime& when);
// A unique Message-ID in the domain of the sender's address.
QByteArray NewMessageId(const QByteArray& senderAddress);

// The text as UTF-8 with every line ending (LF, CR or CRLF) made CRLF.
QByteArray WithCrlf(const QString& text);

} // namespace rekol
