#include "fs/save_temporary.h"

#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <vector>

namespace rekol::posix {
namespace {

constexpr char kPrefix[] = ".rekol-";
constexpr char kSuffix[] = ".saving";
constexpr qsizetype kRandomLength = 8;
constexpr char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Names are tried until one is new; only names planted on purpose are ever
// taken, and not that many.
constexpr int kAttempts = 100;

// A temporary file younger than this may belong to a save that has made it
// and not locked it yet.
constexpr std::chrono::seconds kLeftoverAge = std::chrono::minutes(1);

// The folder of `file` as a prefix for names in it: empty for the current one.
QByteArray FolderOf(const QByteArray& file) { return file.left(file.lastIndexOf('/') + 1); }

const char* OpenableFolder(const QByteArray& folder) { return folder.isEmpty() ? "." : folder.constData(); }

QByteArray NewName()
{
    QByteArray name(kPrefix);
    for (qsizetype i = 0; i < kRandomLength; ++i)
        name += kAlphabet[QRandomGenerator::system()->bounded(int{sizeof kAlphabet} - 1)];
    return name + kSuffix;
}

bool IsTemporaryName(const QByteArray& name)
{
    if (name.size() != qsizetype{sizeof kPrefix} - 1 + kRandomLength + qsizetype{sizeof kSuffix} - 1 ||
        !name.startsWith(kPrefix) || !name.endsWith(kSuffix))
        return false;
    const QByteArray random = name.mid(qsizetype{sizeof kPrefix} - 1, kRandomLength);
    return std::all_of(random.begin(), random.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool OldEnough(const struct stat& st)
{
    return std::time(nullptr) - st.st_mtim.tv_sec >= static_cast<std::time_t>(kLeftoverAge.count());
}

// Removes `name` in the folder `folder` when it is a leftover. It is
// looked at before it is opened, so that nothing but a regular file is
// opened, and opened without waiting, in case it changed in between.
void RemoveIfLeftover(int folder, const char* name)
{
    struct stat named {};
    if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) ||
        named.st_uid != ::geteuid() || !OldEnough(named))
        return;
    constexpr int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int fd = ::openat(folder, name, O_RDONLY | flags);
    // A file saved with write permission only.
    if (fd < 0)
        fd = ::openat(folder, name, O_WRONLY | flags);
    if (fd < 0)
        return;
    struct stat opened {};
    struct stat again {};
    // Locked, it is no save's; still under its name, it is the one looked at.
    if (::fstat(fd, &opened) == 0 && SameFile(opened, named) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folder, name, &again, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(again, opened))
        ::unlinkat(folder, name, 0);
    ::close(fd);
}

} // namespace

Temporary MakeTemporaryBeside(const QByteArray& file, mode_t mode)
{
    const QByteArray folder = FolderOf(file);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QByteArray path = folder + NewName();
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            // Where the file system has no locks, the file's age alone keeps
            // other saves off it.
            ::flock(fd, LOCK_EX | LOCK_NB);
            return {fd, path, 0};
        }
        if (errno != EEXIST)
            return {-1, {}, errno};
    }
    return {-1, {}, EEXIST};
}

void RemoveLeftoversBeside(const QByteArray& file)
{
    DIR* dir = ::opendir(OpenableFolder(FolderOf(file)));
    if (!dir)
        return;
    // Listed first, removed after: the listing does not change under readdir.
    std::vector<QByteArray> names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (IsTemporaryName(name))
            names.push_back(name);
    }
    for (const QByteArray& name : names)
        RemoveIfLeftover(::dirfd(dir), name.constData());
    ::closedir(dir);
}

int SyncFolderOf(const QByteArray& file)
{
    const int fd = ::open(OpenableFolder(FolderOf(file)), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error == EINVAL ? 0 : error;
}

} // namespace rekol::posix
