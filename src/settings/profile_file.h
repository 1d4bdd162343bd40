#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

namespace rekol {

// A settings file in the private-profile format: "[Section]" lines followed
// by "Key=Value" lines. Sections and keys match without regard to case;
// values are read with blanks around them and one pair of enclosing quotes
// removed, and written as given. The file is kept as the bytes it was read:
// only the lines the program sets are written anew, so other sections, a
// password in another code page, comments and line ends survive every write
// byte for byte. Texts are UTF-8; any other byte reads as itself
// (DecodeLocalBytes) and is written back as it was.
class ProfileFile {
public:
    // Reads `path`. A missing file holds nothing; one that cannot be read
    // (no permission, a FIFO, a folder) holds nothing and is never written.
    explicit ProfileFile(QString path);

    // The value of `key` in `section`, at most MaxValueLength characters, or
    // `fallback` when the key is missing.
    QString ReadString(const QString& section, const QString& key, const QString& fallback = {}) const;
    // Sets `key` in `section`, adding the key or the section when missing.
    // A line break in `value` would start a line of its own in the file, so
    // line breaks are written as blanks; a value with blanks around it or in
    // a pair of quotes is written quoted, so that it reads back unchanged.
    void WriteString(const QString& section, const QString& key, const QString& value);
    // Removes `key` from `section` when it is there.
    void RemoveKey(const QString& section, const QString& key);
    // Writes the file (folder created when missing) so that a failure leaves
    // the previous file whole; false with the reason in `error` when it could
    // not be written, or when it could not be read: writing what was not read
    // would wipe the sections the program does not know.
    bool Save(QString* error = nullptr) const;
    // Why the file could not be read; empty when it was read or is missing.
    const QString& ReadError() const { return readError_; }

    static constexpr int MaxValueLength = 4095;

private:
    // Index of the "[section]" line, or -1.
    int FindSection(const QString& section) const;
    // Index of the key's line inside the section starting at `header`, or -1.
    int FindKey(int header, const QString& key) const;
    // Index after the section's last non-blank line.
    int SectionEnd(int header) const;
    // The text of line i, without its line end.
    QString Text(int i) const;
    // Puts `text` at line i (replacing it, or inserted before it).
    void SetLine(int i, const QString& text, bool insert);

    QString path_;
    QByteArrayList lines_; // each with its own line end as read; the last may have none
    QByteArray newline_ = "\n";
    QString readError_;
};

} // namespace rekol
