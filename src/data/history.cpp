#include "data/history.h"

namespace rekol {

int YearsBack(int reportMonth, int k)
{
    const int back = reportMonth - k;
    return back >= 0 ? 0 : (layout::MonthCount - 1 - back) / layout::MonthCount;
}

MonthSlot MonthsBack(int reportMonth, int yearSlot, int k)
{
    const int years = YearsBack(reportMonth, k);
    return {reportMonth - k + years * layout::MonthCount, years % 2 == 0 ? yearSlot : 1 - yearSlot};
}

int ParticipatedMonthsBefore(const GroupData& group, int i)
{
    int count = 0;
    for (int k = 1; k <= ActivityMonths; ++k) {
        const MonthSlot at = MonthsBack(group.reportMonth, group.yearSlot, k);
        count += HasParticipated(group, i, at.month, at.yearSlot) ? 1 : 0;
    }
    return count;
}

Activity ActivityOf(int participatedMonths)
{
    if (participatedMonths == 0)
        return Activity::Inactive;
    return participatedMonths >= ActivityMonths ? Activity::Active : Activity::Irregular;
}

Activity PublisherActivity(const GroupData& group, int i) { return ActivityOf(ParticipatedMonthsBefore(group, i)); }

PublisherHistory ReadPublisherHistory(GroupData& group, int i)
{
    PublisherHistory history;
    history.record = i;
    history.participatedMonths = ParticipatedMonthsBefore(group, i);
    history.activity = ActivityOf(history.participatedMonths);
    for (int k = 0; k < HistoryMonths; ++k) {
        const MonthSlot at = MonthsBack(group.reportMonth, group.yearSlot, k);
        history.months.push_back(ReadMonthReport(group, i, at.month, at.yearSlot));
    }
    return history;
}

} // namespace rekol
