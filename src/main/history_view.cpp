#include "main/history_view.h"
#include "data/code_page.h"
#include "data/report_period.h"
#include "res/string_table.h"

namespace rekol {
namespace {

constexpr int kStudiesHeading = IDS_ENTRY_LABEL_FIRST + 4; // "Cr.Bi.", as in the entry dialog

QString Figure(int value) { return value == 0 ? QString() : QString::number(value); }

QString YesOrEmpty(bool value) { return value ? LoadResString(IDS_YES) : QString(); }

} // namespace

QString ActivityText(const GroupData& group, Activity activity, int participatedMonths)
{
    const QString month = GetMonthName(group.reportMonth, false, group.language);
    switch (activity) {
    case Activity::Active:
        return FormatMessage(LoadResString(IDS_ACTIVE_TEXT), month);
    case Activity::Irregular:
        return FormatMessage(LoadResString(IDS_IRREGULAR_TEXT), month, QString::number(participatedMonths));
    case Activity::Inactive:
        break;
    }
    return FormatMessage(LoadResString(IDS_INACTIVE_TEXT), month);
}

HistoryView MakeHistoryView(GroupData& group, int i)
{
    const PublisherHistory history = ReadPublisherHistory(group, i);
    HistoryView view;
    view.title = FormatMessage(LoadResString(IDS_HISTORY_TITLE),
                               DecodeAnsi(group.GetDisplayName(i, false), group.language));
    view.headings = {LoadResString(IDS_MONTH_HEADING), LoadResString(IDS_PARTICIPATED_HEADING),
                     LoadResString(IDS_HOURS),         LoadResString(IDS_CREDIT_HEADING),
                     LoadResString(kStudiesHeading),   LoadResString(IDS_AUX_HEADING),
                     LoadResString(IDS_LATE_HEADING),  LoadResString(IDS_NOTES_HEADING)};
    for (const MonthReport& r : history.months) {
        const QString month = GetMonthName(r.month, false, group.language);
        const QString late = YesOrEmpty(r.late);
        if (!r.reported) {
            view.rows.push_back({month, LoadResString(IDS_NOT_REPORTED_CELL), {}, {}, {}, {}, late, {}});
            continue;
        }
        view.rows.push_back({month, LoadResString(r.participated ? IDS_YES : IDS_NO), Figure(r.hours),
                             Figure(r.credit), Figure(r.studies), YesOrEmpty(r.IsAuxiliaryPioneer()), late,
                             DecodeAnsi(r.note, group.language)});
    }
    view.activityText = ActivityText(group, history.activity, history.participatedMonths);
    return view;
}

} // namespace rekol
