/*
 * Builds the entries that reverse or repeat a recorded change: both copy it, clear seq so it can
 * be appended, take the new stamp and point `of` at the original's seq; the undo also swaps every
 * before and after side, including the note count.
 */
#include "data/journal_entry.h"

#include <utility>

namespace rekol {
namespace {

JournalEntry Restamped(const JournalEntry& change, ChangeKind kind, const JournalStamp& stamp)
{
    JournalEntry entry = change;
    entry.seq = 0;
    entry.stamp = stamp;
    entry.kind = kind;
    entry.of = change.seq;
    return entry;
}

} // namespace

JournalEntry UndoEntryOf(const JournalEntry& change, const JournalStamp& stamp)
{
    JournalEntry entry = Restamped(change, ChangeKind::Undo, stamp);
    std::swap(entry.recordBefore, entry.recordAfter);
    std::swap(entry.noteCountBefore, entry.noteCountAfter);
    for (NoteChange& note : entry.notes)
        std::swap(note.before, note.after);
    for (MonthChange& month : entry.months)
        std::swap(month.before, month.after);
    return entry;
}

JournalEntry RedoEntryOf(const JournalEntry& change, const JournalStamp& stamp)
{
    return Restamped(change, ChangeKind::Redo, stamp);
}

} // namespace rekol
