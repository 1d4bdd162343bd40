#pragma once

#include <QByteArray>

#include <sys/types.h>

// The temporary file a save writes before it renames it over the file it
// saves. Its name is short and of a fixed length (".rekol-XXXXXXXX.saving",
// eight random letters and digits), so that it fits beside any name the
// file system accepts, and new for every save: a save never opens a file
// that was already there, so nothing planted under such a name (a FIFO, a
// link) can make it wait or write elsewhere. Names are bytes, as in
// posix_file.h.
namespace rekol::posix {

// A temporary file made by MakeTemporaryBeside, or the errno why not.
struct Temporary {
    int fd = -1;
    QByteArray path;
    int error = 0;
};

// A new, empty temporary file in the folder of `file`, made with `mode`
// (as open() takes it), and locked (flock) until its descriptor is closed,
// which tells it from the leftover of an interrupted save.
Temporary MakeTemporaryBeside(const QByteArray& file, mode_t mode);

// Removes what interrupted saves (the program killed, the power gone) left
// in the folder of `file`: a temporary file is removed only when it is a
// regular file of this user, no save holds its lock, and it is older than a
// minute, so that a save that has just made its file is never disturbed.
void RemoveLeftoversBeside(const QByteArray& file);

// Syncs the folder of `file` after a rename into it, so that a power cut
// cannot bring the old file back: 0, or the errno why not. A folder that
// cannot be opened for it, or a file system that syncs no folders, counts
// as done.
int SyncFolderOf(const QByteArray& file);

} // namespace rekol::posix
