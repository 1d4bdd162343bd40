/*
 * Decides whether two paths lead to one file, by device and inode when both exist, else by
 * comparing resolved byte paths, so a file not yet made can still be matched. A match between an
 * output path and the group path becomes the IDS_OUTPUT_IS_GROUP refusal.
 */
#include "fs/same_file.h"
#include "fs/local_bytes.h"
#include "fs/posix_file.h"
#include "res/string_table.h"

#include <QDir>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>

namespace rekol {
namespace {

QByteArray Absolute(const QByteArray& path)
{
    if (path.startsWith('/'))
        return path;
    char folder[PATH_MAX];
    // If the working folder cannot be read, the path stays relative and is compared as given.
    if (!::getcwd(folder, sizeof folder))
        return path;
    return QByteArray(folder) + '/' + path;
}

// The path the system writes when `path` is opened for writing: links
// followed to their target, then the target's folder with its own links,
// "." and ".." resolved.
QByteArray Resolved(const QString& path)
{
    const QByteArray file = posix::FollowLinks(Absolute(EncodeLocalBytes(path)));
    const qsizetype slash = file.lastIndexOf('/');
    // Only the folder goes through realpath, which needs it to exist; the last name may be
    // missing.
    const std::unique_ptr<char, decltype(&std::free)> folder(::realpath(file.left(slash + 1).constData(), nullptr),
                                                              &std::free);
    if (!folder)
        return file;
    QByteArray resolved(folder.get());
    // For "/" realpath already ends in a slash, so "/" + "g.k09" gives "/g.k09", not "//g.k09".
    if (!resolved.endsWith('/'))
        resolved += '/';
    return resolved + file.mid(slash + 1);
}

} // namespace

bool NamesSameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    struct stat sa {};
    struct stat sb {};
    // stat follows links, so a link and its target match here.
    if (::stat(EncodeLocalBytes(a).constData(), &sa) == 0 && ::stat(EncodeLocalBytes(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // Reached when either path cannot be statted.
    return Resolved(a) == Resolved(b);
}

std::optional<Failure> OutputOverGroup(const QString& output, const QString& groupPath)
{
    if (!NamesSameFile(output, groupPath))
        return std::nullopt;
    Failure refusal;
    refusal.message = IDS_OUTPUT_IS_GROUP;
    refusal.arguments = {QDir::toNativeSeparators(output), QDir::toNativeSeparators(groupPath)};
    return refusal;
}

} // namespace rekol
