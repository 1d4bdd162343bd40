/*
 * Maps months back from the report month onto the record's month and year-slot cells, and judges
 * activity from the participation bits of six consecutive months. FirstCountedMonthBack places
 * that window on a date, ParticipatedMonthsFrom walks it through MonthsBack, and
 * ReadPublisherHistory slides it back month by month to mark changes.
 */
#include "data/history.h"
#include "data/report_period.h"

namespace rekol {

int YearsBack(int reportMonth, int k)
{
    const int back = reportMonth - k;
    // Rounds the shortfall up to whole years: for R = 2 and k = 5, back is -3 and (11 + 3) / 12
    // gives 1; for k = 15, back is -13 and 24 / 12 gives 2.
    return back >= 0 ? 0 : (layout::MonthCount - 1 - back) / layout::MonthCount;
}

MonthSlot MonthsBack(int reportMonth, int yearSlot, int k)
{
    const int years = YearsBack(reportMonth, k);
    // Each year back flips the slot, so R = 2, s = 0, k = 5 gives month 9 in slot 1.
    return {reportMonth - k + years * layout::MonthCount, years % 2 == 0 ? yearSlot : 1 - yearSlot};
}

int FirstCountedMonthBack(int reportMonth, int yearSlot, QDate today)
{
    const QDate reportMonthStart(ReportYear(today, yearSlot), reportMonth + 1, 1);
    const QDate nextMonth = reportMonthStart.addMonths(1);
    const QDate due(nextMonth.year(), nextMonth.month(), ReportsDueDay);
    // QDate months run 1..12, hence R + 1; with R = 2 (March) the window starts at k = 0 from 20
    // April, before that at k = 1.
    return today >= due ? 0 : 1;
}

int ParticipatedMonthsFrom(const GroupData& group, int i, int k)
{
    int count = 0;
    for (int back = k; back < k + ActivityMonths; ++back) {
        const MonthSlot at = MonthsBack(group.reportMonth, group.yearSlot, back);
        count += HasParticipated(group, i, at.month, at.yearSlot) ? 1 : 0;
    }
    return count;
}

int ParticipatedMonths(const GroupData& group, int i, QDate today)
{
    return ParticipatedMonthsFrom(group, i, FirstCountedMonthBack(group.reportMonth, group.yearSlot, today));
}

Activity ActivityOf(int participatedMonths)
{
    if (participatedMonths == 0)
        return Activity::Inactive;
    return participatedMonths >= ActivityMonths ? Activity::Active : Activity::Irregular;
}

Activity PublisherActivity(const GroupData& group, int i, QDate today)
{
    return ActivityOf(ParticipatedMonths(group, i, today));
}

PublisherHistory ReadPublisherHistory(GroupData& group, int i, QDate today)
{
    PublisherHistory history;
    history.record = i;
    history.firstCountedMonth = FirstCountedMonthBack(group.reportMonth, group.yearSlot, today);
    history.participatedMonths = ParticipatedMonthsFrom(group, i, history.firstCountedMonth);
    history.activity = ActivityOf(history.participatedMonths);
    history.changes.resize(HistoryMonths);
    // The oldest month compares with six months that reach k = 17, still
    // well inside the HeldMonths the record keeps.
    Activity before = ActivityOf(ParticipatedMonthsFrom(group, i, HistoryMonths));
    // Walking from k = 11 down lets each month compare with the older window held in `before`;
    // when firstCountedMonth is 1, changes[0] stays empty.
    for (int k = HistoryMonths - 1; k >= history.firstCountedMonth; --k) {
        const Activity after = ActivityOf(ParticipatedMonthsFrom(group, i, k));
        if (after != before)
            history.changes[static_cast<std::size_t>(k)] = after;
        before = after;
    }
    for (int k = 0; k < HistoryMonths; ++k) {
        const MonthSlot at = MonthsBack(group.reportMonth, group.yearSlot, k);
        history.months.push_back(ReadMonthReport(group, i, at.month, at.yearSlot));
    }
    return history;
}

} // namespace rekol
