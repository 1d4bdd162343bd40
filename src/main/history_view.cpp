/*
 * Builds the texts the history dialog shows for one publisher. MakeHistoryView reads the
 * publisher's history, turns each month into a row of nine cells in the order of its headings, and
 * ends with the activity in words from ActivityText. The last cell of a row comes from
 * ActivityChangeText, and only for months the history marks with a change.
 */
#include "main/history_view.h"
#include "data/code_page.h"
#include "data/report_period.h"
#include "res/string_table.h"

namespace rekol {
namespace {

constexpr int kStudiesHeading = IDS_ENTRY_LABEL_FIRST + 4; // "Cr.Bi.", as in the entry dialog
constexpr int kChangeHeading = IDS_CSV_ACTIVITY;           // "Actividad", as in the export

// A zero becomes an empty cell and any other value its digits: 0 hours shows "", 12 shows "12".
QString Figure(int value) { return value == 0 ? QString() : QString::number(value); }

QString YesOrEmpty(bool value) { return value ? LoadResString(IDS_YES) : QString(); }

} // namespace

QString ActivityText(const GroupData& group, Activity activity, int participatedMonths, int firstCountedMonth)
{
    // The month named is the group's report month, not a month of the history.
    const QString month = GetMonthName(group.reportMonth, false, group.language);
    // With firstCountedMonth 0 the report month itself counts, so the texts that include it are
    // chosen; any other value takes the texts for the months before it.
    const bool withReportMonth = firstCountedMonth == 0;
    switch (activity) {
    case Activity::Active:
        return FormatMessage(LoadResString(withReportMonth ? IDS_ACTIVE_TO_TEXT : IDS_ACTIVE_TEXT), month);
    case Activity::Irregular:
        return FormatMessage(LoadResString(withReportMonth ? IDS_IRREGULAR_TO_TEXT : IDS_IRREGULAR_TEXT), month,
                             QString::number(participatedMonths));
    case Activity::Inactive:
        // Inactive, and any value the switch does not name, falls through to the inactive text
        // below.
        break;
    }
    return FormatMessage(LoadResString(withReportMonth ? IDS_INACTIVE_TO_TEXT : IDS_INACTIVE_TEXT), month);
}

QString ActivityChangeText(Activity activity)
{
    switch (activity) {
    case Activity::Active:
        return LoadResString(IDS_BECAME_ACTIVE);
    case Activity::Irregular:
        return LoadResString(IDS_BECAME_IRREGULAR);
    case Activity::Inactive:
        // Inactive, and any value not named above, gives the inactive words.
        break;
    }
    return LoadResString(IDS_BECAME_INACTIVE);
}

HistoryView MakeHistoryView(GroupData& group, int i, QDate today)
{
    const PublisherHistory history = ReadPublisherHistory(group, i, today);
    HistoryView view;
    view.title = FormatMessage(LoadResString(IDS_HISTORY_TITLE),
                               DecodeAnsi(group.GetDisplayName(i, false), group.language));
    view.headings = {LoadResString(IDS_MONTH_HEADING), LoadResString(IDS_PARTICIPATED_HEADING),
                     LoadResString(IDS_HOURS),         LoadResString(IDS_CREDIT_HEADING),
                     LoadResString(kStudiesHeading),   LoadResString(IDS_AUX_HEADING),
                     LoadResString(IDS_LATE_HEADING),  LoadResString(IDS_NOTES_HEADING),
                     LoadResString(kChangeHeading)};
    for (std::size_t k = 0; k < history.months.size(); ++k) {
        const MonthReport& r = history.months[k];
        const QString month = GetMonthName(r.month, false, group.language);
        const QString late = YesOrEmpty(r.late);
        // history.changes is read with the same index as history.months, so it must hold at least
        // as many entries as there are months.
        const QString change = history.changes[k] ? ActivityChangeText(*history.changes[k]) : QString();
        if (!r.reported) {
            // Still nine cells: the figure cells stay empty, but the late mark and the change are
            // kept.
            view.rows.push_back({month, LoadResString(IDS_NOT_REPORTED_CELL), {}, {}, {}, {}, late, {}, change});
            continue;
        }
        view.rows.push_back({month, LoadResString(r.participated ? IDS_YES : IDS_NO), Figure(r.hours),
                             Figure(r.credit), Figure(r.studies), YesOrEmpty(r.IsAuxiliaryPioneer()), late,
                             DecodeAnsi(r.note, group.language), change});
    }
    view.activityText =
        ActivityText(group, history.activity, history.participatedMonths, history.firstCountedMonth);
    return view;
}

} // namespace rekol
