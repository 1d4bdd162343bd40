#pragma once

#include "data/group_data.h"
#include "data/group_file.h"
#include "data/journal_entry.h"
#include "data/undo_rules.h"
#include "res/failure.h"
#include "settings/journal.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace rekol {

// The way a program saves the reports it stores into a group file when
// every change is to be kept: each save journals what it changes (one entry
// per publisher, ChangesBetween the group the file holds and the group
// saved) before the file is replaced, and the first save that changes the
// file keeps a copy of it as it stood (GroupBackups), so that any change can
// be undone and the file as it was had back.
//
// A journal or a copy that cannot be written never stops a save: the
// failure is kept for the caller to say once (TakeNotice), and a save whose
// entries were journalled but which then failed marks them unsaved, so that
// undo never takes them for changes the file holds.
//
// The caller holds the file's lock all along (GroupFile::Lock): two programs
// never append to one journal at once.
class GroupRecorder {
public:
    // `program`: "rekol" or "rekol-cli", as the journal names who changed.
    explicit GroupRecorder(QString program);

    // The group its file holds now, as read or read again: what the next save
    // is compared with. Until a group is tracked, a save journals nothing.
    void Track(const GroupData& held);

    // Saves `group` into `file` (GroupFile::Save), journalling its changes.
    SaveResult Save(GroupFile& file, const GroupData& group, ChangedFile whenChanged);

    // The newest change in effect in `group` undone (or the newest undone
    // redone), as the journal of the group's file says; refused with the
    // reason, or with nothing to undo.
    UndoStep PlanUndo(const GroupData& group) const;
    UndoStep PlanRedo(const GroupData& group) const;
    // Writes a planned step into `group` and saves it, the step's entries
    // journalled in place of what the comparison would give. On a failed
    // save `group` keeps the step (the report is in memory, as a stored one
    // would be).
    SaveResult SaveStep(GroupFile& file, GroupData& group, const UndoStep& step);

    // A copy `copyPath` kept before an earlier session puts back as the open
    // group: the file as it stands is kept as one more copy, the group read
    // from the copy is saved over it, and a Restore entry ends what can be
    // undone. `group` becomes the copy's group on success.
    SaveResult Restore(GroupFile& file, GroupData& group, const QString& copyPath, QDate today);

    // What could not be kept (the journal, a copy), once per kind until it
    // works again; nothing when all went well.
    std::optional<Failure> TakeNotice();

    // The local time of an entry; replaced in tests.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    // A copy of the file is kept at the first change of a session, unless
    // the newest copy is younger than this: rekol-cli, one session per
    // report, keeps one copy for a run of commands rather than one each.
    std::optional<std::chrono::seconds> copyAtMostEvery;

private:
    JournalStamp Stamp() const;
    // Saves `group`, journalling `entries` just before the file is replaced.
    SaveResult SaveJournalled(GroupFile& file, const GroupData& group, ChangedFile whenChanged,
                              std::vector<JournalEntry> entries);
    // The file's bytes as they stand kept as a copy, once a session.
    void KeepCopyOnce(const QString& path);
    void Notice(const Failure& failure, bool& said);
    UndoStep Plan(const GroupData& group, bool undo) const;

    QString program_;
    GroupData held_;
    bool tracked_ = false;
    bool copyKept_ = false;
    bool journalFailureSaid_ = false;
    bool copyFailureSaid_ = false;
    std::optional<Journal> journal_; // of held_'s file
    std::vector<Failure> notices_;
};

} // namespace rekol
