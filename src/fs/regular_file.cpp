/*
 * Sorts what a path names by its stat mode bits and builds the refusal for anything but a regular
 * file. RegularFile::open opens the name's bytes read-only with O_NONBLOCK, checks the opened
 * descriptor itself with fstat, then clears O_NONBLOCK and hands the descriptor to QFile.
 * KindOfFile and NotRegularFile judge the path, while RegularFile::open judges what was actually
 * opened.
 */
#include "fs/regular_file.h"
#include "fs/local_bytes.h"
#include "fs/posix_file.h"
#include "res/string_table.h"

#include <QDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace rekol {
namespace {

FileKind KindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return FileKind::Regular;
    if (S_ISDIR(mode))
        return FileKind::Folder;
    if (S_ISFIFO(mode))
        return FileKind::Fifo;
    if (S_ISSOCK(mode))
        return FileKind::Socket;
    // Whatever is not regular, a folder, a FIFO or a socket, such as a character or block device,
    // counts as a Device.
    return FileKind::Device;
}

QString KindName(FileKind kind)
{
    switch (kind) {
    case FileKind::Folder:
        return LoadResString(IDS_KIND_FOLDER);
    case FileKind::Fifo:
        return LoadResString(IDS_KIND_FIFO);
    case FileKind::Socket:
        return LoadResString(IDS_KIND_SOCKET);
    case FileKind::Device:
        return LoadResString(IDS_KIND_DEVICE);
    case FileKind::Missing:
    case FileKind::Regular:
        break;
    }
    // Missing and Regular are never refused, so they have no name here.
    return {};
}

Failure RefusalFor(const QString& path, FileKind kind)
{
    Failure refusal;
    refusal.message = IDS_NOT_REGULAR_FILE;
    refusal.arguments = {QDir::toNativeSeparators(path), KindName(kind)};
    return refusal;
}

} // namespace

FileKind KindOfFile(const QString& path)
{
    struct stat st {};
    if (::stat(EncodeLocalBytes(path).constData(), &st) != 0)
        return FileKind::Missing;
    return KindOfMode(st.st_mode);
}

std::optional<Failure> NotRegularFile(const QString& path)
{
    const FileKind kind = KindOfFile(path);
    if (kind == FileKind::Missing || kind == FileKind::Regular)
        return std::nullopt;
    return RefusalFor(path, kind);
}

RegularFile::RegularFile(const QString& path)
    : QFile(path)
{
}

bool RegularFile::open(OpenMode mode)
{
    // Cleared on every call, so Missing() reports only the latest open.
    missing_ = false;
    // ReadWrite contains the WriteOnly bit, so it fails here too, with EINVAL's reason, before
    // anything is opened.
    if (mode & WriteOnly) {
        setErrorString(posix::Reason(EINVAL));
        return false;
    }
    // Without O_NONBLOCK, opening a FIFO waits until something writes to it.
    const int fd = ::open(EncodeLocalBytes(fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Only ENOENT counts as missing; a refused permission leaves it false.
        missing_ = errno == ENOENT;
        setErrorString(posix::Reason(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        setErrorString(RefusalFor(fileName(), KindOfMode(st.st_mode)).Text());
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // With AutoCloseHandle, QFile closes fd when it is closed or destroyed.
    return QFile::open(fd, mode, AutoCloseHandle);
}

} // namespace rekol
