#include "fs/group_lock.h"
#include "fs/local_bytes.h"
#include "fs/posix_file.h"
#include "res/string_table.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSysInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace rekol {
namespace {

// Who holds the lock, for the message of a program that finds it taken. The
// line is data for a program in any language: it is written in one form,
// which the reader words in its own (HolderWords).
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

// Names the holder in the lock file it has just made; the lock holds also
// when it cannot.
bool NameHolder(int fd)
{
    const QByteArray text = HolderText();
    return ::write(fd, text.constData(), static_cast<size_t>(text.size())) == text.size();
}

// Only a regular file with one link is fit to be a lock file: what is written
// into it then lands nowhere else.
bool IsPlainFile(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1;
}

// Lets go of an opened lock file that is not kept; one this open made goes.
void Drop(const posix::Locked& locked, const QByteArray& lockFile)
{
    if (locked.created)
        ::unlink(lockFile.constData());
    ::close(locked.fd);
}

// The lock file, opened and locked, or fd -1 with the errno why there is
// none to use (EWOULDBLOCK: its holder kept it until the deadline). A file
// left by a holder that ended without letting go is replaced, so that the
// holder it names is the one that holds it.
posix::Locked OpenLockFile(const QByteArray& lockFile, QDeadlineTimer deadline)
{
    for (bool replaced = false;; replaced = true) {
        // O_NONBLOCK: a FIFO at the name must not stop the program.
        posix::Locked locked = posix::OpenLocked(lockFile, O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY, deadline);
        // Another user's lock file: locking it needs only reading it.
        if (locked.fd < 0 && locked.error == EACCES)
            locked = posix::OpenLocked(lockFile, O_RDONLY | O_NONBLOCK | O_NOCTTY, deadline);
        if (locked.fd < 0)
            return locked;
        if (!IsPlainFile(locked.fd)) {
            Drop(locked, lockFile);
            return {-1, false, EEXIST};
        }
        if (locked.created || replaced || ::unlink(lockFile.constData()) != 0)
            return locked;
        ::close(locked.fd);
    }
}

// What a lock file holds is anybody's to write: it is shown as one line
// with every character that could steer a terminal replaced.
QString Printable(const QString& text)
{
    QString shown;
    for (const uint c : text.toUcs4()) {
        const char32_t kept = QChar::isPrint(c) ? c : char32_t{QChar::ReplacementCharacter};
        shown += QString::fromUcs4(&kept, 1);
    }
    return shown;
}

QString ReadHolder(const QByteArray& lockFile)
{
    const int fd = ::open(lockFile.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return {};
    char text[256];
    const ssize_t length = IsPlainFile(fd) ? ::read(fd, text, sizeof text) : -1;
    ::close(fd);
    if (length <= 0)
        return {};
    return Printable(QString::fromUtf8(text, length).section(QLatin1Char('\n'), 0, 0)).trimmed();
}

// A holder names itself just after it has made and locked its lock file: a
// program that gives up in between waits a moment for the name.
QString ReadHolderOnceNamed(const QByteArray& lockFile)
{
    QString holder = ReadHolder(lockFile);
    for (int tries = 0; holder.isEmpty() && tries < 20; ++tries) {
        ::usleep(5000);
        holder = ReadHolder(lockFile);
    }
    return holder;
}

// The holder's line in the program's language; a line in another form (a
// name alone) stays as it is.
QString HolderWords(const QString& holder)
{
    if (holder.isEmpty())
        return LoadResString(IDS_ANOTHER_PROGRAM);
    static const QRegularExpression written(QStringLiteral("^(.*) \\(process (\\d+) on (.*)\\)$"));
    const QRegularExpressionMatch parts = written.match(holder);
    if (!parts.hasMatch())
        return holder;
    return Failure{.message = IDS_LOCK_HOLDER, .arguments = {parts.captured(1), parts.captured(2), parts.captured(3)}}
        .Text();
}

bool Busy(Failure* why, const QString& path, const QString& holder)
{
    if (why)
        *why = Failure{.message = IDS_FILE_IN_USE, .arguments = {QDir::toNativeSeparators(path), HolderWords(holder)}};
    return false;
}

// The system takes no lock on folders there (a network file system may
// not): then nobody holds one, and the lock file alone excludes.
bool NoFolderLocks(int error)
{
    return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL || error == EBADF;
}

} // namespace

std::chrono::milliseconds LockWait()
{
    bool ok = false;
    const int wait = qEnvironmentVariableIntValue("REKOL_LOCK_WAIT_MS", &ok);
    return ok && wait >= 0 ? std::chrono::milliseconds(wait) : kLockWait;
}

GroupFileLock::GroupFileLock(GroupFileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1))
    , folderFd_(std::exchange(other.folderFd_, -1))
    , lockFile_(std::move(other.lockFile_))
    , unavailable_(other.unavailable_)
{
}

GroupFileLock& GroupFileLock::operator=(GroupFileLock&& other) noexcept
{
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
        folderFd_ = std::exchange(other.folderFd_, -1);
        lockFile_ = std::move(other.lockFile_);
        unavailable_ = other.unavailable_;
    }
    return *this;
}

GroupFileLock::~GroupFileLock() { Release(); }

bool GroupFileLock::Take(const QString& path, std::chrono::milliseconds wait, Failure* why)
{
    Release();
    unavailable_ = false;
    const QByteArray target = posix::FollowLinks(EncodeLocalBytes(path));
    const QByteArray lockFile = posix::LockFileBeside(target);
    const QDeadlineTimer deadline(wait);

    const posix::Locked file = OpenLockFile(lockFile, deadline);
    if (file.error == EWOULDBLOCK)
        return Busy(why, path, ReadHolderOnceNamed(lockFile));
    // Every holder of a lock file shares the folder; one without excludes
    // them all.
    const posix::Locked folder = posix::LockFolderOf(target, file.fd >= 0 ? LOCK_SH : LOCK_EX, deadline);
    if (folder.fd >= 0 || (file.fd >= 0 && NoFolderLocks(folder.error))) {
        fd_ = file.fd;
        folderFd_ = folder.fd;
        if (fd_ >= 0) {
            lockFile_ = lockFile;
            if (file.created)
                NameHolder(fd_);
        }
        return true;
    }
    if (file.fd >= 0)
        Drop(file, lockFile);
    if (folder.error == EWOULDBLOCK)
        return Busy(why, path, {});
    if (folder.error == ENOENT || folder.error == ENOTDIR)
        return true;
    unavailable_ = true;
    if (why) {
        why->message = IDS_LOCK_UNAVAILABLE;
        why->arguments = {QDir::toNativeSeparators(path), posix::Reason(folder.error)};
    }
    return false;
}

void GroupFileLock::Release()
{
    // Removed while still locked, so that a program waiting on this file
    // sees that the name leads elsewhere now and opens it again.
    if (fd_ >= 0) {
        ::unlink(lockFile_.constData());
        ::close(fd_);
    }
    if (folderFd_ >= 0)
        ::close(folderFd_);
    fd_ = -1;
    folderFd_ = -1;
    lockFile_.clear();
}

} // namespace rekol
