#include "data/safe_write.h"
#include "data/local_bytes.h"
#include "data/posix_file.h"
#include "data/regular_file.h"

#include <QDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace rekol {
namespace {

// How long a save waits while another program saves the same file.
constexpr std::chrono::milliseconds kOtherSaveWait{3000};

bool Fail(QString* error, const QString& path, int errnoValue)
{
    if (error)
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), posix::Reason(errnoValue));
    return false;
}

// Writes all of `bytes` at `offset`; false with errno set when the system
// refuses part of it (a full disk, a file size limit).
bool WriteAt(int fd, QByteArrayView bytes, off_t offset)
{
    while (!bytes.isEmpty()) {
        const ssize_t done = ::pwrite(fd, bytes.data(), static_cast<size_t>(bytes.size()), offset);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes = bytes.sliced(done);
        offset += done;
    }
    return true;
}

// A new, empty, locked temporary file at `temp`. A leftover of an
// interrupted save is removed first; its lock tells it from a save that is
// still under way, which is waited for.
int MakeTemporary(const QByteArray& temp, int* error)
{
    const QDeadlineTimer deadline(kOtherSaveWait);
    for (;;) {
        const posix::Locked locked = posix::OpenLocked(temp, O_WRONLY | O_CREAT, deadline);
        if (locked.created)
            return locked.fd;
        if (locked.fd >= 0) {
            ::unlink(temp.constData());
            ::close(locked.fd);
            continue;
        }
        // A leftover this user may not open (another user's), or a link put
        // in its place: removed, as it is no save's.
        if ((locked.error == EACCES || locked.error == ELOOP) && !deadline.hasExpired() &&
            ::unlink(temp.constData()) == 0)
            continue;
        *error = locked.error;
        return -1;
    }
}

// The new file takes the old one's owner and group where the process may
// give them (root may; a user may give a group he belongs to), then its
// exact permission bits, which a change of owner may have cleared.
void KeepOwnerAndMode(int fd, const struct stat& old)
{
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // The process may give neither: the file is the saving user's.
    }
    ::fchmod(fd, old.st_mode & 07777);
}

// Cuts the file back to `size` after a write past its end failed; errno
// keeps the write's reason.
void CutBack(int fd, off_t size)
{
    const int reason = errno;
    if (::ftruncate(fd, size) != 0) {
        // The old bytes are whole all the same; the failed tail stays.
    }
    errno = reason;
}

bool WriteInPlace(const QString& path, const QByteArray& target, const QByteArray& bytes, QString* error)
{
    const int fd = ::open(target.constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return Fail(error, path, errno);
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    const off_t oldSize = st.st_size;
    const off_t newSize = bytes.size();
    const QByteArrayView all(bytes);
    // What the file gains goes first: a full disk fails here, before one old
    // byte has changed.
    if (ok && newSize > oldSize && !WriteAt(fd, all.sliced(oldSize), oldSize)) {
        CutBack(fd, oldSize);
        ok = false;
    }
    ok = ok && WriteAt(fd, all.first(std::min(oldSize, newSize)), 0) &&
         (newSize >= oldSize || ::ftruncate(fd, newSize) == 0) && ::fsync(fd) == 0;
    const int reason = errno;
    ::close(fd);
    return ok || Fail(error, path, reason);
}

} // namespace

bool WriteFileSafely(const QString& path, const QByteArray& bytes, QString* error)
{
    const QByteArray target = posix::FollowLinks(EncodeLocalBytes(path));
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        if (error)
            *error = NotRegularFileMessage(path);
        return false;
    }
    // Renaming over a file needs no right to write it: asked first.
    if (exists && ::access(target.constData(), W_OK) != 0)
        return Fail(error, path, errno);

    const QByteArray temp = posix::HiddenBeside(target, ".saving");
    int why = 0;
    const int fd = MakeTemporary(temp, &why);
    if (fd < 0) {
        if (exists && why != EWOULDBLOCK)
            return WriteInPlace(path, target, bytes, error);
        return Fail(error, path, why);
    }
    if (exists)
        KeepOwnerAndMode(fd, old);
    const bool ok = WriteAt(fd, bytes, 0) && ::fsync(fd) == 0 && ::rename(temp.constData(), target.constData()) == 0;
    const int reason = errno;
    if (!ok)
        ::unlink(temp.constData());
    // Closed only now: the lock kept other saves off the temporary file.
    ::close(fd);
    return ok || Fail(error, path, reason);
}

} // namespace rekol
