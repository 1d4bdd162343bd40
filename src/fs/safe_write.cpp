#include "fs/safe_write.h"
#include "fs/local_bytes.h"
#include "fs/posix_file.h"
#include "fs/regular_file.h"
#include "fs/save_temporary.h"

#include <QDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace rekol {
namespace {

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

bool WriteInPlace(const QString& path, const QByteArray& target, const QByteArray& bytes, QString* error,
                  const BeforeReplace& beforeReplace)
{
    const int fd = ::open(target.constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return Fail(error, path, errno);
    if (beforeReplace && !beforeReplace(error)) {
        ::close(fd);
        return false;
    }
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

bool WriteFileSafely(const QString& path, const QByteArray& bytes, QString* error, const BeforeReplace& beforeReplace)
{
    const QByteArray target = posix::FollowLinks(EncodeLocalBytes(path));
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        if (const std::optional<Failure> refused = NotRegularFile(path); refused && error)
            *error = refused->Text();
        return false;
    }
    // Renaming over a file needs no right to write it: asked first.
    if (exists && ::access(target.constData(), W_OK) != 0)
        return Fail(error, path, errno);
    // A rename would leave the file's other names (hard links) with the old
    // contents.
    if (exists && old.st_nlink > 1)
        return WriteInPlace(path, target, bytes, error, beforeReplace);

    posix::RemoveLeftoversBeside(target);
    // Nobody else may read the new contents before they get the old mode.
    const posix::Temporary temp = posix::MakeTemporaryBeside(target, exists ? 0600 : 0666);
    if (temp.fd < 0)
        return exists ? WriteInPlace(path, target, bytes, error, beforeReplace) : Fail(error, path, temp.error);
    if (exists)
        KeepOwnerAndMode(temp.fd, old);
    const bool written = WriteAt(temp.fd, bytes, 0) && ::fsync(temp.fd) == 0;
    int reason = errno;
    if (written && beforeReplace && !beforeReplace(error)) {
        ::unlink(temp.path.constData());
        ::close(temp.fd);
        return false;
    }
    const bool renamed = written && ::rename(temp.path.constData(), target.constData()) == 0;
    if (written && !renamed)
        reason = errno;
    if (!renamed)
        ::unlink(temp.path.constData());
    ::close(temp.fd);
    // A folder that takes new files but keeps this one from being replaced:
    // a sticky folder (such as /tmp) and another user's file. beforeReplace
    // has run already.
    if (written && !renamed && exists && (reason == EPERM || reason == EACCES))
        return WriteInPlace(path, target, bytes, error, {});
    if (renamed)
        reason = posix::SyncFolderOf(target);
    return (renamed && reason == 0) || Fail(error, path, reason);
}

} // namespace rekol
