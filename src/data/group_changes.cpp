/*
 * Compares two states of a group and makes one journal entry per publisher whose record or linked
 * note changed. Record 0 gets an entry for note changes that no publisher links, and for what is
 * left of a note count change. Entries carry the records before and after, the note changes, the
 * note count range each one covers and, for publishers, the changed months as figures. Entries
 * come out in publisher order with record 0 last, so the note counts chain from one entry to the
 * next.
 */
#include "data/group_changes.h"
#include "data/code_page.h"
#include "data/history.h"

#include <algorithm>
#include <map>
#include <set>

namespace rekol {
namespace {

// The cell arrays of a record, each holding every month and slot.
constexpr std::size_t kCellArrays[] = {layout::Pubs,      layout::Videos,      layout::Hours,
                                       layout::ReturnVisits, layout::StudyWord, layout::NoteIndex,
                                       layout::CreditHours,  layout::ReservedCells};

// True if any month and slot of the record holds note index k.
bool Links(const PublisherRecord& record, int k)
{
    for (int m = 0; m < layout::MonthCount; ++m)
        for (int s = 0; s < kCellSlots; ++s)
            if (record.Cell(layout::NoteIndex, m, s) == k)
                return true;
    return false;
}

// The publisher whose record links note entry k, 0 when none does.
int LinkedBy(const GroupData& group, int count, int k)
{
    for (int i = 1; i <= count; ++i)
        if (Links(group.Record(i), k))
            return i;
    return 0;
}

// A month also counts as changed when either side links a note that changed, so a note edited
// without any cell changing still shows its month.
bool MonthDiffers(const PublisherRecord& a, const PublisherRecord& b, int m, int s, const std::set<int>& notes)
{
    for (std::size_t base : kCellArrays)
        if (a.Cell(base, m, s) != b.Cell(base, m, s))
            return true;
    return a.StatusByte(m, s) != b.StatusByte(m, s) || notes.count(a.Cell(layout::NoteIndex, m, s)) != 0 ||
           notes.count(b.Cell(layout::NoteIndex, m, s)) != 0;
}

// The months of publisher i that differ, the month collected first and then
// back in time; a late flag (which has no slot) in the group's slot.
std::vector<MonthChange> ChangedMonths(const GroupData& before, const GroupData& after, int i,
                                       const std::set<int>& notes)
{
    const PublisherRecord& a = before.Record(i);
    const PublisherRecord& b = after.Record(i);
    std::set<std::pair<int, int>> changed;
    for (int m = 0; m < layout::MonthCount; ++m) {
        for (int s = 0; s < kCellSlots; ++s)
            if (MonthDiffers(a, b, m, s, notes))
                changed.insert({m, s});
        // A late flag has no slot, so its change is filed under the after group's year slot.
        if (a.bytes[layout::LateFlagOffset(m)] != b.bytes[layout::LateFlagOffset(m)])
            changed.insert({m, after.yearSlot});
    }
    // The HeldMonths months going back from the report month come first. Other changed pairs
    // follow in set order, by month then slot.
    std::vector<std::pair<int, int>> order;
    for (int k = 0; k < HeldMonths; ++k) {
        const MonthSlot held = MonthsBack(after.reportMonth, after.yearSlot, k);
        order.emplace_back(held.month, held.yearSlot);
    }
    for (const auto& monthSlot : changed)
        if (std::find(order.begin(), order.end(), monthSlot) == order.end())
            order.push_back(monthSlot);
    std::vector<MonthChange> months;
    for (const auto& [m, s] : order)
        if (changed.count({m, s}) != 0)
            months.push_back({m, s, FiguresOf(before, i, m, s), FiguresOf(after, i, m, s)});
    return months;
}

} // namespace

NoteEntry NoteAsSaved(const GroupData& group, int k)
{
    // Entries beyond noteCount or outside the stored vector read as empty, so a table that grew or
    // shrank compares against an empty entry.
    if (k < 1 || k > group.noteCount || static_cast<std::size_t>(k) > group.notes.size())
        return NoteEntry{};
    return group.Note(k);
}

MonthFigures FiguresOf(const GroupData& group, int i, int m, int s)
{
    MonthFigures figures;
    // Reported comes from IsNotReported, and participated from its bit in the study word.
    figures.reported = !group.IsNotReported(i, m, s);
    figures.participated = (group.Record(i).Cell(layout::StudyWord, m, s) & layout::ParticipatedBit) != 0;
    figures.hours = group.GetReportCell(i, m, s, CellHours);
    figures.studies = group.GetReportCell(i, m, s, CellStudies);
    QByteArray note;
    group.FindNote(i, m, s, &note, true);
    figures.note = DecodeAnsi(note, group.language);
    return figures;
}

std::vector<JournalEntry> ChangesBetween(const GroupData& before, const GroupData& after, const JournalStamp& stamp)
{
    // Only publishers present in both groups are compared, so records beyond the smaller count get
    // no entry.
    const int count = std::min(before.publisherCount, after.publisherCount);
    std::map<int, JournalEntry> changes;
    // Creates an entry on first use. Record 0 gets only the stamp and number, with no name or
    // records.
    auto changeOf = [&](int i) -> JournalEntry& {
        auto [it, added] = changes.try_emplace(i);
        JournalEntry& entry = it->second;
        if (added) {
            entry.stamp = stamp;
            entry.publisher = i;
            if (i != 0) {
                entry.name = DecodeAnsi(after.GetDisplayName(i, false), after.language);
                entry.recordBefore = before.Record(i);
                entry.recordAfter = after.Record(i);
            }
        }
        return entry;
    };

    for (int i = 1; i <= count; ++i)
        if (before.Record(i) != after.Record(i))
            changeOf(i);
    const int notes = std::max(before.noteCount, after.noteCount);
    for (int k = 1; k <= notes; ++k) {
        const NoteEntry was = NoteAsSaved(before, k);
        const NoteEntry is = NoteAsSaved(after, k);
        if (was == is)
            continue;
        // A change goes to the publisher linking the entry afterwards, else to the one linking it
        // before, else to record 0.
        int owner = LinkedBy(after, count, k);
        if (owner == 0)
            owner = LinkedBy(before, count, k);
        changeOf(owner).notes.push_back({k, was, is});
    }

    // The note count rises entry by entry, each publisher's to the highest
    // new note it took; what is left (a table that shrank) is record 0's.
    int running = before.noteCount;
    // The map is ordered by publisher number, so the count rises in that order; an entry at or
    // below running leaves it unchanged.
    for (auto& [i, entry] : changes) {
        if (i == 0)
            continue;
        entry.noteCountBefore = static_cast<std::uint16_t>(running);
        for (const NoteChange& note : entry.notes)
            if (note.entry > running && note.entry <= after.noteCount)
                running = note.entry;
        entry.noteCountAfter = static_cast<std::uint16_t>(running);
    }
    // May add record 0 only now, after the loop has passed.
    if (running != after.noteCount)
        changeOf(0);
    if (const auto last = changes.find(0); last != changes.end()) {
        last->second.noteCountBefore = static_cast<std::uint16_t>(running);
        last->second.noteCountAfter = after.noteCount;
    }

    std::vector<JournalEntry> entries;
    // Only publishers get months; record 0 has none.
    for (auto& [i, entry] : changes) {
        if (i != 0) {
            std::set<int> touched;
            for (const NoteChange& note : entry.notes)
                touched.insert(note.entry);
            entry.months = ChangedMonths(before, after, i, touched);
        }
        entries.push_back(std::move(entry));
    }
    // Record 0, the map's first, goes last: it takes the note count from
    // where the publishers left it.
    if (!entries.empty() && entries.front().publisher == 0)
        std::rotate(entries.begin(), entries.begin() + 1, entries.end());
    return entries;
}

} // namespace rekol
