#include "data/undo_rules.h"
#include "data/group_changes.h"
#include "res/string_table.h"

#include <algorithm>
#include <map>

namespace rekol {
namespace {

// A change in effect (or undone), and the entry that made it so.
struct Action {
    int change = 0;
    int by = 0;
};

// The journal played from the start.
struct Replay {
    std::vector<Action> done;   // what undo takes, newest last
    std::vector<Action> undone; // what redo takes, newest last
    std::set<int> undoneChanges;
    const JournalEntry* restore = nullptr; // the newest restore, which emptied both
};

bool IsChange(const JournalEntry& entry)
{
    return entry.kind == ChangeKind::Store || entry.kind == ChangeKind::Undo || entry.kind == ChangeKind::Redo;
}

// The entries found never saved, as the journal already says.
std::set<int> MarkedUnsaved(const std::vector<JournalEntry>& journal)
{
    std::set<int> unsaved;
    for (const JournalEntry& entry : journal)
        if (entry.kind == ChangeKind::Unsaved)
            unsaved.insert(entry.of);
    return unsaved;
}

// Takes the action on `change` out of `actions`; false when it is not there.
bool TakeOut(std::vector<Action>& actions, int change)
{
    const auto it = std::find_if(actions.rbegin(), actions.rend(), [change](const Action& a) { return a.change == change; });
    if (it == actions.rend())
        return false;
    actions.erase(std::next(it).base());
    return true;
}

Replay Play(const std::vector<JournalEntry>& journal, const std::set<int>& unsaved)
{
    Replay replay;
    for (const JournalEntry& entry : journal) {
        if (unsaved.count(entry.seq) != 0)
            continue;
        switch (entry.kind) {
        case ChangeKind::Store:
            replay.done.push_back({entry.seq, entry.seq});
            replay.undone.clear();
            break;
        case ChangeKind::Undo:
            if (TakeOut(replay.done, entry.of)) {
                replay.undone.push_back({entry.of, entry.seq});
                replay.undoneChanges.insert(entry.of);
            }
            break;
        case ChangeKind::Redo:
            if (TakeOut(replay.undone, entry.of)) {
                replay.done.push_back({entry.of, entry.seq});
                replay.undoneChanges.erase(entry.of);
            }
            break;
        case ChangeKind::Restore:
            replay.done.clear();
            replay.undone.clear();
            replay.restore = &entry;
            break;
        case ChangeKind::Unsaved:
            break;
        }
    }
    return replay;
}

// Marks, newest first, each entry whose change the group does not hold but
// whose `before` it does: a save that never reached the file. A store there
// would otherwise end what can be redone, an undo hide a change in effect.
void PassOverUnsaved(const std::vector<JournalEntry>& journal, const GroupData& group, std::set<int>& unsaved,
                     std::vector<int>& found)
{
    for (auto it = journal.rbegin(); it != journal.rend(); ++it) {
        if (it->kind == ChangeKind::Restore)
            return;
        if (!IsChange(*it) || unsaved.count(it->seq) != 0)
            continue;
        if (Holds(group, *it, Side::After) || !Holds(group, *it, Side::Before))
            return;
        unsaved.insert(it->seq);
        found.push_back(it->seq);
    }
}

Failure Refusal(int message, QStringList arguments = {})
{
    return Failure{message, std::move(arguments), {}, MessageIcon::Information, {}};
}

// Why `change` cannot be undone or redone in `group`, which does not hold
// side `wanted` of it.
Failure ChangedSince(const JournalEntry& change, const GroupData& group, Side wanted)
{
    const QStringList who{QString::number(change.publisher), change.name};
    if (change.publisher > group.publisherCount)
        return Refusal(IDS_RECORD_GONE, who);
    const PublisherRecord& record = wanted == Side::After ? change.recordAfter : change.recordBefore;
    if (change.publisher != 0 && group.Record(change.publisher) != record)
        return Refusal(IDS_CHANGED_SINCE, who);
    return Refusal(IDS_NOTES_CHANGED_SINCE);
}

UndoStep Plan(const std::vector<JournalEntry>& journal, const GroupData& group, const JournalStamp& stamp, bool redo)
{
    std::map<int, const JournalEntry*> bySeq;
    for (const JournalEntry& entry : journal)
        bySeq[entry.seq] = &entry;
    std::set<int> unsaved = MarkedUnsaved(journal);
    std::vector<int> found;
    PassOverUnsaved(journal, group, unsaved, found);
    // Undo wants the change's `after` in the group, redo its `before`.
    const Side wanted = redo ? Side::Before : Side::After;
    const Side other = redo ? Side::After : Side::Before;
    for (;;) {
        const Replay replay = Play(journal, unsaved);
        const std::vector<Action>& actions = redo ? replay.undone : replay.done;
        UndoStep step;
        if (actions.empty()) {
            if (redo)
                step.refusal = Refusal(IDS_NOTHING_TO_REDO);
            else if (replay.restore)
                step.refusal = Refusal(IDS_UNDO_PAST_RESTORE,
                                       {replay.restore->stamp.time.toString(QStringLiteral("yyyy-MM-dd HH:mm"))});
            else
                step.refusal = Refusal(IDS_NOTHING_TO_UNDO);
            return step;
        }
        const Action newest = actions.back();
        const JournalEntry& change = *bySeq.at(newest.change);
        if (Holds(group, change, wanted)) {
            for (int seq : found) {
                JournalEntry marker;
                marker.stamp = stamp;
                marker.kind = ChangeKind::Unsaved;
                marker.of = seq;
                step.entries.push_back(marker);
            }
            step.entries.push_back(redo ? RedoEntryOf(change, stamp) : UndoEntryOf(change, stamp));
            return step;
        }
        // The group holds the other side: the entry that last wrote the
        // change never reached the file (a save cut short and tried again
        // later): it does not count, and the change before it is next.
        if (Holds(group, change, other)) {
            unsaved.insert(newest.by);
            found.push_back(newest.by);
            continue;
        }
        step.refusal = ChangedSince(change, group, wanted);
        return step;
    }
}

} // namespace

bool Holds(const GroupData& group, const JournalEntry& entry, Side side)
{
    const bool after = side == Side::After;
    if (entry.publisher != 0 && (entry.publisher > group.publisherCount ||
                                 group.Record(entry.publisher) != (after ? entry.recordAfter : entry.recordBefore)))
        return false;
    for (const NoteChange& note : entry.notes)
        if (NoteAsSaved(group, note.entry) != (after ? note.after : note.before))
            return false;
    return !entry.ChangesNoteCount() || group.noteCount == (after ? entry.noteCountAfter : entry.noteCountBefore);
}

void WriteSide(GroupData& group, const JournalEntry& entry, Side side)
{
    const bool after = side == Side::After;
    if (entry.publisher != 0)
        group.Record(entry.publisher) = after ? entry.recordAfter : entry.recordBefore;
    for (const NoteChange& note : entry.notes) {
        group.EnsureNoteCapacity(note.entry);
        group.Note(note.entry) = after ? note.after : note.before;
    }
    if (entry.ChangesNoteCount())
        group.noteCount = after ? entry.noteCountAfter : entry.noteCountBefore;
}

UndoStep PlanUndo(const std::vector<JournalEntry>& journal, const GroupData& group, const JournalStamp& stamp)
{
    return Plan(journal, group, stamp, false);
}

UndoStep PlanRedo(const std::vector<JournalEntry>& journal, const GroupData& group, const JournalStamp& stamp)
{
    return Plan(journal, group, stamp, true);
}

void ApplyStep(const UndoStep& step, GroupData& group) { WriteSide(group, step.Entry(), Side::After); }

std::set<int> UndoneChanges(const std::vector<JournalEntry>& journal)
{
    return Play(journal, MarkedUnsaved(journal)).undoneChanges;
}

} // namespace rekol
