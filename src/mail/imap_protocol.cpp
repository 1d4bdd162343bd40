/*
 * Reads the raw bytes of an IMAP reply into an ImapAnswer, and writes folder names and dates in
 * IMAP form. ParseImapAnswer splits the bytes into lines with ReadLine, which joins each "{N}"
 * literal to its line as a Piece. It passes untagged lines to ReadUntagged, which uses a Reader to
 * tokenize SEARCH, EXISTS and FETCH data, and takes the status from the tagged line. The answer
 * counts as complete only when the last whole line read is tagged.
 */
#include "mail/imap_protocol.h"

#include <limits>

namespace rekol {
namespace {

// A stretch of a reply's line and the literal that follows it, if any.
struct Piece {
    // The line's text with any trailing "{N}" cut off.
    QByteArray text;
    std::optional<QByteArray> literal;
};
using Line = std::vector<Piece>;

// The size the text's "{N}" or "{N+}" at its end announces.
std::optional<qsizetype> LiteralSize(const QByteArray& text)
{
    // Only a brace group at the very end of the text announces a literal: "BODY[] {5}" gives 5,
    // and "{5+}" gives 5 as well.
    if (!text.endsWith('}'))
        return std::nullopt;
    const qsizetype open = text.lastIndexOf('{');
    if (open < 0)
        return std::nullopt;
    QByteArray digits = text.mid(open + 1, text.size() - open - 2);
    if (digits.endsWith('+'))
        digits.chop(1);
    // At most ten digits, so the sum never overflows qint64.
    if (digits.isEmpty() || digits.size() > 10)
        return std::nullopt;
    qint64 size = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        size = size * 10 + (c - '0');
    }
    return static_cast<qsizetype>(size);
}

// One whole line of the reply from `pos` on, literals included; false when
// the bytes end before it does.
bool ReadLine(const QByteArray& bytes, qsizetype& pos, Line& line)
{
    line.clear();
    for (;;) {
        // A line without '\n' is incomplete, and the parse stops there.
        const qsizetype end = bytes.indexOf('\n', pos);
        if (end < 0)
            return false;
        QByteArray text = bytes.mid(pos, end - pos);
        if (text.endsWith('\r'))
            text.chop(1);
        pos = end + 1;
        const std::optional<qsizetype> size = LiteralSize(text);
        if (!size) {
            line.push_back({text, std::nullopt});
            return true;
        }
        // A literal shorter than announced also counts as incomplete.
        if (bytes.size() - pos < *size)
            return false;
        // "* 1 FETCH (BODY[] {5}" is stored as "* 1 FETCH (BODY[] " with the next five bytes as
        // its literal, and the loop reads on past them for the rest of the line.
        text.truncate(text.lastIndexOf('{'));
        line.push_back({text, bytes.mid(pos, *size)});
        pos += *size;
    }
}

enum class Type { End, Atom, String, Open, Close };

struct Token {
    Type type = Type::End;
    QByteArray value; // an atom's text, a quoted string's or a literal's bytes
};

// The tokens of one line: atoms (with any [...] section in them), quoted
// strings, literals and parentheses.
class Reader {
public:
    explicit Reader(const Line& line) : line_(line) {}

    // Skips spaces across pieces; when a piece's text runs out, its literal comes back as a String
    // token before the next piece is read.
    Token Next()
    {
        for (;;) {
            if (piece_ >= line_.size())
                return {};
            const QByteArray& text = line_[piece_].text;
            while (at_ < text.size() && text[at_] == ' ')
                ++at_;
            if (at_ < text.size())
                break;
            const std::optional<QByteArray>& literal = line_[piece_].literal;
            ++piece_;
            at_ = 0;
            if (literal)
                return {Type::String, *literal};
        }
        const QByteArray& text = line_[piece_].text;
        const char c = text[at_];
        if (c == '(' || c == ')') {
            ++at_;
            return {c == '(' ? Type::Open : Type::Close, {}};
        }
        if (c == '"') {
            QByteArray value;
            for (++at_; at_ < text.size() && text[at_] != '"'; ++at_) {
                if (text[at_] == '\\' && at_ + 1 < text.size())
                    ++at_;
                value += text[at_];
            }
            ++at_;
            return {Type::String, value};
        }
        const qsizetype start = at_;
        int brackets = 0;
        // Brackets are counted so that "BODY[HEADER.FIELDS (DATE)]<0>" stays one atom, spaces and
        // parentheses included.
        for (; at_ < text.size(); ++at_) {
            const char d = text[at_];
            if (d == '[')
                ++brackets;
            else if (d == ']' && brackets > 0)
                --brackets;
            else if (brackets == 0 && (d == ' ' || d == '(' || d == ')' || d == '"'))
                break;
        }
        return {Type::Atom, text.mid(start, at_ - start)};
    }

    // Passes over one value: an atom, a string or a whole list.
    void Skip(const Token& first)
    {
        // Atoms and strings are single tokens, so only a list needs walking; an unclosed list ends
        // at the line's end.
        if (first.type != Type::Open)
            return;
        for (int depth = 1; depth > 0;) {
            const Token token = Next();
            if (token.type == Type::End)
                return;
            if (token.type == Type::Open)
                ++depth;
            else if (token.type == Type::Close)
                --depth;
        }
    }

private:
    const Line& line_;
    std::size_t piece_ = 0;
    qsizetype at_ = 0;
};

std::optional<quint64> Number(const Token& token)
{
    // At most ten digits, so the value cannot overflow quint64.
    if (token.type != Type::Atom || token.value.isEmpty() || token.value.size() > 10)
        return std::nullopt;
    quint64 value = 0;
    for (char c : token.value) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<quint64>(c - '0');
    }
    return value;
}

std::optional<quint32> Uid(const Token& token)
{
    const std::optional<quint64> value = Number(token);
    // Zero and anything above 32 bits are not UIDs.
    if (!value || *value == 0 || *value > std::numeric_limits<quint32>::max())
        return std::nullopt;
    return static_cast<quint32>(*value);
}

// Reads name-value pairs until the list closes. "BODY[]" is matched as a prefix, so a partial
// fetch's "BODY[]<0>" counts as the body. NIL counts as a body that is empty.
void ReadFetch(Reader& reader, ImapAnswer& answer)
{
    if (reader.Next().type != Type::Open)
        return;
    ImapMessage message;
    for (;;) {
        const Token name = reader.Next();
        if (name.type != Type::Atom)
            break;
        const QByteArray item = name.value.toUpper();
        const Token value = reader.Next();
        if (item == "UID") {
            message.uid = Uid(value).value_or(0);
        } else if (item == "RFC822.SIZE") {
            const std::optional<quint64> size = Number(value);
            message.size = size ? static_cast<qint64>(*size) : -1;
        } else if (item.startsWith("BODY[]")) {
            message.hasBody =
                value.type == Type::String || (value.type == Type::Atom && value.value.toUpper() == "NIL");
            message.body = value.type == Type::String ? value.value : QByteArray();
        } else {
            reader.Skip(value);
        }
    }
    // A FETCH without a valid UID is dropped, and so is never matched by the caller.
    if (message.uid != 0)
        answer.messages.push_back(message);
}

void ReadUntagged(const Line& line, ImapAnswer& answer)
{
    Reader reader(line);
    reader.Next(); // "*"
    const Token first = reader.Next();
    if (first.type != Type::Atom)
        return;
    // SEARCH lists numbers; invalid ones are skipped.
    if (first.value.toUpper() == "SEARCH") {
        for (Token token = reader.Next(); token.type == Type::Atom; token = reader.Next()) {
            if (const std::optional<quint32> uid = Uid(token))
                answer.found.append(*uid);
        }
        return;
    }
    const std::optional<quint64> number = Number(first);
    const Token second = reader.Next();
    if (!number || second.type != Type::Atom)
        return;
    const QByteArray kind = second.value.toUpper();
    // Counts past 32 bits are ignored.
    if (kind == "EXISTS" && *number <= std::numeric_limits<quint32>::max())
        answer.exists = static_cast<quint32>(*number);
    else if (kind == "FETCH")
        ReadFetch(reader, answer);
}

} // namespace

// Quotes a folder name and writes runs of non-ASCII characters as '&', the base64 of their UTF-16
// bytes with '/' turned to ',', and '-': "é" becomes "&AOk-". A literal '&' becomes "&-". Control
// characters make the whole name invalid.
std::optional<QByteArray> ImapFolderName(const QString& folder)
{
    QByteArray name = "\"";
    QString pending;
    const auto flush = [&] {
        if (pending.isEmpty())
            return;
        QByteArray utf16;
        for (QChar c : pending) {
            utf16 += static_cast<char>(c.unicode() >> 8);
            utf16 += static_cast<char>(c.unicode() & 0xFF);
        }
        name += '&' + utf16.toBase64(QByteArray::OmitTrailingEquals).replace('/', ',') + '-';
        pending.clear();
    };
    for (QChar c : folder) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0))
            return std::nullopt;
        if (u > 0x7E) {
            pending += c;
            continue;
        }
        flush();
        if (u == '&')
            name += "&-";
        else if (u == '"' || u == '\\')
            name += '\\' + QByteArray(1, static_cast<char>(u));
        else
            name += static_cast<char>(u);
    }
    flush();
    return name + '"';
}

QByteArray ImapDate(const QDate& date)
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The day carries no leading zero: day 5 of month 3 is written as "5-Mar-" followed by the
    // year.
    return QByteArray::number(date.day()) + '-' + months[date.month() - 1] + '-' + QByteArray::number(date.year());
}

// For "A1 OK [READ-ONLY] done", the status is "OK" and the text starts at 2+1+2+1 = 6, giving
// "[READ-ONLY] done". The first NO or BAD line is kept whole, without its tag, as the refusal.
ImapAnswer ParseImapAnswer(const QByteArray& bytes)
{
    ImapAnswer answer;
    qsizetype pos = 0;
    Line line;
    bool lastTagged = false;
    while (pos < bytes.size()) {
        if (!ReadLine(bytes, pos, line))
            return answer;
        const QByteArray& head = line.front().text;
        // Untagged and continuation lines reset the flag, so the answer is complete only when the
        // tagged line is the last one read.
        lastTagged = false;
        if (head.startsWith("* ")) {
            ReadUntagged(line, answer);
        } else if (!head.startsWith('+')) {
            const QList<QByteArray> words = head.split(' ');
            if (words.size() < 2)
                continue;
            answer.status = words[1].toUpper();
            const qsizetype textAt = words[0].size() + 1 + words[1].size() + 1;
            answer.text = textAt < head.size() ? head.mid(textAt) : QByteArray();
            if (answer.refusal.isEmpty() && (answer.status == "NO" || answer.status == "BAD"))
                answer.refusal = head.mid(words[0].size() + 1);
            lastTagged = true;
        }
    }
    answer.complete = lastTagged;
    return answer;
}

} // namespace rekol
