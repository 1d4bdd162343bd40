#pragma once

#include <QByteArray>
#include <QString>

namespace rekol {

// Replaces the file at `path` with `bytes` so that a failure never leaves a
// truncated or half-written file: the bytes go to a hidden temporary file in
// the same folder (".NAME.saving"), which is renamed over the target only
// when every write reached the disk. The new file keeps the old one's owner
// and group (where the process may give them) and its exact permission bits,
// a read-only bit too when root saves. A symbolic link is followed: its
// target is written and the link stays a link.
//
// When no file can be made beside it (a folder the user may not write) but
// the file itself may be written, it is written in place: whatever it gains
// at its end first, so that a full disk fails before one old byte changes.
//
// A file that may not be written, and anything that is not a regular file
// (a device, a FIFO, a folder), is refused. The temporary file of a save
// that was interrupted (the program killed, the power gone) is removed by
// the next one. On failure `error` receives the reason.
bool WriteFileSafely(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace rekol
