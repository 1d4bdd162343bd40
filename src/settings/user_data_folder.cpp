#include "settings/user_data_folder.h"
#include "fs/local_bytes.h"
#include "fs/posix_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace rekol {
namespace {

constexpr qsizetype kNameBytes = 40;
constexpr qsizetype kHashDigits = 12;

qsizetype Utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// As many links as the system itself follows before it calls it a loop.
constexpr int kMaxLinks = 40;

// The absolute `path` with "." and ".." gone and every symbolic link
// resolved, as the system resolves it, as far as its parts exist: a link
// whose target is gone (a drive taken away) still leads there, and a part
// that is missing is kept as written.
QByteArray Resolved(const QByteArray& path)
{
    QByteArray done;
    QByteArrayList parts = path.split('/');
    for (int links = 0; !parts.isEmpty();) {
        const QByteArray part = parts.takeFirst();
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            done.truncate(std::max<qsizetype>(0, done.lastIndexOf('/')));
            continue;
        }
        const QByteArray next = done + '/' + part;
        struct stat st {};
        if (::lstat(next.constData(), &st) == 0 && S_ISLNK(st.st_mode) && ++links <= kMaxLinks) {
            QByteArray target(4096, Qt::Uninitialized);
            const ssize_t length = ::readlink(next.constData(), target.data(), static_cast<size_t>(target.size()));
            if (length > 0 && length < target.size()) {
                target.truncate(length);
                if (target.startsWith('/'))
                    done.clear();
                parts = target.split('/') + parts;
                continue;
            }
        }
        done = next;
    }
    return done.isEmpty() ? QByteArray("/") : done;
}

} // namespace

QString UserDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/rekol");
}

QString SafeGroupName(const QString& groupPath)
{
    QString name = groupPath.mid(groupPath.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        name.truncate(dot);
    QString safe;
    qsizetype bytes = 0;
    // A byte that is not UTF-8 stands as a lone surrogate (DecodeLocalBytes)
    // and becomes U+FFFD here, which is no letter either.
    for (const char32_t c : name.toUcs4()) {
        const bool kept = QChar::isLetterOrNumber(c) || c == U'-' || c == U'_' || (c == U'.' && !safe.isEmpty());
        const char32_t out = kept ? c : U'_';
        bytes += Utf8Length(out);
        if (bytes > kNameBytes)
            break;
        safe += QString::fromUcs4(&out, 1);
    }
    return safe.isEmpty() ? QStringLiteral("_") : safe;
}

QString GroupDataFolder(const QString& groupPath)
{
    const QString absolute = QFileInfo(groupPath).absoluteFilePath();
    const QByteArray hash = QCryptographicHash::hash(Resolved(EncodeLocalBytes(absolute)), QCryptographicHash::Sha256);
    return UserDataFolder() + QLatin1Char('/') + SafeGroupName(absolute) + QLatin1Char('-') +
           QString::fromLatin1(hash.toHex().left(kHashDigits));
}

bool MakePrivateFolders(const QString& path, QString* error)
{
    const QByteArray bytes = EncodeLocalBytes(path);
    for (qsizetype end = bytes.indexOf('/', 1);; end = bytes.indexOf('/', end + 1)) {
        const QByteArray folder = end < 0 ? bytes : bytes.left(end);
        if (!folder.isEmpty() && ::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(DecodeLocalBytes(folder)),
                                                      posix::Reason(errno));
            return false;
        }
        if (end < 0)
            break;
    }
    struct stat st {};
    const int found = ::stat(bytes.constData(), &st) == 0 ? (S_ISDIR(st.st_mode) ? 0 : ENOTDIR) : errno;
    if (found != 0 && error)
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), posix::Reason(found));
    return found == 0;
}

} // namespace rekol
