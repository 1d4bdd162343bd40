#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace rekol {

// Replaces the file at `path` with `bytes` so that a failure never leaves a
// truncated or half-written file: the bytes go to a new temporary file in the
// same folder (save_temporary.h), which is renamed over the target only when
// every write reached the disk; the folder is then synced, so that a power
// cut cannot bring the old file back. The new file keeps the old one's owner
// and group (where the process may give them) and its exact permission bits,
// a read-only bit too when root saves. A symbolic link is followed: its
// target is written and the link stays a link.
//
// The file is written in place where a rename would not do, but the file
// itself may be written: a folder the user may not write, a sticky folder
// (such as /tmp) that keeps another user's file from being replaced, and a
// file with more than one name (hard links), whose other names would keep
// the old contents. In place, whatever the file gains at its end is written
// first, so that a full disk fails before one old byte changes.
//
// A file that may not be written, and anything that is not a regular file
// (a device, a FIFO, a folder), is refused. The temporary file of a save
// that was interrupted (the program killed, the power gone) is removed by a
// later save in that folder. On failure `error` receives the reason.
//
// `beforeReplace`, when given, runs once the new bytes are on the disk and
// before they take the file's place: the temporary file written and synced,
// not yet renamed over the file; written in place, before the first byte of
// the file changes. It is where a save can first be recorded elsewhere (a
// journal of saves); the save may still fail after it. False stops the save,
// the file keeps its old bytes, and the reason it gives is the save's.
using BeforeReplace = std::function<bool(QString* error)>;
bool WriteFileSafely(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                     const BeforeReplace& beforeReplace = {});

} // namespace rekol
