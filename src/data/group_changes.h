#pragma once

#include "data/group_data.h"
#include "data/journal_entry.h"

#include <vector>

namespace rekol {

// Year slots a month cell holds (the third is kept as loaded).
constexpr int kCellSlots = 3;

// Note entry k of `group` as a save writes it; past the note count (where a
// save writes nothing), 48 zero bytes, as a group freshly read holds them.
NoteEntry NoteAsSaved(const GroupData& group, int k);

// Publisher i's month m in slot s, in the words of a report.
MonthFigures FiguresOf(const GroupData& group, int i, int m, int s);

// The changes one save writes: `before` is the group as its file holds it
// (as read or last saved), `after` the same group as it is about to be saved.
// One entry per publisher whose record or notes differ, by record number: a
// note entry belongs to the publisher whose record links it after the change,
// else before it; a new note raises the note count in the entry of the
// publisher who took it. What no record links comes last, as record 0.
// Applied in order, the entries lead from `before` to `after` byte for byte;
// undone in reverse order they lead back. The header changes only through the
// note count (no store writes anything else there), so only that is compared.
std::vector<JournalEntry> ChangesBetween(const GroupData& before, const GroupData& after,
                                         const JournalStamp& stamp);

} // namespace rekol
