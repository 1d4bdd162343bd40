#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QIODevice;

namespace rekol {

// What a file held when the program read or wrote it: its size and a hash of
// its bytes. Compared with the file on disk before it is written back, it
// tells whether another program has replaced it since (the secretary's new
// list copied over it). The bytes decide, not the modification time: a file
// touched or copied back unchanged loses nothing when it is written over.
//
// The stamp keeps the bytes themselves (shared with whoever holds them, not
// copied) and compares them as they are; the hash is made only for a stamp
// kept as text. Hashing a group file at every read and save cost more CPU
// than the rest of reading it.
class FileStamp {
public:
    // No stamp: nothing was read, so nothing can be said to have changed.
    FileStamp() = default;
    static FileStamp Of(const QByteArray& bytes);
    // The stamp of everything `device` holds, read from its start.
    static FileStamp Of(QIODevice& device);

    bool IsTaken() const { return bytes_.has_value() || !hash_.isEmpty(); }
    // The stamp as one line of text ("SIZE:HEX"), to be kept in a file, and
    // back; a text that is no stamp gives none.
    QString Text() const;
    static FileStamp FromText(const QString& text);
    friend bool operator==(const FileStamp& a, const FileStamp& b);

private:
    QByteArray Hash() const;

    qint64 size_ = 0;
    std::optional<QByteArray> bytes_; // what the file held, when the program read or wrote it
    QByteArray hash_;                 // the hash of a stamp read from its text
};

enum class DiskState {
    Unchanged, // the file holds what the stamp says (or there is no stamp)
    Changed,   // another program has written it, or it can no longer be read
    Missing,   // it was deleted: writing it again loses nothing
};

// How the file at `path` stands against `stamp`.
DiskState CompareWithDisk(const QString& path, const FileStamp& stamp);

} // namespace rekol
