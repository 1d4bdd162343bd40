#pragma once

#include "settings/journal.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace rekol {

// The columns of the list of changes, in order.
enum ChangesColumn : int {
    ChangesTimeColumn,
    ChangesRecordColumn,
    ChangesPublisherColumn,
    ChangesMonthColumn,
    ChangesWordsColumn,
    ChangesStateColumn,
    ChangesColumnCount,
};

// One line of the list: a change stored, or a copy put back.
struct ChangeRow {
    int seq = 0;
    int record = 0; // the publisher's record to open; 0 for none (the note table, a copy put back)
    bool undone = false;
    QStringList cells; // one per column
};

// What the dialog "Cambios" shows of a group's journal.
struct ChangesView {
    QString title;
    QStringList headings;
    std::vector<ChangeRow> rows; // newest first
    // Said above the list: a journal that could not be read, lines left out,
    // no change yet.
    QStringList notes;
};

// The list of the changes in `journal`, newest first. A line per change
// stored, with the local time, the record number and name, the months and
// "before → after" in words. An undo, a redo and a save that never reached
// the file are not lines of their own: the change they name says in its
// state column "deshecho", "rehecho" (in effect again) or "no llegó al
// archivo". A copy put back is a line of its own.
ChangesView MakeChangesView(const JournalRead& journal);

} // namespace rekol
