#include "settings/journal.h"
#include "data/journal_line.h"
#include "fs/local_bytes.h"
#include "fs/posix_file.h"
#include "fs/regular_file.h"
#include "fs/save_temporary.h"
#include "res/string_table.h"
#include "settings/user_data_folder.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace rekol {
namespace {

// Never follows a link, never waits on a FIFO, never takes a terminal.
constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// A descriptor of the journal, or the reason why not.
struct Opened {
    int fd = -1;
    bool missing = false;
    QString reason;
};

Opened Refuse(int fd, QString reason)
{
    ::close(fd);
    return {-1, false, std::move(reason)};
}

// Opens `path` with `flags` when it is a regular file; for writing, only one
// of the user's with a single name (another name would take the lines into
// another file).
Opened OpenJournal(const QString& path, int flags, struct stat& st)
{
    const int fd = ::open(EncodeLocalBytes(path).constData(), flags | kOpenFlags, 0600);
    if (fd < 0)
        return {-1, errno == ENOENT, posix::Reason(errno)};
    if (::fstat(fd, &st) != 0)
        return Refuse(fd, posix::Reason(errno));
    if (!S_ISREG(st.st_mode)) {
        const std::optional<Failure> why = NotRegularFile(path);
        return Refuse(fd, why ? why->Text() : posix::Reason(EINVAL));
    }
    if ((flags & O_ACCMODE) != O_RDONLY && st.st_nlink != 1)
        return Refuse(fd, posix::Reason(EMLINK));
    if ((flags & O_ACCMODE) != O_RDONLY && st.st_uid != ::geteuid())
        return Refuse(fd, posix::Reason(EPERM));
    return {fd, false, {}};
}

// The whole file from its start, or nothing when a read fails.
std::optional<QByteArray> ReadAll(int fd)
{
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(bytes.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return bytes;
        bytes.append(buffer, got);
    }
}

// 0, or the errno why not all of `bytes` was written.
int WriteAll(int fd, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0)
            return errno;
        if (wrote == 0)
            return EIO;
        done += wrote;
    }
    return 0;
}

Failure NotWritten(const QString& path, const QString& reason)
{
    return Failure{IDS_JOURNAL_NOT_WRITTEN, {QDir::toNativeSeparators(path)}, reason, MessageIcon::Warning, {}};
}

} // namespace

QString JournalPath(const QString& groupPath) { return GroupDataFolder(groupPath) + QStringLiteral("/journal.jsonl"); }

Journal::Journal(QString path)
    : path_(std::move(path))
{
}

JournalRead Journal::Read() const
{
    JournalRead read;
    struct stat st {};
    const Opened opened = OpenJournal(path_, O_RDONLY, st);
    if (opened.fd < 0) {
        if (!opened.missing)
            read.failure = Failure{IDS_JOURNAL_NOT_READ, {QDir::toNativeSeparators(path_)}, opened.reason,
                                   MessageIcon::Warning, {}};
        return read;
    }
    const std::optional<QByteArray> bytes = ReadAll(opened.fd);
    const int error = errno;
    ::close(opened.fd);
    if (!bytes) {
        read.failure = Failure{IDS_JOURNAL_NOT_READ, {QDir::toNativeSeparators(path_)}, posix::Reason(error),
                               MessageIcon::Warning, {}};
        return read;
    }
    JournalText text = ReadJournalText(*bytes);
    read.entries = std::move(text.entries);
    read.ignored = text.ignored;
    if (read.ignored > 0)
        read.notice = Failure{IDS_JOURNAL_IGNORED, {QDir::toNativeSeparators(path_), QString::number(read.ignored)},
                              {}, MessageIcon::Information, {}};
    return read;
}

std::optional<Failure> Journal::Append(std::vector<JournalEntry>& entries)
{
    if (entries.empty())
        return std::nullopt;
    QString reason;
    if (!MakePrivateFolders(QFileInfo(path_).absolutePath(), &reason))
        return NotWritten(path_, reason);
    struct stat st {};
    const Opened opened = OpenJournal(path_, O_RDWR | O_APPEND | O_CREAT, st);
    if (opened.fd < 0)
        return NotWritten(path_, opened.reason);
    const int fd = opened.fd;

    // The newest seq, and whether a crash cut the last line short: then the
    // new lines start on a line of their own, and the torn one stays ignored.
    int seq = 0;
    bool endsLine = true;
    if (known_ && known_->device == st.st_dev && known_->inode == st.st_ino && known_->size == st.st_size) {
        seq = known_->seq;
    } else {
        const std::optional<QByteArray> bytes = ReadAll(fd);
        if (!bytes) {
            const int error = errno;
            ::close(fd);
            return NotWritten(path_, posix::Reason(error));
        }
        const JournalText text = ReadJournalText(*bytes);
        seq = text.entries.empty() ? 0 : text.entries.back().seq;
        endsLine = bytes->isEmpty() || bytes->endsWith('\n');
    }

    QByteArray lines = endsLine ? QByteArray() : QByteArray("\n");
    for (JournalEntry& entry : entries) {
        entry.seq = ++seq;
        lines += JournalLine(entry) + '\n';
    }
    int error = WriteAll(fd, lines);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    // A new file's name is made lasting too, before the group file changes.
    if (error == 0 && st.st_size == 0)
        error = posix::SyncFolderOf(EncodeLocalBytes(path_));
    struct stat now {};
    if (error == 0 && ::fstat(fd, &now) != 0)
        error = errno;
    if (error != 0) {
        // Half a write would be a torn line, ignored when read; none is better.
        if (::ftruncate(fd, st.st_size) == 0)
            ::fsync(fd);
        ::close(fd);
        known_.reset();
        for (JournalEntry& entry : entries)
            entry.seq = 0;
        return NotWritten(path_, posix::Reason(error));
    }
    ::close(fd);
    known_ = Known{now.st_dev, now.st_ino, now.st_size, seq};
    return std::nullopt;
}

} // namespace rekol
