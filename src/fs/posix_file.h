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

// The lock file of `file`: ".rekol-" + 16 hex digits + ".lock" in its
// folder, derived from the file's name (its letters folded to one case, as a
// file system that ignores case names one file both ways). Short whatever
// the name's length, so that it fits wherever the name itself does.
QByteArray LockFileBeside(const QByteArray& file);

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

// Opens the folder that holds `file` and takes an advisory lock on it,
// `operation` LOCK_SH or LOCK_EX, waiting until `deadline` while another
// open folder holds one that excludes it. A folder is never replaced by a
// save, so its lock lasts across saves.
Locked LockFolderOf(const QByteArray& file, int operation, QDeadlineTimer deadline);

} // namespace rekol::posix
