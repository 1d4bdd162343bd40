/*
 * Strips a reply down to what the sender wrote. Lines are split on '\n' with a trailing '\r'
 * removed, and a folded copy is split the same way for spotting quote headers; folded[i] is read
 * alongside lines[i]. One pass keeps unquoted lines, stops at a signature mark or at a quote
 * header that no quotation follows, and skips a header plus its blank lines when a quoted line
 * comes next. The kept lines are joined with '\n', with blank lines at both ends removed.
 */
#include "mail/own_text.h"

#include "mail/text_folding.h"

#include <QStringList>

namespace rekol {
namespace {

// How many lines a header may be wrapped over.
constexpr int kHeaderLines = 3;

// True when the first character that is not a space or tab is '>'. An empty or all-blank line is
// not quoted: "  > hi" is quoted, "a > b" is not.
bool IsQuoted(const QString& line)
{
    for (QChar c : line) {
        if (c == u'>')
            return true;
        if (c != u' ' && c != u'\t')
            return false;
    }
    return false;
}

bool IsSignatureMark(const QString& line)
{
    // Only trailing spaces and tabs are ignored, so "-- " and "--" match, while "---" and " --" do
    // not.
    qsizetype end = line.size();
    while (end > 0 && (line[end - 1] == u' ' || line[end - 1] == u'\t'))
        --end;
    return end == 2 && line.startsWith(QLatin1String("--"));
}

// Expects a folded line. Dashes at both ends are cut off and the words left, blanks collapsed,
// must be one of the two phrases; a bare "--" leaves no words and fails.
bool IsSeparator(const QString& folded)
{
    const QString line = folded.trimmed();
    if (!line.startsWith(QLatin1String("--")))
        return false;
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && line[begin] == u'-')
        ++begin;
    while (end > begin && line[end - 1] == u'-')
        --end;
    const QString words = line.mid(begin, end - begin).simplified();
    return words == QLatin1String("mensaje original") || words == QLatin1String("original message");
}

// How many lines, from `at` on, an attribution ("El … escribió:",
// "On … wrote:") takes; 0 when none begins there.
int AttributionLines(const QStringList& folded, qsizetype at)
{
    // Compared against lowercase, unaccented words, which is why the caller passes the folded
    // lines.
    const QString first = folded[at].trimmed();
    QLatin1String ending;
    if (first.startsWith(QLatin1String("el ")))
        ending = QLatin1String("escribio:");
    else if (first.startsWith(QLatin1String("on ")))
        ending = QLatin1String("wrote:");
    else
        return 0;
    bool address = false;
    // Tries a header one, two and three lines long and stops at the list's end; an empty line in
    // between means no header. A header of more than one line counts only once some line so far
    // holds '@'. A first line "on mon," and a second holding '@' and ending in "wrote:" give 2.
    for (int n = 1; n <= kHeaderLines && at + n - 1 < folded.size(); ++n) {
        const QString line = folded[at + n - 1].trimmed();
        if (line.isEmpty())
            return 0;
        address = address || line.contains(u'@');
        // A header is wrapped where the sender's address makes it long.
        if (line.endsWith(ending) && (n == 1 || address))
            return n;
    }
    return 0;
}

} // namespace

QString OwnText(const QString& text)
{
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    const QStringList folded = FoldedForMatching(lines.join(u'\n')).split(u'\n');

    QStringList own;
    qsizetype i = 0;
    while (i < lines.size()) {
        const QString& line = lines[i];
        if (IsSignatureMark(line))
            break;
        if (IsQuoted(line)) {
            ++i;
            continue;
        }
        // A separator is always one line. Otherwise the attribution's line count is used, and 0
        // marks an ordinary line.
        const int header = IsSeparator(folded[i]) ? 1 : AttributionLines(folded, i);
        if (header == 0) {
            own.append(line);
            ++i;
            continue;
        }
        // Past the header and any blank lines: a quoted line there means the header only
        // introduces it, and the walk resumes at that line, which IsQuoted then skips. Anything
        // else drops the header and everything after it.
        qsizetype next = i + header;
        while (next < lines.size() && lines[next].trimmed().isEmpty())
            ++next;
        if (next >= lines.size() || !IsQuoted(lines[next]))
            break;
        i = next;
    }
    while (!own.isEmpty() && own.constFirst().trimmed().isEmpty())
        own.removeFirst();
    while (!own.isEmpty() && own.constLast().trimmed().isEmpty())
        own.removeLast();
    return own.join(u'\n');
}

} // namespace rekol
