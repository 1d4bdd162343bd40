#pragma once

#include "data/layout.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <vector>

namespace rekol {

// What one journal entry records.
enum class ChangeKind {
    Store,   // a save wrote the change into the group file
    Undo,    // change `of` put back as it was before it
    Redo,    // undone change `of` written again
    Restore, // the group file replaced by a copy kept before a session
    Unsaved, // the save that journalled change `of` never reached the file
};

// One month of a publisher's record in the words of a report: what the
// list, the history and rekol-cli show of it.
struct MonthFigures {
    bool reported = false; // participated, or a note: the list's rule
    bool participated = false;
    int hours = 0;
    int studies = 0;
    QString note; // the text linked, decoded; empty when none
    friend bool operator==(const MonthFigures&, const MonthFigures&) = default;
};

// A month (and year slot) whose cells, status, late flag or note a change
// touched, before and after it.
struct MonthChange {
    int month = 0;
    int yearSlot = 0;
    MonthFigures before;
    MonthFigures after;
    friend bool operator==(const MonthChange&, const MonthChange&) = default;
};

// A note entry a change wrote, its 48 bytes before and after. An entry past
// the group's note count reads as 48 zero bytes, as a group freshly read
// holds it.
struct NoteChange {
    int entry = 0; // 1 .. layout::MaxNotes
    NoteEntry before{};
    NoteEntry after{};
    friend bool operator==(const NoteChange&, const NoteChange&) = default;
};

// Who wrote an entry and when.
struct JournalStamp {
    QDateTime time;  // local time; written with its offset from UTC
    QString program; // "rekol" or "rekol-cli"
    friend bool operator==(const JournalStamp&, const JournalStamp&) = default;
};

// One change of one publisher (record 0: a change of the note table that no
// record links), with every byte it replaced and wrote, so that it can be
// reversed exactly. Plain data: what a journal line holds.
struct JournalEntry {
    int seq = 0; // 1, 2, … in the journal; 0 until appended
    JournalStamp stamp;
    ChangeKind kind = ChangeKind::Store;
    int of = 0; // Undo, Redo, Unsaved: the seq of the entry meant

    // Store, Undo and Redo.
    int publisher = 0;
    QString name; // the publisher's display name at the time
    std::vector<MonthChange> months; // the month collected first, then back in time
    PublisherRecord recordBefore;    // plain (unscrambled), as the group holds it
    PublisherRecord recordAfter;
    std::vector<NoteChange> notes; // in entry order
    std::uint16_t noteCountBefore = 0;
    std::uint16_t noteCountAfter = 0;

    // Restore.
    QString copy; // the copy put back
    QString kept; // the copy kept of the file it replaced

    bool ChangesNoteCount() const { return noteCountBefore != noteCountAfter; }
    friend bool operator==(const JournalEntry&, const JournalEntry&) = default;
};

// The entry that undoes `change`: its sides swapped.
JournalEntry UndoEntryOf(const JournalEntry& change, const JournalStamp& stamp);
// The entry that writes undone `change` again: its sides as they were.
JournalEntry RedoEntryOf(const JournalEntry& change, const JournalStamp& stamp);

} // namespace rekol
