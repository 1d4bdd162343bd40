#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace rekol {

// What a file held when the program read or wrote it: its size and a hash of
// its bytes. Compared with the file on disk before it is written back, it
// tells whether another program has replaced it since (the secretary's new
// list copied over it). The bytes decide, not the modification time: a file
// touched or copied back unchanged loses nothing when it is written over.
class FileStamp {
public:
    // No stamp: nothing was read, so nothing can be said to have changed.
    FileStamp() = default;
    static FileStamp Of(const QByteArray& bytes);
    // The stamp of everything `device` holds, read from its start.
    static FileStamp Of(QIODevice& device);

    bool IsTaken() const { return !hash_.isEmpty(); }
    // The stamp as one line of text ("SIZE:HEX"), to be kept in a file, and
    // back; a text that is no stamp gives none.
    QString Text() const;
    static FileStamp FromText(const QString& text);
    friend bool operator==(const FileStamp&, const FileStamp&) = default;

private:
    qint64 size_ = 0;
    QByteArray hash_;
};

enum class DiskState {
    Unchanged, // the file holds what the stamp says (or there is no stamp)
    Changed,   // another program has written it, or it can no longer be read
    Missing,   // it was deleted: writing it again loses nothing
};

// How the file at `path` stands against `stamp`.
DiskState CompareWithDisk(const QString& path, const FileStamp& stamp);

} // namespace rekol
