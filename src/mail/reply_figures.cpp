/*
 * Turns the sender's own text into hours, studies, a note and a verdict. Each line is
 * NFC-normalised and folded. Forwarded-header lines are skipped, text from a note marker on is set
 * aside as note, and the rest is tokenised, with a Link token after each line. Recognized merges
 * keywords and not-participated phrases into single tokens. Numbers are then bound to adjacent
 * hours or studies keywords by propagating over unclaimed keywords, and the bound values are
 * checked for range and agreement; the first doubt found makes the result not understood, keeping
 * only the note.
 */
#include "mail/reply_figures.h"

#include "mail/text_folding.h"

#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace rekol {
namespace {

// HoursText accepts exactly 744 only without decimals.
constexpr int kMaxHours = 744; // 31 days of 24 hours
constexpr int kMaxStudies = 99;
// A number with more decimal digits than this, before trailing zeros are dropped, is absurd as
// hours.
constexpr qsizetype kMaxDecimals = 2;

// Matched against whole folded words. "h" catches "10h" because Tokenize ends a number where
// letters begin.
const char* const kHoursWords[] = {"horas", "hora", "hrs", "hr", "h", "hours", "hour"};
const char* const kStudiesWords[] = {"estudios", "estudio", "cursos", "curso", "studies", "study"};
// Absorbed into the studies keyword just before it, so "estudios bíblicos" is one Studies token.
const char* const kBibleAfter[] = {"biblicos", "biblico"};
// A marker counts only when ':' follows it, past spaces or tabs.
const char* const kNoteWords[] = {"nota", "note", "comentario"};
// The fields a forwarded message's header shows in its text.
const char* const kHeaderFields[] = {"de",   "from", "date", "fecha",  "enviado", "sent",
                                     "para", "to",   "cc",   "asunto", "subject"};
// Up to three words; count says how many entries of words are used.
struct Phrase {
    std::array<const char*, 3> words;
    std::size_t count;
};
// Compared word by word with consecutive folded Word tokens. "didn't" is one word because Tokenize
// keeps an apostrophe that a letter follows.
constexpr Phrase kNotParticipated[] = {
    {{"no", "participe"}, 2},       {{"no", "predique"}, 2},   {{"no", "sali"}, 2},
    {{"no", "pude", "salir"}, 3},   {{"sin", "actividad"}, 2}, {{"did", "not", "participate"}, 3},
    {{"didn't", "participate"}, 2}, {{"no", "activity"}, 2},   {{"no", "ministry"}, 2},
};

template <std::size_t N>
bool OneOf(const QString& word, const char* const (&words)[N])
{
    for (const char* candidate : words) {
        if (word == QLatin1String(candidate))
            return true;
    }
    return false;
}

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

bool IsApostrophe(QChar c)
{
    // The straight apostrophe and U+2019 are both accepted; Tokenize stores either as '\''.
    return c == u'\'' || c == QChar(0x2019);
}

// Hours, Studies and NotParticipated come only from Recognized, never from Tokenize.
enum class Kind {
    Word,
    Number,
    Link, // ':' or '=': may stand between a number and its word
    Stop, // any other sign: ends what belongs together
    Hours,
    Studies,
    NotParticipated,
};

struct Token {
    Token(Kind k = Kind::Stop, QString w = {}) : kind(k), word(std::move(w)) {}

    Kind kind = Kind::Stop;
    QString word;           // a word, folded
    QString integer;        // a number's digits before the decimal point
    QString decimals;       // and after it
    bool sign = false;      // written with '+' or '-' before it
    // Such a number is refused by HoursText and StudiesValue and is never a year.
    bool malformed = false; // more than one decimal point
};

// The tokens of one stretch of folded text.
void Tokenize(const QString& text, std::vector<Token>& tokens)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u':' || c == u'=') {
            tokens.push_back({Kind::Link});
            ++i;
        } else if (IsAsciiDigit(c)) {
            Token number{Kind::Number};
            // Only the character right before the first digit is checked, so "-5" is signed and "-
            // 5" is not. The '-' itself still becomes a Stop token.
            number.sign = i > 0 && (text[i - 1] == u'-' || text[i - 1] == u'+');
            qsizetype k = i;
            while (k < n && IsAsciiDigit(text[k]))
                ++k;
            number.integer = text.mid(i, k - i);
            int points = 0;
            // Each '.' or ',' followed by a digit opens another digit group, but only the first
            // becomes decimals. "2,5" gives 2 and 5; "1.2.3" gives 1 and 2 with two points, so it
            // is malformed. In "10." the point is left for a Stop token.
            while (k + 1 < n && (text[k] == u'.' || text[k] == u',') && IsAsciiDigit(text[k + 1])) {
                const qsizetype start = ++k;
                while (k < n && IsAsciiDigit(text[k]))
                    ++k;
                if (++points == 1)
                    number.decimals = text.mid(start, k - start);
            }
            number.malformed = points > 1;
            tokens.push_back(number);
            i = k;
        } else if (c.isLetter()) {
            // Digits after letters belong to the word ("S21"), letters after
            // digits do not ("10h").
            qsizetype k = i;
            QString word;
            while (k < n) {
                // Letters and digits both extend a word. Combining marks are consumed but not
                // kept, so a decomposed accent falls away.
                if (IsWordCharacter(text[k])) {
                    if (!text[k].isMark())
                        word += text[k];
                    ++k;
                } else if (IsApostrophe(text[k]) && k + 1 < n && text[k + 1].isLetter()) {
                    word += u'\'';
                    ++k;
                } else {
                    break;
                }
            }
            tokens.push_back({Kind::Word, word});
            i = k;
        } else if (c.isMark()) {
            // A combining mark with no letter before it yields no token.
            ++i; // an accent on nothing
        } else {
            // Any other character, e.g. '-', '/' or '(', stops binding across it.
            tokens.push_back({Kind::Stop});
            ++i;
        }
    }
}

bool PhraseAt(const std::vector<Token>& tokens, std::size_t at, const Phrase& phrase)
{
    // Words separated by any Link or Stop do not form a phrase. Since each line ends with a Link,
    // a phrase never spans two lines.
    if (at + phrase.count > tokens.size())
        return false;
    for (std::size_t k = 0; k < phrase.count; ++k) {
        const Token& token = tokens[at + k];
        if (token.kind != Kind::Word || token.word != QLatin1String(phrase.words[k]))
            return false;
    }
    return true;
}

// Only used with two-word lists, i.e. kBibleAfter.
bool IsWord(const std::vector<Token>& tokens, std::size_t at, const char* const (&words)[2])
{
    return at < tokens.size() && tokens[at].kind == Kind::Word && OneOf(tokens[at].word, words);
}

// Words made the keywords and phrases they are part of.
std::vector<Token> Recognized(const std::vector<Token>& tokens)
{
    // The order of tests matters. Not-participated phrases come first, so "no" is not read alone.
    // Next, "bible studies" or "bible study" becomes one Studies token, then a studies word
    // together with a following "biblico(s)", then an hours word. Anything else passes through
    // unchanged.
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < tokens.size()) {
        const Token& token = tokens[i];
        if (token.kind != Kind::Word) {
            out.push_back(token);
            ++i;
            continue;
        }
        std::size_t taken = 0;
        for (const Phrase& phrase : kNotParticipated) {
            if (PhraseAt(tokens, i, phrase)) {
                out.push_back({Kind::NotParticipated});
                taken = phrase.count;
                break;
            }
        }
        if (taken == 0 && token.word == QLatin1String("bible") && i + 1 < tokens.size() &&
            tokens[i + 1].kind == Kind::Word &&
            (tokens[i + 1].word == QLatin1String("studies") || tokens[i + 1].word == QLatin1String("study"))) {
            out.push_back({Kind::Studies});
            taken = 2;
        }
        if (taken == 0 && OneOf(token.word, kStudiesWords)) {
            out.push_back({Kind::Studies});
            taken = IsWord(tokens, i + 1, kBibleAfter) ? 2 : 1;
        }
        if (taken == 0 && OneOf(token.word, kHoursWords)) {
            out.push_back({Kind::Hours});
            taken = 1;
        }
        if (taken == 0) {
            out.push_back(token);
            taken = 1;
        }
        i += taken;
    }
    return out;
}

bool IsKeyword(const Token& token)
{
    return token.kind == Kind::Hours || token.kind == Kind::Studies;
}

// The keyword next to the number at `at` on one side (step -1 or +1), only
// blanks, ':' and '=' between; -1 when there is none.
std::ptrdiff_t Neighbour(const std::vector<Token>& tokens, std::size_t at, std::ptrdiff_t step)
{
    // Steps over Link tokens only; a Word, Number or Stop in between means no neighbour. A line
    // break is a Link, so a keyword ending the previous line is still a neighbour, e.g. "horas:"
    // then "10" on the next line.
    std::ptrdiff_t k = static_cast<std::ptrdiff_t>(at) + step;
    while (k >= 0 && k < static_cast<std::ptrdiff_t>(tokens.size()) &&
           tokens[static_cast<std::size_t>(k)].kind == Kind::Link)
        k += step;
    if (k < 0 || k >= static_cast<std::ptrdiff_t>(tokens.size()) || !IsKeyword(tokens[static_cast<std::size_t>(k)]))
        return -1;
    return k;
}

bool IsYear(const Token& number)
{
    // Only four plain digits from 1900 to 2099; it serves solely to excuse a number bound to no
    // keyword.
    if (number.sign || number.malformed || !number.decimals.isEmpty() || number.integer.size() != 4)
        return false;
    const int value = number.integer.toInt();
    return value >= 1900 && value <= 2099;
}

QString WithoutLeadingZeros(const QString& digits)
{
    qsizetype k = 0;
    // At least one digit is kept: "000" gives "0", "007" gives "7".
    while (k + 1 < digits.size() && digits[k] == u'0')
        ++k;
    return digits.mid(k);
}

// The hours as written in `hours`; nothing when no month can hold them.
std::optional<QString> HoursText(const Token& number)
{
    // The decimal limit is checked before trailing zeros are dropped: "2.50" passes and becomes
    // "2.5", "10.0" becomes "10", and "2.505" is refused. The integer may have at most three
    // digits; "744.5" is refused, while "744.0" gives "744".
    if (number.sign || number.malformed || number.decimals.size() > kMaxDecimals)
        return std::nullopt;
    const QString integer = WithoutLeadingZeros(number.integer);
    QString decimals = number.decimals;
    while (decimals.endsWith(u'0'))
        decimals.chop(1);
    if (integer.size() > 3 || integer.toInt() > kMaxHours || (integer.toInt() == kMaxHours && !decimals.isEmpty()))
        return std::nullopt;
    return decimals.isEmpty() ? integer : integer + u'.' + decimals;
}

std::optional<int> StudiesValue(const Token& number)
{
    const QString integer = WithoutLeadingZeros(number.integer);
    // A whole number from 0 to 99. "3.0" is refused because it has decimals, and "007" is read as
    // 7.
    if (number.sign || number.malformed || !number.decimals.isEmpty() || integer.size() > 2)
        return std::nullopt;
    const int value = integer.toInt();
    return value <= kMaxStudies ? std::optional<int>(value) : std::nullopt;
}

// A line of a forwarded message's header ("De: …", "Date: …"): its dates
// and addresses are no figures.
bool IsHeaderLine(const QString& folded)
{
    // The text before the first ':' must equal a header field word once trimmed, and "enviado el"
    // loses its " el". No colon, or a colon at position 0, means an ordinary line.
    const qsizetype colon = folded.indexOf(u':');
    if (colon <= 0)
        return false;
    QString field = folded.left(colon).trimmed();
    if (field.endsWith(QLatin1String(" el")))
        field.chop(3); // "Enviado el:"
    return OneOf(field, kHeaderFields);
}

// Where a note begins in a folded line: the position of its marker and just
// past the marker's ':'.
std::optional<std::pair<qsizetype, qsizetype>> NoteMarker(const QString& folded)
{
    // For each marker word, finds its first occurrence that starts a word and has ':' after it,
    // past blanks. Across all markers the earliest position wins. In "10 horas nota: 3" the marker
    // is at 9 and the note starts at 14, just past the colon.
    std::optional<std::pair<qsizetype, qsizetype>> first;
    for (const char* word : kNoteWords) {
        const QLatin1String marker(word);
        qsizetype from = 0;
        while ((from = folded.indexOf(marker, from)) >= 0) {
            const qsizetype at = from;
            from += marker.size();
            if (at > 0 && IsWordCharacter(folded[at - 1]))
                continue;
            qsizetype k = at + marker.size();
            while (k < folded.size() && (folded[k] == u' ' || folded[k] == u'\t'))
                ++k;
            if (k < folded.size() && folded[k] == u':') {
                if (!first || at < first->first)
                    first = std::make_pair(at, k + 1);
                break;
            }
        }
    }
    return first;
}

ReplyFigures NotUnderstood(ReplyDoubt doubt, const QString& note)
{
    // Only doubt and note are set; hours stays empty, studies 0 and participated false.
    ReplyFigures figures;
    figures.doubt = doubt;
    figures.note = note;
    return figures;
}

} // namespace

ReplyFigures UnderstandReply(const QString& ownText)
{
    const QStringList lines = ownText.normalized(QString::NormalizationForm_C).split(u'\n');
    QStringList notes;
    std::vector<Token> raw;
    for (const QString& line : lines) {
        const QString folded = FoldedForMatching(line);
        // A header line adds no tokens, not even the closing Link.
        if (IsHeaderLine(folded))
            continue;
        qsizetype end = folded.size();
        if (const auto marker = NoteMarker(folded)) {
            end = marker->first;
            // The note is cut from the unfolded line at the offset found in the folded one, so it
            // keeps the sender's spelling.
            const QString note = line.mid(marker->second).trimmed();
            if (!note.isEmpty())
                notes.append(note);
        }
        // Only the text before the marker is tokenised, so numbers in the note never become
        // figures.
        Tokenize(folded.left(end), raw);
        raw.push_back({Kind::Link}); // a line break is a blank
    }
    const QString note = notes.join(u' ');
    const std::vector<Token> tokens = Recognized(raw);

    // Each number's candidate keywords; a number is bound where only one is
    // left open, which may leave one open for the number on the keyword's
    // other side, and so on (a keyword stands between two numbers at most).
    struct Number {
        std::size_t at;
        std::vector<std::ptrdiff_t> candidates;
        std::ptrdiff_t bound = -1;
    };
    std::vector<Number> numbers;
    std::vector<std::vector<std::size_t>> numbersOf(tokens.size());
    bool notParticipated = false;
    // Records each number with its keyword on the right and on the left, and for each keyword the
    // numbers that name it. It also notes whether any not-participated phrase occurs.
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].kind == Kind::NotParticipated)
            notParticipated = true;
        if (tokens[k].kind != Kind::Number)
            continue;
        Number number{k, {}};
        for (std::ptrdiff_t step : {+1, -1}) {
            const std::ptrdiff_t keyword = Neighbour(tokens, k, step);
            if (keyword >= 0) {
                number.candidates.push_back(keyword);
                numbersOf[static_cast<std::size_t>(keyword)].push_back(numbers.size());
            }
        }
        numbers.push_back(number);
    }
    // A work list with the first number on top. A number with exactly one unclaimed candidate
    // claims it, and the numbers sharing that keyword are pushed again. In "horas 10 estudios 2",
    // 10 has two keywords open and waits; 2 has only Studies, claims it and pushes 10, which then
    // takes Hours.
    std::vector<bool> claimed(tokens.size(), false);
    std::vector<std::size_t> pending(numbers.size());
    for (std::size_t n = 0; n < numbers.size(); ++n)
        pending[n] = numbers.size() - 1 - n; // the first number first
    while (!pending.empty()) {
        Number& number = numbers[pending.back()];
        pending.pop_back();
        if (number.bound >= 0)
            continue;
        std::vector<std::ptrdiff_t> open;
        for (std::ptrdiff_t keyword : number.candidates) {
            if (!claimed[static_cast<std::size_t>(keyword)])
                open.push_back(keyword);
        }
        // With no open keyword, or two, the number stays unbound unless a later claim re-pushes
        // it.
        if (open.size() != 1)
            continue;
        number.bound = open.front();
        claimed[static_cast<std::size_t>(number.bound)] = true;
        for (std::size_t other : numbersOf[static_cast<std::size_t>(number.bound)])
            pending.push_back(other);
    }

    std::optional<QString> hours;
    std::optional<int> studies;
    ReplyDoubt doubt = ReplyDoubt::None;
    // Only the first doubt found is kept.
    const auto doubtOf = [&doubt](ReplyDoubt found) {
        if (doubt == ReplyDoubt::None)
            doubt = found;
    };
    for (const Number& number : numbers) {
        const Token& token = tokens[number.at];
        // An unbound number with a keyword still unclaimed is ambiguous. One with no keyword free,
        // or none at all, is stray unless it is a year.
        if (number.bound < 0) {
            bool open = false;
            for (std::ptrdiff_t keyword : number.candidates)
                open = open || !claimed[static_cast<std::size_t>(keyword)];
            if (open)
                doubtOf(ReplyDoubt::Ambiguous);
            else if (!IsYear(token))
                doubtOf(ReplyDoubt::StrayNumber);
            continue;
        }
        if (tokens[static_cast<std::size_t>(number.bound)].kind == Kind::Hours) {
            const std::optional<QString> value = HoursText(token);
            // Repeating the same value is accepted, e.g. "10 horas" on two lines.
            if (!value)
                doubtOf(ReplyDoubt::Absurd);
            else if (hours && *hours != *value)
                doubtOf(ReplyDoubt::TwoHours);
            else
                hours = value;
        } else {
            const std::optional<int> value = StudiesValue(token);
            if (!value)
                doubtOf(ReplyDoubt::Absurd);
            else if (studies && *studies != *value)
                doubtOf(ReplyDoubt::TwoStudies);
            else
                studies = value;
        }
    }
    // A value of 0 is no figure. "0 horas" alone gives NoFigures; with "no salí" it is understood
    // as not participated.
    const bool someFigure = (hours && *hours != QLatin1String("0")) || (studies && *studies > 0);
    if (someFigure && notParticipated)
        doubtOf(ReplyDoubt::Contradiction);
    if (!someFigure && !notParticipated)
        doubtOf(ReplyDoubt::NoFigures);
    if (doubt != ReplyDoubt::None)
        return NotUnderstood(doubt, note);

    ReplyFigures figures;
    figures.doubt = ReplyDoubt::None;
    // Participated is true only with some figure above 0; hours stays empty when none was said.
    figures.participated = someFigure;
    figures.hours = hours.value_or(QString());
    figures.studies = studies.value_or(0);
    figures.note = note;
    return figures;
}

} // namespace rekol
