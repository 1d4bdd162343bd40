/*
 * Turns the kept copies of a group into the restore dialog's title, headings and one row per copy,
 * in the order given; the note is set only when there are no copies.
 */
#include "main/restore_view.h"
#include "main/time_words.h"
#include "res/string_table.h"

namespace rekol {

RestoreView MakeRestoreView(const std::vector<GroupCopy>& copies)
{
    RestoreView view;
    view.title = LoadResString(IDS_RESTORE_TITLE);
    view.headings = {LoadResString(IDS_WHEN_HEADING), LoadResString(IDS_REPORTED_HEADING)};
    for (const GroupCopy& copy : copies) {
        RestoreRow row;
        row.path = copy.path;
        // A negative publisher count marks a copy that could not be read, and its second cell says
        // so instead of giving the count.
        row.readable = copy.publishers >= 0;
        row.cells = {TimeWords(copy.time),
                     row.readable ? FormatMessage(LoadResString(IDS_REPORTED_OF), QString::number(copy.reported),
                                                  QString::number(copy.publishers))
                                  : LoadResString(IDS_COPY_UNREADABLE)};
        view.rows.push_back(std::move(row));
    }
    if (view.rows.empty())
        view.note = LoadResString(IDS_NO_COPIES);
    return view;
}

} // namespace rekol
