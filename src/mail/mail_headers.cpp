/*
 * Builds and checks the header texts of outgoing mail: recipient entries become a display name and
 * a plain address, and names and unstructured texts become printable ASCII, quoted strings or
 * UTF-8 "Q" encoded words. File names become Content-Disposition values. The parsers and encoders
 * share small character tests, and a refusal escapes control characters so the text it quotes
 * stays on one line.
 */
#include "mail/mail_headers.h"

#include "res/string_table.h"

#include <QUuid>

#include <algorithm>

namespace rekol {
namespace {

// The atext set of RFC 5322; a dot-atom also needs the dot, which callers test for themselves.
bool IsAtext(char16_t c)
{
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
        return true;
    return QStringView(u"!#$%&'*+-/=?^_`{|}~").contains(QChar(c));
}

bool IsDomainChar(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' ||
           c == u'.';
}

bool IsPrintableAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    return true;
}

// Characters that may stand unencoded inside a "Q" encoded word of a header.
bool IsQSafe(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '!' ||
           c == '*' || c == '+' || c == '-' || c == '/';
}

// A word is at most 75 bytes, leaving 75 - 10 - 2 = 63 for the payload; a piece that would pass
// that starts a new word, joined to the last by one space.
QByteArray QEncodedWords(const QString& text)
{
    const QByteArray prefix = "=?UTF-8?Q?";
    const QByteArray suffix = "?=";
    const qsizetype maxPayload = 75 - prefix.size() - suffix.size();
    QByteArray out;
    QByteArray word;
    const auto flush = [&] {
        if (word.isEmpty())
            return;
        if (!out.isEmpty())
            out += ' ';
        out += prefix + word + suffix;
        word.clear();
    };
    // One code point at a time, so a multi-byte character never splits
    // across two words.
    for (qsizetype k = 0; k < text.size();) {
        // A surrogate pair is one step; a lone high surrogate at the end is taken alone.
        const qsizetype step = (text.at(k).isHighSurrogate() && k + 1 < text.size()) ? 2 : 1;
        QByteArray piece;
        for (const char c : text.mid(k, step).toUtf8()) {
            // A space becomes '_', a safe byte stays, anything else becomes =XX in uppercase hex:
            // "é" is UTF-8 C3 A9 and gives "=C3=A9".
            if (c == ' ')
                piece += '_';
            else if (IsQSafe(c))
                piece += c;
            else
                piece += '=' + QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0').toUpper();
        }
        if (word.size() + piece.size() > maxPayload)
            flush();
        word += piece;
        k += step;
    }
    flush();
    return out;
}

bool IsControl(QChar c)
{
    return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0);
}

// The text with every control character written as an escape, so that a
// reason shows it on one line and shows what is there.
QString Visible(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else if (IsControl(c))
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

// The display name before an angle-addr: a quoted string (a backslash takes
// the next character as it is), or the words as they stand; nothing when the
// quotes do not close where the name ends, or a bracket or quote stands
// unquoted.
std::optional<QString> DisplayName(const QString& phrase)
{
    if (!phrase.startsWith(QLatin1Char('"'))) {
        if (phrase.contains(QLatin1Char('"')) || phrase.contains(QLatin1Char('<')) || phrase.contains(QLatin1Char('>')))
            return std::nullopt;
        return phrase;
    }
    QString name;
    // The opening quote is skipped and the first unescaped quote must be the last character, so
    // "Ana" Perez is refused while "Ana Perez" gives Ana Perez; running out of characters means
    // the quote never closed.
    for (qsizetype i = 1; i < phrase.size(); ++i) {
        const QChar c = phrase[i];
        if (c == QLatin1Char('\\') && i + 1 < phrase.size()) {
            name += phrase[++i];
        } else if (c == QLatin1Char('"')) {
            if (i != phrase.size() - 1)
                return std::nullopt;
            return name;
        } else {
            name += c;
        }
    }
    return std::nullopt;
}

} // namespace

bool IsPlainAddress(const QString& address)
{
    // Exactly one @, neither first nor last; both parts refuse a leading, trailing or doubled dot,
    // so blanks and non-ASCII characters never pass.
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at <= 0 || at != address.lastIndexOf(QLatin1Char('@')) || at == address.size() - 1)
        return false;
    const QStringView local = QStringView(address).left(at);
    const QStringView domain = QStringView(address).mid(at + 1);
    for (const QChar c : local) {
        if (!IsAtext(c.unicode()) && c != QLatin1Char('.'))
            return false;
    }
    if (local.startsWith(u'.') || local.endsWith(u'.') || local.contains(u".."))
        return false;
    for (const QChar c : domain) {
        if (!IsDomainChar(c.unicode()))
            return false;
    }
    return !domain.startsWith(u'.') && !domain.endsWith(u'.') && !domain.contains(u"..");
}

std::optional<Mailbox> RecipientMailbox(const QString& recipientAddress, QString* why)
{
    const auto refuse = [why](StringId reason, const QString& text) -> std::optional<Mailbox> {
        if (why)
            *why = FormatMessage(LoadResString(reason), Visible(text));
        return std::nullopt;
    };
    if (!recipientAddress.startsWith(QLatin1String("SMTP:"), Qt::CaseInsensitive))
        return refuse(IDS_NOT_AN_ADDRESS, recipientAddress);
    // Drops the five prefix characters, matched case-insensitively above, and the blanks around
    // the rest.
    const QString text = recipientAddress.mid(5).trimmed();
    if (std::any_of(text.begin(), text.end(), IsControl))
        return refuse(IDS_ADDRESS_CONTROL, text);

    Mailbox mailbox;
    QString address = text;
    const qsizetype open = text.lastIndexOf(QLatin1Char('<'));
    if (open >= 0 || text.contains(QLatin1Char('>'))) {
        if (open < 0 || !text.endsWith(QLatin1Char('>')) || text.indexOf(QLatin1Char('>')) != text.size() - 1)
            return refuse(IDS_NOT_AN_ADDRESS, text);
        const std::optional<QString> name = DisplayName(text.left(open).trimmed());
        if (!name)
            return refuse(IDS_NOT_AN_ADDRESS, text);
        mailbox.name = *name;
        address = text.mid(open + 1, text.size() - open - 2).trimmed();
    }
    if (!IsPlainAddress(address))
        return refuse(IDS_NOT_AN_ADDRESS, text);
    // IsPlainAddress admits only ASCII, so the Latin-1 conversion keeps every character.
    mailbox.address = address.toLatin1();
    return mailbox;
}

QByteArray EncodeHeaderText(const QString& text)
{
    // Text holding "=?" is encoded even when printable, so a reader never takes it for the start
    // of an encoded word.
    if (IsPrintableAscii(text) && !text.contains(QLatin1String("=?")))
        return text.toLatin1();
    return QEncodedWords(text);
}

QByteArray FormatMailbox(const QString& displayName, const QByteArray& address)
{
    if (displayName.isEmpty())
        return address;
    QByteArray name;
    // Atext and spaces go bare; a name of spaces only falls through to the quoted form.
    const bool atoms = std::all_of(displayName.begin(), displayName.end(),
                                   [](QChar c) { return IsAtext(c.unicode()) || c == QLatin1Char(' '); });
    if (atoms && !displayName.trimmed().isEmpty()) {
        name = displayName.toLatin1();
    } else if (IsPrintableAscii(displayName) && !displayName.contains(QLatin1String("=?"))) {
        QByteArray quoted = displayName.toLatin1();
        // Backslashes are doubled before quotes are escaped, so the backslash added before a quote
        // stays single: the name a"b gives "a\"b".
        quoted.replace('\\', "\\\\").replace('"', "\\\"");
        name = '"' + quoted + '"';
    } else {
        name = QEncodedWords(displayName);
    }
    return name + " <" + address + '>';
}

QByteArray AttachmentDisposition(const QString& fileName)
{
    // Names with quotes or backslashes take the RFC 2231 form like non-ASCII ones;
    // toPercentEncoding leaves only letters, digits and -._~ as they are.
    if (IsPrintableAscii(fileName) && !fileName.contains(QLatin1Char('"')) && !fileName.contains(QLatin1Char('\\')))
        return "attachment; filename=\"" + fileName.toLatin1() + '"';
    // RFC 2231: UTF-8, every byte outside the unreserved set percent-encoded.
    return "attachment; filename*=UTF-8''" + fileName.toUtf8().toPercentEncoding();
}

QByteArray MailDate(const QDateTime& when)
{
    // English month names whatever the user's locale, and the zone's offset;
    // Qt leaves out the day of the week, which RFC 5322 makes optional.
    return when.toString(Qt::RFC2822Date).toLatin1();
}

QByteArray NewMessageId(const QByteArray& senderAddress)
{
    const qsizetype at = senderAddress.lastIndexOf('@');
    // Without an @ the domain falls back to localhost; the random UUID makes the left part unique.
    const QByteArray domain = at >= 0 ? senderAddress.mid(at + 1) : QByteArray("localhost");
    return '<' + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@' + domain + '>';
}

QByteArray WithCrlf(const QString& text)
{
    // CRLF is folded to LF first so it does not become two breaks, then lone CR becomes LF, then
    // every LF becomes CRLF: "a\r\nb\rc\n" gives "a\r\nb\r\nc\r\n".
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return lines.toUtf8();
}

} // namespace rekol
