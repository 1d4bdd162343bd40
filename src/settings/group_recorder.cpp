#include "settings/group_recorder.h"
#include "data/group_changes.h"
#include "fs/regular_file.h"
#include "settings/group_backups.h"
#include "res/string_table.h"

#include <QDir>

#include <utility>

namespace rekol {

GroupRecorder::GroupRecorder(QString program)
    : program_(std::move(program))
{
}

void GroupRecorder::Track(const GroupData& held)
{
    held_ = held;
    tracked_ = true;
    if (!journal_ || journal_->Path() != JournalPath(held.groupPath))
        journal_.emplace(JournalPath(held.groupPath));
}

JournalStamp GroupRecorder::Stamp() const { return {now(), program_}; }

SaveResult GroupRecorder::Save(GroupFile& file, const GroupData& group, ChangedFile whenChanged)
{
    std::vector<JournalEntry> entries;
    if (tracked_)
        entries = ChangesBetween(held_, group, Stamp());
    return SaveJournalled(file, group, whenChanged, std::move(entries));
}

SaveResult GroupRecorder::SaveJournalled(GroupFile& file, const GroupData& group, ChangedFile whenChanged,
                                         std::vector<JournalEntry> entries)
{
    if (!journal_ || journal_->Path() != JournalPath(file.Path()))
        journal_.emplace(JournalPath(file.Path()));
    bool journalled = false;
    // The copy and the journal are written once the new bytes are safe on
    // the disk and before they replace the file: the copy reads the file as
    // it still stands, and a crash after the append leaves an entry whose
    // `before` the file holds, which undo knows to pass over.
    const BeforeReplace record = [&](QString*) {
        if (entries.empty())
            return true;
        KeepCopyOnce(file.Path());
        if (const std::optional<Failure> failed = journal_->Append(entries)) {
            Notice(*failed, journalFailureSaid_);
        } else {
            journalled = true;
            journalFailureSaid_ = false;
        }
        return true;
    };
    const SaveResult saved = file.Save(group, whenChanged, record);
    if (saved.outcome == SaveBack::Saved) {
        Track(group);
    } else if (journalled) {
        std::vector<JournalEntry> unsaved;
        const JournalStamp stamp = Stamp();
        for (const JournalEntry& entry : entries) {
            JournalEntry mark;
            mark.stamp = stamp;
            mark.kind = ChangeKind::Unsaved;
            mark.of = entry.seq;
            unsaved.push_back(std::move(mark));
        }
        // Undo finds such entries itself when this append fails too.
        (void)journal_->Append(unsaved);
    }
    return saved;
}

void GroupRecorder::KeepCopyOnce(const QString& path)
{
    if (copyKept_)
        return;
    copyKept_ = true;
    RegularFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return; // a file deleted since it was read: there is nothing to keep
    const QByteArray bytes = file.readAll();
    const GroupBackups backups(path);
    const QDateTime when = now();
    if (copyAtMostEvery) {
        const std::vector<GroupCopy> copies = backups.Copies();
        if (!copies.empty() && copies.front().time.secsTo(when) < copyAtMostEvery->count())
            return;
    }
    if (const GroupBackups::Kept kept = backups.Keep(bytes, when); kept.failure)
        Notice(*kept.failure, copyFailureSaid_);
    else
        copyFailureSaid_ = false;
}

void GroupRecorder::Notice(const Failure& failure, bool& said)
{
    if (said)
        return;
    said = true;
    notices_.push_back(failure);
}

std::optional<Failure> GroupRecorder::TakeNotice()
{
    if (notices_.empty())
        return std::nullopt;
    Failure first = notices_.front();
    notices_.erase(notices_.begin());
    return first;
}

UndoStep GroupRecorder::Plan(const GroupData& group, bool undo) const
{
    const Journal journal(JournalPath(group.groupPath));
    const JournalRead read = journal.Read();
    if (read.failure)
        return {{}, read.failure};
    return undo ? rekol::PlanUndo(read.entries, group, Stamp()) : rekol::PlanRedo(read.entries, group, Stamp());
}

UndoStep GroupRecorder::PlanUndo(const GroupData& group) const { return Plan(group, true); }
UndoStep GroupRecorder::PlanRedo(const GroupData& group) const { return Plan(group, false); }

SaveResult GroupRecorder::SaveStep(GroupFile& file, GroupData& group, const UndoStep& step)
{
    // Reports stored and not yet saved go first, so that the journal leads
    // from the file to the group in order.
    std::vector<JournalEntry> entries;
    if (tracked_)
        entries = ChangesBetween(held_, group, Stamp());
    entries.insert(entries.end(), step.entries.begin(), step.entries.end());
    ApplyStep(step, group);
    return SaveJournalled(file, group, ChangedFile::Refuse, std::move(entries));
}

SaveResult GroupRecorder::Restore(GroupFile& file, GroupData& group, const QString& copyPath, QDate today)
{
    GroupData restored = group;
    GroupRead read = GroupFile(copyPath).Read();
    if (read.status != LoadStatus::Loaded || read.group.publisherCount == 0) {
        const QString reason = read.reason;
        return {SaveBack::NotSaved, read.failure ? read.failure : Failure{IDS_BACKUP_NOT_READ, {QDir::toNativeSeparators(copyPath)}, reason}};
    }
    std::move(read).ApplyTo(restored, today);
    restored.groupPath = group.groupPath;

    // The file as it stands becomes one more copy before the other takes its
    // place; without it the restore would lose what it replaces.
    JournalEntry entry;
    entry.stamp = Stamp();
    entry.kind = ChangeKind::Restore;
    entry.copy = copyPath;
    RegularFile current(file.Path());
    if (current.open(QIODevice::ReadOnly)) {
        const GroupBackups::Kept kept = GroupBackups(file.Path()).Keep(current.readAll(), now());
        if (kept.failure)
            return {SaveBack::NotSaved, kept.failure};
        entry.kept = kept.path;
    }
    copyKept_ = true;
    const SaveResult saved = SaveJournalled(file, restored, ChangedFile::Replace, {std::move(entry)});
    if (saved.outcome == SaveBack::Saved)
        group = std::move(restored);
    return saved;
}

} // namespace rekol
