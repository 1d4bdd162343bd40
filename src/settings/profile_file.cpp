/*
 * Edits a private-profile settings file in place, held as a list of raw byte lines. The
 * constructor splits the bytes after each '\n', each line keeping its own end. Reads decode one
 * line at a time through Text. WriteString and RemoveKey find the header with FindSection and the
 * key below it with FindKey, then change lines_ through SetLine or removeAt. Nothing reaches the
 * disk until Save, which refuses when the read failed.
 */
#include "settings/profile_file.h"
#include "fs/local_bytes.h"
#include "fs/posix_file.h"
#include "fs/regular_file.h"
#include "fs/safe_write.h"
#include "res/string_table.h"

#include <QDir>

namespace rekol {
namespace {

// The name of a "[name]" line, or a null string for any other line.
QString SectionName(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return {};
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    // A header without a closing bracket still counts: "[Main" names Main, and "[ Main ]x" names
    // Main too.
    return (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
}

QString KeyOf(const QString& line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? line.trimmed() : line.left(eq).trimmed();
}

QString ValueOf(const QString& line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    QString value = eq < 0 ? QString() : line.mid(eq + 1).trimmed();
    // Only a matching pair is removed, and only when there are two characters or more: a value in
    // double quotes reads without them, while one that opens with one kind of quote and closes
    // with the other stays whole.
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

// The line end at the end of `line`: "\r\n", "\n" or none.
QByteArray LineEnd(const QByteArray& line)
{
    if (line.endsWith("\r\n"))
        return QByteArrayLiteral("\r\n");
    return line.endsWith('\n') ? QByteArrayLiteral("\n") : QByteArray();
}

} // namespace

ProfileFile::ProfileFile(QString path)
    : path_(std::move(path))
{
    RegularFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!file.Missing())
            readError_ = file.errorString();
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        readError_ = file.errorString();
        return;
    }
    // A last line without '\n' is kept as it is; an empty file gives no lines at all.
    for (qsizetype start = 0; start < bytes.size();) {
        const qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        lines_.append(bytes.mid(start, next - start));
        start = next;
    }
    // One "\r\n" anywhere makes every added line end in "\r\n"; otherwise added lines end in "\n".
    if (bytes.contains("\r\n"))
        newline_ = QByteArrayLiteral("\r\n");
}

QString ProfileFile::Text(int i) const
{
    const QByteArray& line = lines_[i];
    return DecodeLocalBytes(QByteArrayView(line).chopped(LineEnd(line).size()));
}

void ProfileFile::SetLine(int i, const QString& text, bool insert)
{
    // The line before a new one may have been the file's last, without an end.
    if (insert && i > 0 && LineEnd(lines_[i - 1]).isEmpty())
        lines_[i - 1] += newline_;
    if (insert) {
        lines_.insert(i, EncodeLocalBytes(text) + newline_);
    } else {
        // A replaced line keeps its own end, so a last line without one stays without one.
        const QByteArray end = LineEnd(lines_[i]);
        lines_[i] = EncodeLocalBytes(text) + end;
    }
}

int ProfileFile::FindSection(const QString& section) const
{
    for (int i = 0; i < lines_.size(); ++i) {
        const QString name = SectionName(Text(i));
        if (!name.isNull() && name.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int ProfileFile::FindKey(int header, const QString& key) const
{
    for (int i = header + 1; i < lines_.size(); ++i) {
        const QString line = Text(i);
        if (!SectionName(line).isNull())
            break;
        // A line without '=' never matches, even when its text equals the key.
        if (line.contains(QLatin1Char('=')) && KeyOf(line).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int ProfileFile::SectionEnd(int header) const
{
    // A section with nothing but blank lines ends right after its header.
    int end = header + 1;
    for (int i = header + 1; i < lines_.size(); ++i) {
        const QString line = Text(i);
        if (!SectionName(line).isNull())
            break;
        // Trailing blank lines are not counted: with the header at 0, keys at 1 and 2, a blank at
        // 3 and the next header at 4, the end is 3. A new key then goes after the last entry, and
        // the blank line before the next section stays.
        if (!line.trimmed().isEmpty())
            end = i + 1;
    }
    return end;
}

QString ProfileFile::ReadString(const QString& section, const QString& key, const QString& fallback) const
{
    const int header = FindSection(section);
    const int line = header < 0 ? -1 : FindKey(header, key);
    if (line < 0)
        return fallback;
    // The first matching line wins; a longer value is cut to MaxValueLength characters.
    return ValueOf(Text(line)).left(MaxValueLength);
}

void ProfileFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    QString flat = value;
    // "\r\n" is replaced first, so a Windows line break becomes one blank rather than two.
    flat.replace(QLatin1String("\r\n"), QLatin1String(" "));
    flat.replace(QLatin1Char('\r'), QLatin1Char(' '));
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Reading trims blanks and one pair of quotes: a value that would lose
    // something that way is written inside quotes, so it reads back as it was.
    const bool quoted = flat != flat.trimmed() ||
                        (flat.size() >= 2 && (flat.front() == QLatin1Char('"') || flat.front() == QLatin1Char('\'')) &&
                         flat.back() == flat.front());
    const QString entry = key + QLatin1Char('=') + (quoted ? QLatin1Char('"') + flat + QLatin1Char('"') : flat);

    int header = FindSection(section);
    if (header < 0) {
        // A new section goes at the end of the file, after a blank line unless the last line is
        // already blank.
        if (!lines_.isEmpty() && !Text(static_cast<int>(lines_.size()) - 1).trimmed().isEmpty())
            SetLine(static_cast<int>(lines_.size()), QString(), true);
        header = static_cast<int>(lines_.size());
        SetLine(header, QLatin1Char('[') + section + QLatin1Char(']'), true);
    }
    const int line = FindKey(header, key);
    if (line >= 0)
        SetLine(line, entry, false);
    else
        SetLine(SectionEnd(header), entry, true);
}

void ProfileFile::RemoveKey(const QString& section, const QString& key)
{
    const int header = FindSection(section);
    const int line = header < 0 ? -1 : FindKey(header, key);
    // Only the first matching line is removed; a duplicate later in the section stays.
    if (line >= 0)
        lines_.removeAt(line);
}

bool ProfileFile::Save(QString* error) const
{
    // A file that exists but could not be read is never written.
    if (!readError_.isEmpty()) {
        if (error)
            *error = FormatMessage(LoadResString(IDS_NOT_WRITTEN_UNREAD), QDir::toNativeSeparators(path_), readError_);
        return false;
    }
    const QByteArray file = EncodeLocalBytes(path_);
    const QByteArray folder = file.left(file.lastIndexOf('/'));
    if (!folder.isEmpty() && !posix::MakeFolders(folder)) {
        if (error)
            *error = FormatMessage(LoadResString(IDS_FOLDER_NOT_MADE), QDir::toNativeSeparators(DecodeLocalBytes(folder)));
        return false;
    }
    // Joining without a separator gives back the bytes as read, with only the edited lines
    // changed.
    return WriteFileSafely(path_, lines_.join(), error);
}

} // namespace rekol
