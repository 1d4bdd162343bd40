/*
 * Keeps and lists the backup copies of one group file in a "backups" folder under its data folder.
 * Keep writes the bytes under the group's safe name plus the time, numbering the name until it is
 * free, then lists the folder through NamedCopies and deletes every copy past the kKept newest.
 * Copies lists the folder the same way and reads each copy through CountReported to fill in its
 * counts.
 */
#include "settings/group_backups.h"
#include "data/group_data.h"
#include "data/group_file.h"
#include "fs/regular_file.h"
#include "fs/safe_write.h"
#include "res/string_table.h"
#include "settings/user_data_folder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace rekol {
namespace {

const QString kExtension = QStringLiteral(".k09");
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH.mm.ss");

// Anything, a blank, the time, " (n)" for the n-th copy of one second.
const QRegularExpression& CopyName()
{
    static const QRegularExpression name(
        QStringLiteral(R"(^.+ (\d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d)(?: \((\d+)\))?\.k09$)"));
    return name;
}

struct NamedCopy {
    QString path;
    QDateTime time;
    int nth = 1;
};

// The copies in `folder`, newest first; files of other names are not ours.
std::vector<NamedCopy> NamedCopies(const QString& folder)
{
    std::vector<NamedCopy> copies;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::NoSymLinks | QDir::Hidden)) {
        const QRegularExpressionMatch match = CopyName().match(name);
        if (!match.hasMatch())
            continue;
        const QDateTime time = QDateTime::fromString(match.captured(1), kTimeFormat);
        // A name that matches but holds an impossible time, such as month 13, is passed over like
        // any other file.
        if (time.isValid())
            copies.push_back({folder + QLatin1Char('/') + name, time,
                              match.hasCaptured(2) ? match.captured(2).toInt() : 1});
    }
    std::sort(copies.begin(), copies.end(), [](const NamedCopy& a, const NamedCopy& b) {
        // Within one second the higher number is the later copy, so " (3)" sorts before " (2)",
        // and both before the unnumbered copy.
        return a.time != b.time ? a.time > b.time : a.nth > b.nth;
    });
    return copies;
}

// Reads the copy as loading reads a group file on the day it was kept; one
// that cannot be read is listed as such.
void CountReported(GroupCopy& copy)
{
    GroupData group;
    const QDate day = copy.time.date();
    group.DeriveReportPeriod(day);
    // A copy that fails to load or holds no publishers keeps publishers and reported at -1.
    if (GroupFile(copy.path).Read().ApplyTo(group, day) != LoadStatus::Loaded || group.publisherCount == 0)
        return;
    copy.publishers = group.publisherCount;
    copy.reported = group.publisherCount - group.CountNotReported(group.reportMonth, group.yearSlot);
}

} // namespace

GroupBackups::GroupBackups(const QString& groupPath)
    : groupPath_(groupPath)
    , path_(GroupDataFolder(groupPath) + QStringLiteral("/backups"))
{
}

GroupBackups::Kept GroupBackups::Keep(const QByteArray& bytes, const QDateTime& when) const
{
    QString reason;
    const auto failed = [this, &reason] {
        return Kept{{}, Failure{IDS_BACKUP_NOT_KEPT, {QDir::toNativeSeparators(groupPath_)}, reason,
                                MessageIcon::Warning, {}}};
    };
    if (!MakePrivateFolders(path_, &reason))
        return failed();
    const QString base = path_ + QLatin1Char('/') + SafeGroupName(groupPath_) + QLatin1Char(' ') + when.toString(kTimeFormat);
    QString copy = base + kExtension;
    // Any kind of file at a name makes it taken: with "base" and "base (2)" present, the copy
    // becomes "base (3)".
    for (int n = 2; KindOfFile(copy) != FileKind::Missing; ++n)
        copy = base + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')') + kExtension;
    if (!WriteFileSafely(copy, bytes, &reason))
        return failed();
    const std::vector<NamedCopy> copies = NamedCopies(path_);
    // Pruning runs after the new copy is written, so the new copy is one of the kKept: with eleven
    // copies only index 10, the oldest, is removed.
    for (std::size_t k = kKept; k < copies.size(); ++k)
        QFile::remove(copies[k].path);
    return {copy, std::nullopt};
}

std::vector<GroupCopy> GroupBackups::Copies() const
{
    std::vector<GroupCopy> copies;
    for (const NamedCopy& named : NamedCopies(path_)) {
        GroupCopy copy{named.path, named.time};
        CountReported(copy);
        copies.push_back(copy);
    }
    return copies;
}

} // namespace rekol
