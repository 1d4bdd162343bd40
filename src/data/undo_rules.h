#pragma once

#include "data/group_data.h"
#include "data/journal_entry.h"
#include "res/failure.h"

#include <optional>
#include <set>
#include <vector>

// Undo and redo as rules on the group and its journal. Undo takes the newest
// change in effect, redo the newest one undone; a new store ends what can be
// redone, and a restored copy ends what can be undone. A change is undone or
// redone only where the group still holds exactly what it wrote (the
// publisher's record, the note entries, the note count where it changed it),
// so nothing another program wrote since is ever written over; undoing the
// newest changes in order gives back the file's bytes as they were before
// them.
//
// The journal is written before the file: a save that never reached the file
// (the program ended in between, a rename that failed) leaves an entry whose
// change the group does not hold but whose `before` it does. Undo and redo
// pass over such an entry and record that with an Unsaved entry.
namespace rekol {

enum class Side { Before, After };

// Whether `group` holds side `side` of `entry`.
bool Holds(const GroupData& group, const JournalEntry& entry, Side side);
// Writes side `side` of `entry` into `group`.
void WriteSide(GroupData& group, const JournalEntry& entry, Side side);

// What undoing or redoing would do, or why it cannot.
struct UndoStep {
    // What the save that writes the step appends to the journal, in order: an
    // Unsaved entry for each change found never saved, then the Undo or Redo
    // entry. Empty when refused.
    std::vector<JournalEntry> entries;
    std::optional<Failure> refusal;

    // The Undo or Redo entry: what ApplyStep writes and the question shows.
    const JournalEntry& Entry() const { return entries.back(); }
};

// Undoing the newest change in effect in `group`, whose journal is `journal`
// (oldest first), by `stamp`.
UndoStep PlanUndo(const std::vector<JournalEntry>& journal, const GroupData& group, const JournalStamp& stamp);
// Redoing the newest change undone.
UndoStep PlanRedo(const std::vector<JournalEntry>& journal, const GroupData& group, const JournalStamp& stamp);
// Writes a step that was not refused into `group`.
void ApplyStep(const UndoStep& step, GroupData& group);

// The stores of `journal` that are undone now (undone, and not redone since).
std::set<int> UndoneChanges(const std::vector<JournalEntry>& journal);

} // namespace rekol
