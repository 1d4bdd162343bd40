#include "data/service_year.h"
#include "data/history.h"
#include "data/report_period.h"

namespace rekol {
namespace {

// How many months back from the report month lies month m of the group's
// year slot: the newest month that MonthsBack names so, one of the months
// held (R - m, or R - m + 24 after R).
int MonthsBackTo(const GroupData& group, int m)
{
    const MonthSlot wanted{m, group.yearSlot};
    int k = 0;
    while (k + 1 < HeldMonths && MonthsBack(group.reportMonth, group.yearSlot, k) != wanted)
        ++k;
    return k;
}

} // namespace

std::optional<int> AverageTenths(int total, int count)
{
    if (count <= 0)
        return std::nullopt;
    return (20 * total + count) / (2 * count);
}

MonthAverages AveragesOf(const MonthSummary& sum)
{
    return {AverageTenths(sum.studies, sum.reported),
            AverageTenths(sum.auxiliaryHours, sum.auxiliaryPioneersReported),
            AverageTenths(sum.regularHours, sum.regularPioneersReported),
            AverageTenths(sum.specialHours, sum.specialPioneersReported)};
}

ServiceYear SummarizeServiceYear(GroupData& group, int m, QDate today)
{
    const int end = MonthsBackTo(group, m);
    const int endYear = ReportYear(today, group.yearSlot) - YearsBack(group.reportMonth, end);
    ServiceYear serviceYear;
    serviceYear.year = m >= ServiceYearStart ? endYear + 1 : endYear;
    const int length = (m - ServiceYearStart + layout::MonthCount) % layout::MonthCount + 1;
    for (int k = end + length - 1; k >= end; --k) {
        const MonthSlot at = MonthsBack(group.reportMonth, group.yearSlot, k);
        ServiceYearMonth month;
        month.available = k < HeldMonths;
        if (month.available) {
            month.summary = SummarizeMonth(group, at.month, at.yearSlot);
            month.averages = AveragesOf(month.summary);
        } else {
            month.summary.month = at.month;
            month.summary.yearSlot = at.yearSlot;
        }
        serviceYear.months.push_back(month);
    }
    return serviceYear;
}

} // namespace rekol
