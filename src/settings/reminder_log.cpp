/*
 * Turns reminders into tab-separated text lines and back, and keeps them in a per-group log file.
 * ReminderLine writes a record as one line, and ParseReminderLine reads it back, rejecting any
 * line that is not in that form. Read opens the file without following links or blocking, accepts
 * only a regular file, reads at most kMaxBytes and keeps each line that parses. Append creates the
 * folder as a private one if needed and opens the file for appending with mode 0600. It refuses a
 * file that is not regular, has more than one name or belongs to another user, and sends the whole
 * line in a single write. Each failure becomes a NotWritten warning that names the path.
 */
#include "settings/reminder_log.h"
#include "fs/local_bytes.h"
#include "fs/posix_file.h"
#include "fs/regular_file.h"
#include "res/string_table.h"
#include "settings/user_data_folder.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace rekol {
namespace {

// Never follows a link, never waits on a FIFO, never takes a terminal.
constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
// Years of reminders take a few hundred kilobytes; past this the file is not
// the program's.
constexpr qsizetype kMaxBytes = 8 * 1024 * 1024;

// The path, in native separators, is the message's only argument, and the system's reason is its
// detail.
Failure NotWritten(const QString& path, const QString& reason)
{
    return Failure{IDS_REMINDER_LOG_NOT_WRITTEN, {QDir::toNativeSeparators(path)}, reason, MessageIcon::Warning, {}};
}

// An empty field counts as not digits, so an empty year, month or record number fails the parse.
bool IsDigits(const QByteArray& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

QString ReminderLogPath(const QString& groupPath) { return GroupDataFolder(groupPath) + QStringLiteral("/reminders"); }

QByteArray ReminderLine(const ReminderRecord& record)
{
    // A Message-ID is printable ASCII; anything else would break the line.
    QByteArray id = record.messageId;
    // Spaces, control characters and DEL become '_', so a tab or newline in the id can never split
    // a field or a line.
    for (char& c : id)
        if (c <= ' ' || c == '\x7f')
            c = '_';
    // Giving the time an explicit offset makes the ISO text end in the numeric offset, such as
    // +02:00. The month is stored 0-based and written 1-based with two digits, so year 2026 with
    // month 2 gives "2026-03".
    return record.time.toOffsetFromUtc(record.time.offsetFromUtc()).toString(Qt::ISODate).toLatin1() + '\t' +
           QByteArray::number(record.year).rightJustified(4, '0') + '-' +
           QByteArray::number(record.month + 1).rightJustified(2, '0') + '\t' + QByteArray::number(record.publisher) +
           '\t' + id;
}

std::optional<ReminderRecord> ParseReminderLine(const QByteArray& line)
{
    const QList<QByteArray> fields = line.split('\t');
    // The empty piece after a file's final newline gives a single field and is dropped here.
    if (fields.size() != 4)
        return std::nullopt;
    ReminderRecord record;
    record.time = QDateTime::fromString(QString::fromLatin1(fields[0]), Qt::ISODate);
    const QList<QByteArray> period = fields[1].split('-');
    // The record number is limited to four digits, so toInt cannot overflow. The year must be
    // exactly four digits and the month exactly two.
    if (!record.time.isValid() || period.size() != 2 || period[0].size() != 4 || period[1].size() != 2 ||
        !IsDigits(period[0]) || !IsDigits(period[1]) || !IsDigits(fields[2]) || fields[2].size() > 4)
        return std::nullopt;
    record.year = period[0].toInt();
    // "03" becomes 2. "00" becomes -1 and "13" becomes 12, and the range check below rejects both.
    record.month = period[1].toInt() - 1;
    record.publisher = fields[2].toInt();
    record.messageId = fields[3];
    // Record number 0 is rejected, because numbers start at 1.
    if (record.month < 0 || record.month > 11 || record.publisher < 1)
        return std::nullopt;
    return record;
}

ReminderLog::ReminderLog(QString path)
    : path_(std::move(path))
{
}

std::vector<ReminderRecord> ReminderLog::Read() const
{
    std::vector<ReminderRecord> records;
    // A missing file, or a link refused by O_NOFOLLOW, yields an empty list and no error.
    const int fd = ::open(EncodeLocalBytes(path_).constData(), O_RDONLY | kOpenFlags);
    if (fd < 0)
        return records;
    struct stat st {};
    // fstat checks the file actually opened, so a FIFO (opened without waiting) or a folder is
    // dropped here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return records;
    }
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // Reading stops at end of file, on an error, or before a chunk would take the total past
        // kMaxBytes. Whatever was read so far is kept.
        if (got <= 0 || bytes.size() + got > kMaxBytes)
            break;
        bytes.append(buffer, got);
    }
    ::close(fd);
    // Cut-short or malformed lines are skipped one by one. Every other line is kept in file order.
    for (const QByteArray& line : bytes.split('\n'))
        if (const std::optional<ReminderRecord> record = ParseReminderLine(line))
            records.push_back(*record);
    return records;
}

std::optional<Failure> ReminderLog::Append(const ReminderRecord& record)
{
    QString reason;
    // Missing folders are created as the user's alone before the open, which cannot create them
    // itself.
    if (!MakePrivateFolders(QFileInfo(path_).absolutePath(), &reason))
        return NotWritten(path_, reason);
    // O_APPEND makes every write land at the current end even while another program appends. The
    // 0600 mode applies only when the file is created.
    const int fd = ::open(EncodeLocalBytes(path_).constData(), O_RDWR | O_APPEND | O_CREAT | kOpenFlags, 0600);
    if (fd < 0)
        return NotWritten(path_, posix::Reason(errno));
    struct stat st {};
    // An fstat failure is kept as the error, so the file is still closed below.
    int error = ::fstat(fd, &st) != 0 ? errno : 0;
    if (error == 0 && !S_ISREG(st.st_mode)) {
        ::close(fd);
        // NotRegularFile's text is used as the reason when it gives one; otherwise the reason is
        // EINVAL's.
        const std::optional<Failure> why = NotRegularFile(path_);
        return NotWritten(path_, why ? why->Text() : posix::Reason(EINVAL));
    }
    // Another name of the file would take the line elsewhere; another
    // user's file is not the user's log.
    if (error == 0 && st.st_nlink != 1)
        error = EMLINK;
    // The link count of 1 and this owner check are both required before anything is written.
    if (error == 0 && st.st_uid != ::geteuid())
        error = EPERM;
    // After a line cut short by a crash the new one starts a line of its own.
    QByteArray line = ReminderLine(record) + '\n';
    // If the file does not end in '\n', the line is prefixed with one. For example, "...<id" left
    // without a newline keeps its own line. If the pread fails, last stays '\n' and no prefix is
    // added.
    if (error == 0 && st.st_size > 0) {
        char last = '\n';
        if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n')
            line.prepend('\n');
    }
    // One write on a file opened for appending: two programs' lines never mix.
    if (error == 0) {
        // A short write counts as EIO, so a partial line is reported as a failure.
        const ssize_t wrote = ::write(fd, line.constData(), static_cast<size_t>(line.size()));
        if (wrote < 0)
            error = errno;
        else if (wrote != line.size())
            error = EIO;
    }
    ::close(fd);
    if (error != 0)
        return NotWritten(path_, posix::Reason(error));
    return std::nullopt;
}

} // namespace rekol
