#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

// The file-system calls behind saving, the group lock and the regular-file
// checks. They take a name's bytes (EncodeLocalBytes), so that any name the
// system holds works, and every descriptor is closed on exec, so that a
// program started from the window never inherits a lock.
namespace rekol::posix {

// `path` with symbolic links followed to the file they lead to, which need
// not exist: a save writes the link's target and the link stays a link.
QByteArray FollowLinks(QByteArray path);

// The hidden helper file ".NAME" + `suffix` in the folder of `file`.
QByteArray HiddenBeside(const QByteArray& file, const char* suffix);

// Makes the folder `path` and the folders above it that are missing.
bool MakeFolders(const QByteArray& path);

// A write past the file size limit (ulimit -f) fails with EFBIG, as on a
// full disk, instead of the system ending the program with SIGXFSZ: the save
// then fails with its reason and leaves the file as it was. Called first
// thing in main; programs started later inherit it.
void FailWritesPastTheSizeLimit();

// The system's words for an errno value.
QString Reason(int error);

// A descriptor opened and locked by OpenLocked, or the errno why not.
struct Locked {
    int fd = -1;
    bool created = false; // the open made the file
    int error = 0;        // EWOULDBLOCK: another open file held the lock until the deadline
};

// Opens `path` with `flags` (with O_CREAT: creating it when missing) and
// takes an exclusive advisory lock (flock) on it, waiting until `deadline`
// while another open file holds it. Whoever holds such a lock may remove or
// rename the file before letting go, so the lock counts only when the name
// still leads to the file locked; otherwise the name is opened again.
Locked OpenLocked(const QByteArray& path, int flags, QDeadlineTimer deadline);

} // namespace rekol::posix
