/*
 * Builds what the changes dialog shows from a journal read. It takes the title and the six
 * headings from the string table and adds a note for the read's failure and for its notice. It
 * then walks the entries from newest to oldest and makes a row only for a Store or a Restore.
 * Unsaved, undo and redo entries are first turned into sets of the seqs they name, and those sets
 * decide a Store row's state.
 */
#include "main/changes_view.h"
#include "data/change_words.h"
#include "data/report_period.h"
#include "data/undo_rules.h"
#include "main/time_words.h"
#include "res/string_table.h"

#include <QFileInfo>

#include <set>

namespace rekol {
namespace {

// The seqs that entries of `kind` name.
std::set<int> Named(const std::vector<JournalEntry>& journal, ChangeKind kind)
{
    // Collects the `of` field of each matching entry, so two entries naming the same seq count
    // once.
    std::set<int> named;
    for (const JournalEntry& entry : journal)
        if (entry.kind == kind)
            named.insert(entry.of);
    return named;
}

QString Months(const JournalEntry& entry)
{
    QStringList names;
    for (const MonthChange& month : entry.months)
        names << GetMonthName(month.month, false, {});
    return names.join(QStringLiteral(", "));
}

QString Failed(const Failure& failure)
{
    // The reason goes on a line of its own, and only when it is not empty.
    return failure.reason.isEmpty() ? failure.Text() : failure.Text() + QLatin1Char('\n') + failure.reason;
}

} // namespace

ChangesView MakeChangesView(const JournalRead& journal)
{
    ChangesView view;
    view.title = LoadResString(IDS_CHANGES_TITLE);
    view.headings = {LoadResString(IDS_WHEN_HEADING),   LoadResString(IDS_RECORD_HEADING),
                     LoadResString(IDS_PUBLISHER_HEADING), LoadResString(IDS_MONTH_HEADING),
                     LoadResString(IDS_CHANGE_HEADING), LoadResString(IDS_STATE_HEADING)};
    if (journal.failure)
        view.notes << Failed(*journal.failure);
    if (journal.notice)
        view.notes << Failed(*journal.notice);

    const std::vector<JournalEntry>& entries = journal.entries;
    const std::set<int> unsaved = Named(entries, ChangeKind::Unsaved);
    // A change redone and not undone since: a redo that never reached the
    // file leaves it undone, which UndoneChanges says first.
    const std::set<int> undone = UndoneChanges(entries);
    const std::set<int> redone = Named(entries, ChangeKind::Redo);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const JournalEntry& entry = *it;
        ChangeRow row;
        row.seq = entry.seq;
        if (entry.kind == ChangeKind::Restore) {
            row.cells = {TimeWords(entry.stamp.time), {}, {}, {},
                         FormatMessage(LoadResString(IDS_COPY_PUT_BACK), QFileInfo(entry.copy).fileName()), {}};
        } else if (entry.kind == ChangeKind::Store) {
            row.record = entry.publisher;
            row.undone = undone.count(entry.seq) != 0;
            // The first match wins, in this order: unsaved, then undone, then redone. A change
            // that matches none of them has an empty state.
            const QString state = unsaved.count(entry.seq) != 0 ? LoadResString(IDS_UNSAVED_STATE)
                                  : row.undone                    ? LoadResString(IDS_UNDONE_STATE)
                                  : redone.count(entry.seq) != 0  ? LoadResString(IDS_REDONE_STATE)
                                                                  : QString();
            // Publisher 0 is the note table: its record cell is left empty and its publisher cell
            // names the note table, not `entry.name`.
            row.cells = {TimeWords(entry.stamp.time),
                         entry.publisher == 0 ? QString() : QString::number(entry.publisher),
                         entry.publisher == 0 ? LoadResString(IDS_NOTE_TABLE) : entry.name,
                         Months(entry),
                         ChangeWords(entry),
                         state};
        } else {
            // Any other kind of entry gets no row; it counts only through the sets built above.
            continue;
        }
        view.rows.push_back(std::move(row));
    }
    // The "no changes yet" note appears only when the journal was read; a notice alone does not
    // stop it.
    if (view.rows.empty() && !journal.failure)
        view.notes << LoadResString(IDS_NO_CHANGES_YET);
    return view;
}

} // namespace rekol
