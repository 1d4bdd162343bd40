/*
 * Turns HTML into plain text lines in a single left-to-right pass. HtmlToText walks the string,
 * decodes character references through Reference, skips comments, declarations and the contents of
 * hidden elements, and turns tags into line events. TagEnd finds where a tag ends, passing over
 * quoted attribute values. Visible characters and line events all go to one LineWriter, which
 * tracks blank collapsing, the empty-line limit, quote depth and preformatted mode, and returns
 * the trimmed text at the end.
 */
#include "mail/html_text.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace rekol {
namespace {

// The names of the characters U+00A0 ... U+00FF, in order.
constexpr std::array<const char*, 96> kLatin1Names = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
    "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
    "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
    "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
    "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
    "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

// Pairs a reference name with the single UTF-16 unit it decodes to; every entry here fits in one
// unit.
struct NamedCharacter {
    const char* name;
    char16_t character;
};

// Names outside the Latin-1 range, looked up only after kLatin1Names has no match.
constexpr NamedCharacter kOtherNames[] = {
    {"amp", u'&'},        {"lt", u'<'},         {"gt", u'>'},         {"quot", u'"'},       {"apos", u'\''},
    {"euro", u'\u20AC'},  {"ndash", u'\u2013'}, {"mdash", u'\u2014'}, {"lsquo", u'\u2018'}, {"rsquo", u'\u2019'},
    {"sbquo", u'\u201A'}, {"ldquo", u'\u201C'}, {"rdquo", u'\u201D'}, {"bdquo", u'\u201E'}, {"hellip", u'\u2026'},
    {"bull", u'\u2022'},  {"trade", u'\u2122'}, {"ensp", u' '},       {"emsp", u' '},       {"thinsp", u' '},
    {"zwnj", u'\u200C'},  {"zwj", u'\u200D'},   {"lrm", u'\u200E'},   {"rlm", u'\u200F'},
};

// Caps the scan of a reference name, so a long run of letters after '&' costs a bounded number of
// steps.
constexpr qsizetype kLongestName = 8;
// Quotations deeper than this are marked as this deep: the marks before
// every line must not grow with the nesting.
constexpr int kMaxQuoteMarks = 8;

// Elements whose content is not shown.
constexpr const char* kHiddenElements[] = {"script", "style", "title", "template"};

// Elements that begin and end a line.
constexpr const char* kBlockElements[] = {
    "address",  "article",    "aside",  "blockquote", "center", "dd",    "div", "dl", "dt",
    "fieldset", "figcaption", "figure", "footer",     "form",   "h1",    "h2",  "h3", "h4",
    "h5",       "h6",         "header", "hr",         "li",     "main",  "nav", "ol", "p",
    "pre",      "section",    "table",  "tbody",      "tfoot",  "thead", "tr",  "ul",
};

// Compares exactly, case included; HtmlToText lower-cases tag names before calling it.
template <std::size_t N>
bool OneOf(QStringView name, const char* const (&names)[N])
{
    for (const char* candidate : names) {
        if (name == QLatin1String(candidate))
            return true;
    }
    return false;
}

// The ASCII blanks only; Character tests U+00A0 on its own.
bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// ASCII letters and digits only, for tag and reference names: "h1" reads whole, while "my-tag"
// stops at the '-'.
bool IsNameChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// Builds the lines: blanks collapsed, nothing at a line's end, no more than
// one empty line in a row, quoted lines begun with their marks.
class LineWriter {
public:
    // Outside pre, any blank (U+00A0 included) only marks a space as pending, and never at a
    // line's start. A run of blanks therefore becomes one space, written just before the next
    // visible character, so no line ends in a blank. Inside pre, '\n' breaks the line, '\r' is
    // dropped, and other blanks are written as they are.
    void Character(QChar c)
    {
        if (IsBlank(c) || c == QChar(0xA0)) {
            if (!preformatted_) {
                spacePending_ = !atLineStart_;
                return;
            }
            if (c == u'\n') {
                LineBreak();
                return;
            }
            if (c == u'\r')
                return;
        }
        // Quote marks are written with a line's first visible character, so empty lines carry no
        // marks.
        if (atLineStart_) {
            for (int level = 0; level < std::min(quoteDepth_, kMaxQuoteMarks); ++level)
                out_ += QLatin1String("> ");
            atLineStart_ = false;
        } else if (spacePending_) {
            out_ += u' ';
        }
        spacePending_ = false;
        out_ += c;
        // Any visible character resets the count that LineBreak uses to limit empty lines.
        newlines_ = 0;
    }
    // Stops at two newlines in a row, which is one empty line: three <br> in a row still yield
    // only "\n\n".
    void LineBreak()
    {
        if (newlines_ >= 2)
            return;
        out_ += u'\n';
        ++newlines_;
        atLineStart_ = true;
        spacePending_ = false;
    }
    // Breaks only in mid-line, so nested blocks such as <div><p> produce one break, not two.
    void BlockEdge()
    {
        if (!atLineStart_)
            LineBreak();
    }
    // Clamped at zero, so a stray </blockquote> cannot cancel the marks of a later quotation.
    void Quote(int change) { quoteDepth_ = std::max(0, quoteDepth_ + change); }
    void Preformatted(bool on) { preformatted_ = on; }
    // Trimming removes the breaks that blocks at the very start or end leave behind.
    QString Result() const { return out_.trimmed(); }

private:
    QString out_;
    int quoteDepth_ = 0;
    int newlines_ = 0;
    bool atLineStart_ = true;
    bool spacePending_ = false;
    bool preformatted_ = false;
};

// The character a reference at `at` (just past the '&') stands for, and
// where the reference ends; nothing when it is not one.
std::optional<std::pair<char32_t, qsizetype>> Reference(QStringView html, qsizetype at)
{
    // A numeric reference: "&#x41;" reads hex digits 4 and 1 into 0x41, and the result ends just
    // past the ';'.
    if (at < html.size() && html[at] == u'#') {
        qsizetype k = at + 1;
        const bool hex = k < html.size() && (html[k] == u'x' || html[k] == u'X');
        if (hex)
            ++k;
        const qsizetype digits = k;
        char32_t value = 0;
        // At most eight digits are read, so the value fits in char32_t; any further digits stay in
        // the text as ordinary characters.
        for (; k < html.size() && k - digits < 8; ++k) {
            const char16_t d = html[k].unicode();
            int digit = -1;
            if (d >= u'0' && d <= u'9')
                digit = d - u'0';
            else if (hex && d >= u'a' && d <= u'f')
                digit = d - u'a' + 10;
            else if (hex && d >= u'A' && d <= u'F')
                digit = d - u'A' + 10;
            if (digit < 0)
                break;
            value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
        }
        // "&#;" or "&#x" with no digits is no reference, and the '&' is written as text.
        if (k == digits)
            return std::nullopt;
        // The ';' is optional.
        if (k < html.size() && html[k] == u';')
            ++k;
        // Zero, values past U+10FFFF and surrogate code points all become U+FFFD.
        if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            value = 0xFFFD;
        return std::make_pair(value, k);
    }
    qsizetype k = at;
    while (k < html.size() && k - at <= kLongestName && IsNameChar(html[k]))
        ++k;
    const QStringView name = html.mid(at, k - at);
    if (name.isEmpty())
        return std::nullopt;
    // The ';' is optional here too, so "&amp" without it still decodes.
    const qsizetype end = k < html.size() && html[k] == u';' ? k + 1 : k;
    // Index i stands for U+00A0 + i: "nbsp" at index 0 gives 0xA0.
    for (std::size_t i = 0; i < kLatin1Names.size(); ++i) {
        if (name == QLatin1String(kLatin1Names[i]))
            return std::make_pair(static_cast<char32_t>(0xA0 + i), end);
    }
    for (const NamedCharacter& named : kOtherNames) {
        if (name == QLatin1String(named.name))
            return std::make_pair(static_cast<char32_t>(named.character), end);
    }
    // Unknown names are not references; the '&' and the letters that follow are written as text.
    return std::nullopt;
}

// Where the tag that begins at `at` (on its '<') ends: just past its '>',
// quoted attribute values skipped; the end of the text when it has none.
qsizetype TagEnd(QStringView html, qsizetype at)
{
    // Tracks an open quote, so that a '>' inside a value such as title="a>b" does not end the tag.
    QChar quote;
    for (qsizetype k = at + 1; k < html.size(); ++k) {
        const QChar c = html[k];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return k + 1;
        }
    }
    // A tag that never closes takes the rest of the text with it.
    return html.size();
}

} // namespace

QString HtmlToText(const QString& text)
{
    const QStringView html(text);
    LineWriter out;
    qsizetype i = 0;
    while (i < html.size()) {
        const QChar c = html[i];
        if (c == u'&') {
            if (const auto reference = Reference(html, i + 1)) {
                const char32_t u = reference->first;
                // No-break space is written as a plain space, so even inside pre the output never
                // holds U+00A0.
                if (u == 0xA0) {
                    out.Character(QChar(u' '));
                } else {
                    // Characters above U+FFFF become a surrogate pair, and both units are written.
                    const auto characters = QChar::fromUcs4(u);
                    for (QChar part : QStringView(characters))
                        out.Character(part);
                }
                i = reference->second;
                continue;
            }
            out.Character(c);
            ++i;
            continue;
        }
        // A '<' that is the last character is plain text.
        if (c != u'<' || i + 1 >= html.size()) {
            out.Character(c);
            ++i;
            continue;
        }
        // A comment without "-->" drops the rest of the text.
        if (html.mid(i, 4) == QLatin1String("<!--")) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), i + 4);
            i = end < 0 ? html.size() : end + 3;
            continue;
        }
        const bool closing = html[i + 1] == u'/';
        qsizetype k = i + (closing ? 2 : 1);
        const qsizetype nameStart = k;
        while (k < html.size() && IsNameChar(html[k]))
            ++k;
        // A '<' followed by something other than a name, as in "a < b", is text, but "<!..." and
        // "<?..." are read as tags and dropped.
        if (k == nameStart && html[i + 1] != u'!' && html[i + 1] != u'?') {
            out.Character(c); // a '<' that begins no tag
            ++i;
            continue;
        }
        // Lower-cased so that element names match the tables in any case.
        const QString name = html.mid(nameStart, k - nameStart).toString().toLower();
        i = TagEnd(html, i);
        // Skips from the opening tag to the first "</name", matched case-insensitively, and then
        // past that tag's '>'; with no closing tag, everything after is dropped. A closing hidden
        // tag on its own matches nothing and is ignored.
        if (!closing && OneOf(name, kHiddenElements)) {
            const qsizetype end = html.indexOf(QStringLiteral("</") + name, i, Qt::CaseInsensitive);
            i = end < 0 ? html.size() : TagEnd(html, end);
            continue;
        }
        if (name == QLatin1String("br")) {
            out.LineBreak();
        } else if (name == QLatin1String("td") || name == QLatin1String("th")) {
            // Table cells are kept apart by one pending space, so adjacent cells' text never runs
            // together.
            out.Character(QChar(u' '));
        } else if (OneOf(name, kBlockElements)) {
            // The edge comes before the quote or pre change, so the line it ends keeps its old
            // marks and mode.
            out.BlockEdge();
            if (name == QLatin1String("blockquote"))
                out.Quote(closing ? -1 : 1);
            else if (name == QLatin1String("pre"))
                out.Preformatted(!closing);
        }
    }
    return out.Result();
}

} // namespace rekol
