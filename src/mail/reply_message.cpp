/*
 * Parses a raw reply with GMime into a ReplyMessage: sender, Message-ID, In-Reply-To, References,
 * date, subject and text. The input is cut to kReplyMessageBytes and parsed with a warning
 * callback that gathers structural issues into a list. The body is searched depth first for the
 * message's own first text/plain part, falling back to the first text/html one. That part's
 * transfer encoding is checked, its decoded bytes are cut to kReplyTextBytes and decoded by
 * charset, and HTML is turned into text. All issues are joined into the reason, and any issue
 * makes the state Damaged instead of Read.
 */
#include "mail/reply_message.h"

#include "mail/html_text.h"
#include "mail/mail_charset.h"

#include <QStringList>

#include <gmime/gmime.h>

#include <memory>
#include <mutex>
#include <vector>

namespace rekol {
namespace {

// How many parts are looked through for the text; a reply has a handful.
constexpr int kMaxPartsSearched = 1000;
// How much of the header texts is kept.
constexpr qsizetype kMaxSubject = 998;
// At most this many ids are read from one header.
constexpr int kMaxIds = 1000;

// g_mime_init runs once per process, from whichever thread parses first.
void StartGMime()
{
    static std::once_flag started;
    std::call_once(started, [] { g_mime_init(); });
}

// These deleters let unique_ptr release GMime objects, parser options and reference lists on every
// return path.
struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct OptionsFree {
    void operator()(GMimeParserOptions* options) const { g_mime_parser_options_free(options); }
};
struct ReferencesFree {
    void operator()(GMimeReferences* references) const { g_mime_references_free(references); }
};
template <class T>
using GObjectHandle = std::unique_ptr<T, GObjectUnref>;

// What the parser found wrong with the message's structure.
void NoteIssue(gint64, GMimeParserWarning issue, const gchar*, gpointer issues)
{
    // Gets the issue list handed to the parser options. Only the cases listed become issues, and
    // each text is added once however often it is reported.
    const char* what = nullptr;
    switch (issue) {
    case GMIME_CRIT_INVALID_HEADER_NAME:
        what = "a header has an invalid name";
        break;
    case GMIME_CRIT_CONFLICTING_HEADER:
        what = "headers contradict each other";
        break;
    case GMIME_CRIT_CONFLICTING_PARAMETER:
        what = "header parameters contradict each other";
        break;
    case GMIME_CRIT_MULTIPART_WITHOUT_BOUNDARY:
        what = "a multipart has no boundary";
        break;
    case GMIME_CRIT_NESTING_OVERFLOW:
        what = "the parts are nested too deeply";
        break;
    case GMIME_CRIT_PART_WITHOUT_HEADERS_OR_CONTENT:
        what = "a part has neither headers nor content";
        break;
    case GMIME_WARN_MALFORMED_MULTIPART:
        what = "a multipart holds no parts";
        break;
    case GMIME_WARN_MALFORMED_MESSAGE:
        what = "the message is malformed";
        break;
    default:
        return; // harmless, or expected of a message cut at the bound
    }
    auto& list = *static_cast<QStringList*>(issues);
    const QString text = QString::fromLatin1(what);
    if (!list.contains(text))
        list.append(text);
}

bool IsPrintableAscii(const QByteArray& text)
{
    // Passes only '!' to '~'; blanks, controls and bytes of 0x80 and above fail whether char is
    // signed or not. An empty text fails too.
    for (char c : text) {
        if (c <= ' ' || c > '~')
            return false;
    }
    return !text.isEmpty();
}

QByteArray Id(const char* id)
{
    // A null id or one with blanks or non-ASCII bytes becomes empty, and callers drop it.
    const QByteArray text(id ? id : "");
    return IsPrintableAscii(text) ? text : QByteArray();
}

QByteArrayList Ids(GMimeParserOptions* options, GMimeObject* message, const char* header)
{
    QByteArrayList ids;
    const char* value = g_mime_object_get_header(message, header);
    if (!value)
        return ids;
    const std::unique_ptr<GMimeReferences, ReferencesFree> references(g_mime_references_parse(options, value));
    if (!references)
        return ids;
    // Ids that GMime's reference parser finds are read in order, capped at kMaxIds, and
    // unprintable ones are skipped; a missing or unparsable header gives an empty list.
    const int count = std::min(g_mime_references_length(references.get()), kMaxIds);
    for (int i = 0; i < count; ++i) {
        const QByteArray id = Id(g_mime_references_get_message_id(references.get(), i));
        if (!id.isEmpty())
            ids.append(id);
    }
    return ids;
}

// The first mailbox of the list, also inside a group.
QByteArray FirstAddress(InternetAddressList* list, int depth = 0)
{
    // Group members are searched one level deep; a group inside a group is not entered. The
    // mailbox's IDN form is returned, and a mailbox whose address is not printable ASCII is passed
    // over.
    if (!list || depth > 1)
        return {};
    for (int i = 0; i < internet_address_list_length(list); ++i) {
        InternetAddress* address = internet_address_list_get_address(list, i);
        if (INTERNET_ADDRESS_IS_MAILBOX(address)) {
            const QByteArray bare = Id(internet_address_mailbox_get_idn_addr(INTERNET_ADDRESS_MAILBOX(address)));
            if (!bare.isEmpty())
                return bare;
        } else if (INTERNET_ADDRESS_IS_GROUP(address)) {
            const QByteArray bare =
                FirstAddress(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address)), depth + 1);
            if (!bare.isEmpty())
                return bare;
        }
    }
    return {};
}

QDateTime Date(GMimeMessage* message)
{
    GDateTime* date = g_mime_message_get_date(message);
    if (!date)
        return {};
    // GLib gives the offset in microseconds; it becomes seconds so the date keeps the sender's own
    // offset. With no date, an invalid QDateTime is returned.
    const int offset = static_cast<int>(g_date_time_get_utc_offset(date) / G_TIME_SPAN_SECOND);
    return QDateTime::fromSecsSinceEpoch(g_date_time_to_unix(date), Qt::OffsetFromUTC, offset);
}

// Line breaks made '\n', control characters dropped (a tab is kept in the
// text; in a one-line text every control character becomes a blank).
QString Cleaned(const QString& text, bool multiline)
{
    QString out;
    out.reserve(text.size());
    // "\r\n", a lone '\r' and '\n' each give one break, so "a\r\nb" becomes "a\nb", or "a b" in
    // one-line mode. U+FEFF is treated like a control character.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += multiline ? u'\n' : u' ';
        } else if (c == u'\t') {
            out += multiline ? u'\t' : u' ';
        } else if (c.category() == QChar::Other_Control || c == QChar(0xFEFF)) {
            if (!multiline)
                out += u' ';
        } else {
            out += c;
        }
    }
    return out;
}

// Copies a part's still-encoded bytes into memory so EncodingDefect can look at them.
QByteArray StreamBytes(GMimeStream* stream)
{
    if (!stream)
        return {};
    GObjectHandle<GMimeStream> memory(g_mime_stream_mem_new());
    g_mime_stream_write_to_stream(stream, memory.get());
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(memory.get()));
    return QByteArray(reinterpret_cast<const char*>(bytes->data), static_cast<qsizetype>(bytes->len));
}

bool IsHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool IsBase64(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// What is wrong with the transfer encoding of a part's bytes; empty when
// nothing is.
QString EncodingDefect(const QByteArray& encoded, GMimeContentEncoding encoding)
{
    // Whitespace is skipped. Any other character outside the alphabet, or anything but '=' after a
    // '=', is broken, and the count of symbols must be a multiple of 4: "QUJD" and "QUI=" pass,
    // "QUI" fails.
    if (encoding == GMIME_CONTENT_ENCODING_BASE64) {
        qsizetype symbols = 0;
        bool padded = false;
        for (char c : encoded) {
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
                continue;
            if ((c != '=' && !IsBase64(c)) || (padded && c != '='))
                return QStringLiteral("the text's base64 encoding is broken");
            padded = padded || c == '=';
            ++symbols;
        }
        if (symbols % 4 != 0)
            return QStringLiteral("the text's base64 encoding is broken");
    } else if (encoding == GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE) {
        // Each '=' needs two hex digits after it, or else only blanks up to a line break or the
        // end (a soft line break). "=4" at the very end is broken.
        for (qsizetype i = 0; i < encoded.size(); ++i) {
            if (encoded[i] != '=')
                continue;
            if (i + 2 < encoded.size() && IsHex(encoded[i + 1]) && IsHex(encoded[i + 2]))
                continue;
            qsizetype k = i + 1;
            while (k < encoded.size() && (encoded[k] == ' ' || encoded[k] == '\t'))
                ++k;
            if (k == encoded.size() || encoded[k] == '\r' || encoded[k] == '\n')
                continue; // a soft line break
            return QStringLiteral("the text's quoted-printable encoding is broken");
        }
    }
    return {};
}

// The first text/plain part of the message's own that is not an
// attachment, else the first such text/html part; depth first, in the
// order the parts stand.
struct TextPart {
    GMimePart* part = nullptr;
    bool html = false;
    // Set when the visit limit stopped the search; the part then is the HTML one found so far, if
    // any.
    bool searchCut = false; // more parts than are looked through
};

TextPart FindTextPart(GMimeObject* root)
{
    // Children are pushed in reverse so the first child is visited first. The search returns at
    // the first plain part, and HTML is used only if no plain part was reached. Multiparts and
    // null entries count toward the visit limit.
    TextPart found;
    GMimePart* html = nullptr;
    std::vector<GMimeObject*> pending{root};
    int visited = 0;
    while (!pending.empty()) {
        if (++visited > kMaxPartsSearched) {
            found.searchCut = true;
            break;
        }
        GMimeObject* object = pending.back();
        pending.pop_back();
        if (!object)
            continue;
        if (GMIME_IS_MULTIPART(object)) {
            GMimeMultipart* multipart = GMIME_MULTIPART(object);
            for (int i = g_mime_multipart_get_count(multipart) - 1; i >= 0; --i)
                pending.push_back(g_mime_multipart_get_part(multipart, i));
            continue;
        }
        if (!GMIME_IS_PART(object) || g_mime_part_is_attachment(GMIME_PART(object)))
            continue; // an attached message is another's text
        GMimeContentType* type = g_mime_object_get_content_type(object);
        if (g_mime_content_type_is_type(type, "text", "plain")) {
            found.part = GMIME_PART(object);
            return found;
        }
        if (!html && g_mime_content_type_is_type(type, "text", "html"))
            html = GMIME_PART(object);
    }
    found.part = html;
    found.html = html != nullptr;
    return found;
}

void ReadText(GMimePart* part, bool html, ReplyMessage& reply, QStringList& issues)
{
    // A part with no content leaves the reply's text as it was and adds no issue.
    GMimeDataWrapper* content = g_mime_part_get_content(part);
    if (!content)
        return;
    const QString defect =
        EncodingDefect(StreamBytes(g_mime_data_wrapper_get_stream(content)), g_mime_data_wrapper_get_encoding(content));
    if (!defect.isEmpty())
        issues.append(defect);

    GObjectHandle<GMimeStream> decoded(g_mime_stream_mem_new());
    g_mime_data_wrapper_write_to_stream(content, decoded.get());
    GByteArray* array = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(decoded.get()));
    const qsizetype size = static_cast<qsizetype>(array->len);
    // textCut records that the decoded text exceeded kReplyTextBytes and is passed on to
    // DecodeCharset.
    reply.textCut = size > kReplyTextBytes;
    const QByteArray bytes(reinterpret_cast<const char*>(array->data), std::min(size, kReplyTextBytes));

    const QByteArray charset(g_mime_object_get_content_type_parameter(GMIME_OBJECT(part), "charset"));
    const CharsetText text = DecodeCharset(bytes, charset, reply.textCut);
    // The name comes from the message: shown only when it is a plain word.
    const QString name = QString::fromLatin1(IsPrintableAscii(charset.left(40)) ? charset.left(40) : QByteArray("?"));
    if (!text.knownCharset)
        issues.append(QStringLiteral("the text is in an unknown charset \"%1\"").arg(name));
    else if (!text.clean)
        issues.append(QStringLiteral("the text holds bytes that are not valid %1").arg(name));
    reply.textFromHtml = html;
    // HTML is converted first; either way the text is cleaned keeping line breaks and tabs.
    reply.text = Cleaned(html ? HtmlToText(text.text) : text.text, true);
}

} // namespace

ReplyMessage ParseReplyMessage(const QByteArray& raw)
{
    ReplyMessage reply;
    const QByteArray bounded = raw.left(kReplyMessageBytes);
    // An input that is blank after the cut returns before GMime is started.
    if (bounded.trimmed().isEmpty()) {
        reply.reason = QStringLiteral("the message is empty");
        return reply;
    }
    StartGMime();

    QStringList issues;
    const std::unique_ptr<GMimeParserOptions, OptionsFree> options(g_mime_parser_options_new());
    g_mime_parser_options_set_warning_callback(options.get(), NoteIssue, &issues);
    // Charsets tried for header text that declares none.
    const char* fallback[] = {"UTF-8", "windows-1252", nullptr};
    g_mime_parser_options_set_fallback_charsets(options.get(), fallback);
    GObjectHandle<GMimeStream> stream(
        g_mime_stream_mem_new_with_buffer(bounded.constData(), static_cast<size_t>(bounded.size())));
    GObjectHandle<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    GObjectHandle<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), options.get()));
    GMimeObject* object = GMIME_OBJECT(message.get());
    // GMime keeps the Content-* headers with the message's body part.
    GMimeObject* body = message ? g_mime_message_get_mime_part(message.get()) : nullptr;
    // A failed parse, or a result with no header either on the message or on its body part, is
    // taken for something other than a message.
    if (!message || (g_mime_header_list_get_count(g_mime_object_get_header_list(object)) == 0 &&
                     (!body || g_mime_header_list_get_count(g_mime_object_get_header_list(body)) == 0))) {
        reply.reason = QStringLiteral("this is not an Internet message");
        return reply;
    }

    reply.from = FirstAddress(g_mime_message_get_from(message.get()));
    reply.messageId = Id(g_mime_message_get_message_id(message.get()));
    reply.inReplyTo = Ids(options.get(), object, "In-Reply-To");
    reply.references = Ids(options.get(), object, "References");
    reply.date = Date(message.get());
    const char* subject = g_mime_message_get_subject(message.get());
    // Cut to kMaxSubject characters, made one line and trimmed.
    reply.subject = Cleaned(QString::fromUtf8(subject ? subject : "").left(kMaxSubject), false).trimmed();

    const TextPart text = FindTextPart(body);
    if (text.searchCut)
        issues.append(QStringLiteral("the message has more than %1 parts").arg(kMaxPartsSearched));
    if (!text.part) {
        reply.state = ReplyState::NoText;
        // The missing text is named first, before any parser issues.
        issues.prepend(QStringLiteral("the message has no text of its own"));
        reply.reason = issues.join(QStringLiteral("; "));
        return reply;
    }
    ReadText(text.part, text.html, reply, issues);
    // Read only when neither the parser, the part search nor the text reading reported anything.
    reply.state = issues.isEmpty() ? ReplyState::Read : ReplyState::Damaged;
    reply.reason = issues.join(QStringLiteral("; "));
    return reply;
}

} // namespace rekol
