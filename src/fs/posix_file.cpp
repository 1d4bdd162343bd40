/*
 * Low-level POSIX helpers behind the group lock: following symbolic links, naming hidden and lock
 * files beside a file, making folders, and taking flock locks bounded by a deadline. OpenLocked
 * and LockFolderOf both wait through WaitForLock, which polls a non-blocking flock so that a
 * deadline can end the wait. After locking, OpenLocked checks again that the path still names the
 * file it locked.
 */
#include "fs/posix_file.h"
#include "fs/local_bytes.h"

#include <QCryptographicHash>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstring>
#include <thread>

namespace rekol::posix {
namespace {

// How often a waiting program looks again whether a lock has been let go.
constexpr std::chrono::milliseconds kPoll{20};

// False also when the path no longer exists, as after its holder unlinked it.
bool SameFile(int fd, const QByteArray& path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// Takes the flock `operation` on `fd`, waiting until `deadline` while
// another open file holds one that excludes it: 0, or the errno why not.
int WaitForLock(int fd, int operation, QDeadlineTimer deadline)
{
    while (::flock(fd, operation | LOCK_NB) != 0) {
        const int error = errno;
        // An expired deadline returns the last errno, usually EWOULDBLOCK, which callers read as
        // the lock being held by another program.
        if ((error != EWOULDBLOCK && error != EINTR) || deadline.hasExpired())
            return error;
        std::this_thread::sleep_for(kPoll);
    }
    return 0;
}

} // namespace

QByteArray FollowLinks(QByteArray path)
{
    // As many links as the system itself follows before it calls it a loop.
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        QByteArray target(4096, Qt::Uninitialized);
        const ssize_t length = ::readlink(path.constData(), target.data(), static_cast<size_t>(target.size()));
        if (length < 0 || length == target.size())
            return path;
        target.truncate(length);
        // A relative target is taken against the link's folder: "/a/b/l" pointing to "x" gives
        // "/a/b/x".
        if (!target.startsWith('/'))
            target.prepend(path.left(path.lastIndexOf('/') + 1));
        path = target;
    }
    return path;
}

QByteArray HiddenBeside(const QByteArray& file, const char* suffix)
{
    const qsizetype slash = file.lastIndexOf('/');
    // "/d/g.rk" with ".tmp" gives "/d/.g.rk.tmp"; without a slash, slash is -1 and the result is
    // ".g.rk.tmp".
    return file.left(slash + 1) + '.' + file.mid(slash + 1) + suffix;
}

QByteArray LockFileBeside(const QByteArray& file)
{
    const qsizetype slash = file.lastIndexOf('/');
    // Case-folded, so names that differ only in case share one lock; the first 8 hash bytes give
    // 16 hex digits.
    const QByteArray name = EncodeLocalBytes(DecodeLocalBytes(file.mid(slash + 1)).toCaseFolded());
    const QByteArray hash = QCryptographicHash::hash(name, QCryptographicHash::Sha256).left(8).toHex();
    return file.left(slash + 1) + ".rekol-" + hash + ".lock";
}

bool MakeFolders(const QByteArray& path)
{
    // Starting at index 1 skips the root: "/a/b" makes "/a", then "/a/b". EEXIST is accepted, and
    // the closing stat catches a file at the name.
    for (qsizetype end = path.indexOf('/', 1); ; end = path.indexOf('/', end + 1)) {
        const QByteArray folder = end < 0 ? path : path.left(end);
        if (!folder.isEmpty() && ::mkdir(folder.constData(), 0777) != 0 && errno != EEXIST)
            return false;
        if (end < 0)
            break;
    }
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Without this, SIGXFSZ ends the process; with the signal ignored, the write fails with EFBIG
// instead.
void FailWritesPastTheSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

Locked OpenLocked(const QByteArray& path, int flags, QDeadlineTimer deadline)
{
    const bool create = (flags & O_CREAT) != 0;
    const int open = (flags & ~O_CREAT) | O_CLOEXEC | O_NOFOLLOW;
    for (;;) {
        Locked locked;
        if (create) {
            // O_EXCL tells whether this call made the file, and only then is created set.
            locked.fd = ::open(path.constData(), open | O_CREAT | O_EXCL, 0666);
            locked.created = locked.fd >= 0;
            if (!locked.created && errno != EEXIST)
                return {-1, false, errno};
        }
        if (!locked.created) {
            locked.fd = ::open(path.constData(), open);
            if (locked.fd < 0) {
                // Removed by its holder in between: make it anew.
                if (errno == ENOENT && create && !deadline.hasExpired())
                    continue;
                return {-1, false, errno};
            }
        }
        if (const int error = WaitForLock(locked.fd, LOCK_EX, deadline); error != 0) {
            ::close(locked.fd);
            return {-1, false, error};
        }
        // A holder unlinks its lock file while still holding it. A waiter that then gets the old
        // file finds another one at the path and opens again.
        if (SameFile(locked.fd, path))
            return locked;
        ::close(locked.fd);
        if (deadline.hasExpired())
            return {-1, false, EWOULDBLOCK};
    }
}

Locked LockFolderOf(const QByteArray& file, int operation, QDeadlineTimer deadline)
{
    const qsizetype slash = file.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : file.left(slash);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return {-1, false, errno};
    if (const int error = WaitForLock(fd, operation, deadline); error != 0) {
        ::close(fd);
        return {-1, false, error};
    }
    return {fd, false, 0};
}

} // namespace rekol::posix
