#pragma once

#include "res/failure.h"

#include <QFile>
#include <QString>

#include <optional>

namespace rekol {

// What a path names, symbolic links followed. Only a regular file is a group
// file or a settings file: opening a FIFO would wait for a writer, a device
// would be read or replaced.
enum class FileKind { Missing, Regular, Folder, Fifo, Socket, Device };

// Missing also stands for a path that cannot be looked at.
FileKind KindOfFile(const QString& path);

// Why a path that names something other than a regular file is refused
// (message 2005, naming what it is); none for a regular file and a missing
// one.
std::optional<Failure> NotRegularFile(const QString& path);

// A group or settings file opened for reading: by the bytes of its name, so
// that a name that is not UTF-8 opens too, never waiting on a FIFO or a
// device, and only when it is a regular file. Only read-only modes open.
class RegularFile : public QFile {
public:
    explicit RegularFile(const QString& path);

    bool open(OpenMode mode) override;
    // After a failed open: nothing is there.
    bool Missing() const { return missing_; }

private:
    bool missing_ = false;
};

} // namespace rekol
