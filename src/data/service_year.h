#pragma once

#include "data/month_summary.h"

#include <optional>
#include <vector>

namespace rekol {

// September, the first month of a service year; it ends with August.
constexpr int ServiceYearStart = 8;

// An average in tenths, rounded half up ("12.5" is 125); none when nobody
// counts.
std::optional<int> AverageTenths(int total, int count);

// The averages of a month, each per publisher who reported that month: the
// bible studies of the group over the publishers who reported, the hours of
// the pioneers of each kind over the pioneers of that kind who reported.
struct MonthAverages {
    std::optional<int> studies;
    std::optional<int> auxiliaryHours;
    std::optional<int> regularHours;
    std::optional<int> specialHours;
};
MonthAverages AveragesOf(const MonthSummary& sum);

// One month of a service year.
struct ServiceYearMonth {
    // False when the file no longer holds the month (more than HeldMonths
    // back): then `summary` names only the month and its year slot.
    bool available = false;
    MonthSummary summary;
    MonthAverages averages;
};

// A service year from its September to a given month.
struct ServiceYear {
    int year = 0; // named by the calendar year it ends in
    std::vector<ServiceYearMonth> months; // oldest first, ending with the month asked for
};

// The service year of month m in the group's year slot (as SummarizeMonth
// reads it), from its September to m. The calendar years come from the local
// date `today` (ReportYear). Month m itself is always held: m <= R is of the
// report year, m > R of two years before. For m = R every month is held: a
// service year spans at most twelve months. Only reads the group.
ServiceYear SummarizeServiceYear(GroupData& group, int m, QDate today);

} // namespace rekol
