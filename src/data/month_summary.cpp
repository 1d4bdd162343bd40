/*
 * Totals one month of one year slot over publishers 1 to publisherCount by reading each one's
 * MonthReport in turn. Reports, participation and studies count for everyone. Hours and the
 * reported count are summed per pioneer status, and regular pioneers also add their credit.
 * notReported is derived only at the end, from the record count less those who reported.
 */
#include "data/month_summary.h"
#include "data/month_report.h"

namespace rekol {

MonthSummary SummarizeMonth(GroupData& group, int m, int s)
{
    MonthSummary sum;
    sum.month = m;
    sum.yearSlot = s;
    sum.publishers = group.publisherCount;
    for (int i = 1; i <= group.publisherCount; ++i) {
        const MonthReport r = ReadMonthReport(group, i, m, s);
        sum.reported += r.reported ? 1 : 0;
        sum.participated += r.participated ? 1 : 0;
        sum.studies += r.studies;
        switch (r.status) {
        case StatusAuxPioneer:
            ++sum.auxiliaryPioneers;
            sum.auxiliaryPioneersReported += r.reported ? 1 : 0;
            sum.auxiliaryHours += r.hours;
            break;
        case StatusRegularPioneer:
            ++sum.regularPioneers;
            sum.regularPioneersReported += r.reported ? 1 : 0;
            sum.regularHours += r.hours;
            sum.credit += r.credit;
            break;
        case StatusSpecialPioneer:
            ++sum.specialPioneers;
            sum.specialPioneersReported += r.reported ? 1 : 0;
            sum.specialHours += r.hours;
            break;
        // A plain publisher adds only to the counts above the switch; their hours go into no
        // total.
        case StatusPublisher:
            break;
        }
    }
    sum.notReported = sum.publishers - sum.reported;
    return sum;
}

} // namespace rekol
