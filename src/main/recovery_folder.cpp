/*
 * Keeps recovery files for one group under its data folder: copies of the group written as a save
 * would write them, and one draft of an unfinished report. Each copy has a profile file beside it
 * holding the group's path and file stamp. WriteCopy and WriteDraft make the private folder before
 * writing, Copies reads the stamps back from the side files, and RemoveCopy deletes a copy with
 * its side file. Every path derives from path_, so the same groupPath always names the same
 * folder.
 */
#include "main/recovery_folder.h"
#include "data/group_file.h"
#include "fs/regular_file.h"
#include "fs/safe_write.h"
#include "settings/profile_file.h"
#include "settings/user_data_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rekol {
namespace {

const QString kExtension = QStringLiteral(".k09");
const QString kRecovery = QStringLiteral("Recovery");
const QString kDraft = QStringLiteral("Draft");

// The file kept beside a copy: its ".k09" replaced by ".ini".
QString BesideCopy(const QString& copy) { return copy.chopped(kExtension.size()) + QStringLiteral(".ini"); }

// Booleans are stored as "1" or "0"; Draft reads only "1" as true, so any other text reads as
// false.
QString Flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

RecoveryFolder::RecoveryFolder(const QString& groupPath)
    : groupPath_(groupPath)
    , path_(GroupDataFolder(groupPath) + QStringLiteral("/recovery"))
{
}

QString RecoveryFolder::WriteCopy(const GroupData& group, const FileStamp& stamp, const QDateTime& when,
                                  const QString& replace, QString* error) const
{
    if (!MakePrivateFolders(path_, error))
        return {};
    QString copy = replace;
    // A `replace` that lies outside this folder is not overwritten; a fresh name is made instead,
    // so only files this folder holds are ever replaced.
    if (copy.isEmpty() || QFileInfo(copy).absolutePath() != path_) {
        const QString name = path_ + QLatin1Char('/') + SafeGroupName(groupPath_) + QLatin1Char(' ') +
                             when.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
        copy = name + kExtension;
        // When the timestamped name is taken, " (2)", " (3)" and on are tried until a name is
        // free, so two copies written in the same second never overwrite each other.
        for (int n = 2; KindOfFile(copy) != FileKind::Missing; ++n)
            copy = QStringLiteral("%1 (%2)").arg(name).arg(n) + kExtension;
    }
    if (!WriteFileSafely(copy, GroupFile::Serialize(group), error))
        return {};
    // Without it the copy still holds every report; only a change to the
    // group file before the copy was written goes unnoticed.
    ProfileFile beside(BesideCopy(copy));
    beside.WriteString(kRecovery, QStringLiteral("GroupFile"), group.groupPath);
    beside.WriteString(kRecovery, QStringLiteral("Stamp"), stamp.Text());
    beside.Save();
    return copy;
}

std::vector<RecoveryCopy> RecoveryFolder::Copies() const
{
    std::vector<RecoveryCopy> copies;
    // QDir::Time sorts by modification time, newest first; only files with the copy extension are
    // listed, so the side files and draft.ini are left out.
    const QFileInfoList files = QDir(path_).entryInfoList({QStringLiteral("*") + kExtension}, QDir::Files, QDir::Time);
    for (const QFileInfo& file : files) {
        const QString path = file.absoluteFilePath();
        const ProfileFile beside(BesideCopy(path));
        copies.push_back({path, FileStamp::FromText(beside.ReadString(kRecovery, QStringLiteral("Stamp")))});
    }
    return copies;
}

void RecoveryFolder::RemoveCopy(const QString& path)
{
    // Both removals are attempted whether or not the first one succeeds.
    QFile::remove(path);
    QFile::remove(BesideCopy(path));
}

QString RecoveryFolder::DraftPath() const { return path_ + QStringLiteral("/draft.ini"); }

// Every field goes into the Draft section as text, numbers in decimal and flags as "1"/"0", in the
// form Draft reads back.
bool RecoveryFolder::WriteDraft(const EntryDraft& draft, QString* error) const
{
    if (!MakePrivateFolders(path_, error))
        return false;
    ProfileFile file(DraftPath());
    file.WriteString(kDraft, QStringLiteral("Record"), QString::number(draft.record));
    file.WriteString(kDraft, QStringLiteral("Name"), draft.name);
    file.WriteString(kDraft, QStringLiteral("Month"), QString::number(draft.month));
    file.WriteString(kDraft, QStringLiteral("YearSlot"), QString::number(draft.yearSlot));
    file.WriteString(kDraft, QStringLiteral("Participated"), Flag(draft.participated));
    file.WriteString(kDraft, QStringLiteral("AuxPioneer"), Flag(draft.auxPioneer));
    file.WriteString(kDraft, QStringLiteral("Hours"), draft.hours);
    file.WriteString(kDraft, QStringLiteral("Studies"), draft.studies);
    file.WriteString(kDraft, QStringLiteral("Note"), draft.note);
    return file.Save(error);
}

std::optional<EntryDraft> RecoveryFolder::Draft() const
{
    const ProfileFile file(DraftPath());
    // Reads a key as an int, with `ok` telling whether the text parsed as a whole number.
    auto number = [&file](const char* key, bool* ok) { return file.ReadString(kDraft, QLatin1String(key)).toInt(ok); };
    bool recordOk = false;
    bool monthOk = false;
    bool slotOk = false;
    EntryDraft draft{.record = number("Record", &recordOk),
                     .name = file.ReadString(kDraft, QStringLiteral("Name")),
                     .month = number("Month", &monthOk),
                     .yearSlot = number("YearSlot", &slotOk),
                     .participated = file.ReadString(kDraft, QStringLiteral("Participated")) == QLatin1String("1"),
                     .auxPioneer = file.ReadString(kDraft, QStringLiteral("AuxPioneer")) == QLatin1String("1"),
                     .hours = file.ReadString(kDraft, QStringLiteral("Hours")),
                     .studies = file.ReadString(kDraft, QStringLiteral("Studies")),
                     .note = file.ReadString(kDraft, QStringLiteral("Note"))};
    // The draft is refused when a number fails to parse, the month is outside 0..MonthCount-1, or
    // the year slot is outside 0..2; the name and text fields are taken as they are.
    if (!recordOk || !monthOk || !slotOk || draft.month < 0 || draft.month >= layout::MonthCount ||
        draft.yearSlot < 0 || draft.yearSlot > 2)
        return std::nullopt;
    return draft;
}

} // namespace rekol
