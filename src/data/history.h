#pragma once

#include "data/month_report.h"

#include <vector>

namespace rekol {

// How many months the history shows, ending with the report month.
constexpr int HistoryMonths = 12;
// How many months before the report month decide a publisher's activity.
constexpr int ActivityMonths = 6;

struct MonthSlot {
    int month = 0;
    int yearSlot = 0;
    friend bool operator==(const MonthSlot&, const MonthSlot&) = default;
};

// How many months back from the report month the file still holds: k = 0 ..
// 23. A record keeps two years side by side, each in the slot of its
// parity: slot s holds the report year up to R, and after R the months of
// two years before, which the report year has not yet written over; the
// other slot holds the whole year before. So month R - 24, the report month
// two years before, is the first one gone.
constexpr int HeldMonths = 2 * layout::MonthCount;

// How many calendar years before the report year the month k months back
// from report month R lies: 0 while R - k >= 0, 1 for the twelve months
// before, and so on.
int YearsBack(int reportMonth, int k);

// The month k months back (k >= 0) from report month R in year slot s:
// month (R - k) mod 12, in slot s while R - k >= 0, else in the other slot,
// which holds the year before, and in slot s again two years back. Only
// months k < HeldMonths are still the ones named.
MonthSlot MonthsBack(int reportMonth, int yearSlot, int k);

enum class Activity {
    Active,    // participated in each of the six months before the report month
    Irregular, // in some of them, not all
    Inactive,  // in none
};

// In how many of the six months before the report month (R - 1 .. R - 6) of
// the group publisher i participated; the month being collected does not
// count. The file keeps no date on which a publisher joined the group: the
// months before count as months without participation, so a newcomer shows as
// irregular until six months are in.
int ParticipatedMonthsBefore(const GroupData& group, int i);
Activity ActivityOf(int participatedMonths);
Activity PublisherActivity(const GroupData& group, int i);

// Publisher i's last twelve months, newest first, with the activity.
struct PublisherHistory {
    int record = 0;
    int participatedMonths = 0; // of the six before the report month
    Activity activity = Activity::Inactive;
    std::vector<MonthReport> months; // k = 0 (the report month) .. 11
};

// Reads the history of publisher i for the group's report month and year
// slot. Only reads the group.
PublisherHistory ReadPublisherHistory(GroupData& group, int i);

} // namespace rekol
