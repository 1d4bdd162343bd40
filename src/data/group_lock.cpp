#include "data/group_lock.h"
#include "data/local_bytes.h"
#include "data/posix_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QSysInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace rekol {
namespace {

// Who holds the lock, for the message of a program that finds it taken.
QByteArray HolderText()
{
    QString program = QCoreApplication::applicationName();
    if (program.isEmpty())
        program = QStringLiteral("a program");
    return QStringLiteral("%1 (process %2 on %3)\n")
        .arg(program)
        .arg(QCoreApplication::applicationPid())
        .arg(QSysInfo::machineHostName())
        .toUtf8();
}

// Names the holder in its lock file; the lock holds also when it cannot.
bool NameHolder(int fd)
{
    const QByteArray text = HolderText();
    return ::ftruncate(fd, 0) == 0 && ::write(fd, text.constData(), static_cast<size_t>(text.size())) == text.size();
}

QString ReadHolder(const QByteArray& lockFile)
{
    const int fd = ::open(lockFile.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return {};
    char text[256];
    const ssize_t length = ::read(fd, text, sizeof text);
    ::close(fd);
    return length > 0 ? QString::fromUtf8(text, length).trimmed() : QString();
}

bool Busy(QString* why, const QString& path, const QString& holder)
{
    if (why) {
        *why = QStringLiteral("%1 is in use: %2 has it open for writing")
                   .arg(QDir::toNativeSeparators(path), holder.isEmpty() ? QStringLiteral("another program") : holder);
    }
    return false;
}

} // namespace

GroupFileLock::GroupFileLock(GroupFileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1))
    , lockFile_(std::move(other.lockFile_))
{
}

GroupFileLock& GroupFileLock::operator=(GroupFileLock&& other) noexcept
{
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
        lockFile_ = std::move(other.lockFile_);
    }
    return *this;
}

GroupFileLock::~GroupFileLock() { Release(); }

bool GroupFileLock::Take(const QString& path, std::chrono::milliseconds wait, QString* why)
{
    Release();
    const QByteArray target = posix::FollowLinks(EncodeLocalBytes(path));
    const QByteArray lockFile = posix::HiddenBeside(target, ".lock");
    const QDeadlineTimer deadline(wait);

    posix::Locked locked = posix::OpenLocked(lockFile, O_RDWR | O_CREAT, deadline);
    // A lock file of another user: locking it needs only reading it.
    if (locked.fd < 0 && locked.error == EACCES)
        locked = posix::OpenLocked(lockFile, O_RDONLY, deadline);
    if (locked.fd >= 0) {
        fd_ = locked.fd;
        lockFile_ = lockFile;
        NameHolder(fd_);
        return true;
    }
    if (locked.error == EWOULDBLOCK)
        return Busy(why, path, ReadHolder(lockFile));

    locked = posix::OpenLocked(target, O_RDONLY | O_NONBLOCK, deadline);
    if (locked.fd < 0)
        return locked.error == EWOULDBLOCK ? Busy(why, path, {}) : true;
    struct stat st {};
    if (::fstat(locked.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(locked.fd);
        return true;
    }
    fd_ = locked.fd;
    return true;
}

void GroupFileLock::Release()
{
    if (fd_ < 0)
        return;
    // Removed while still locked, so that a program waiting on this file
    // sees that the name leads elsewhere now and opens it again.
    if (!lockFile_.isEmpty())
        ::unlink(lockFile_.constData());
    ::close(fd_);
    fd_ = -1;
    lockFile_.clear();
}

} // namespace rekol
