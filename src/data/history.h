#pragma once

#include "data/month_report.h"

#include <QDate>

#include <optional>
#include <vector>

namespace rekol {

// How many months the history shows, ending with the report month.
constexpr int HistoryMonths = 12;
// How many months decide a publisher's activity.
constexpr int ActivityMonths = 6;
// The day of the month after the report month by which its reports should be
// in, and from which the report month counts for the activity.
constexpr int ReportsDueDay = 20;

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
    Active,    // participated in each of the six months counted
    Irregular, // in some of them, not all
    Inactive,  // in none
};

// How many months back from the report month the six months that decide the
// activity on the local date `today` begin: 1 while the month is being
// collected, so that R - 1 .. R - 6 count; 0 from the 20th of the month after
// the report month on, when its reports should be in, so that R .. R - 5
// count. The report month's year is ReportYear(today, yearSlot).
int FirstCountedMonthBack(int reportMonth, int yearSlot, QDate today);

// In how many of the six months k .. k + 5 back from the report month the
// group's publisher i participated. The file keeps no date on which a
// publisher joined the group: the months before count as months without
// participation, so a newcomer shows as irregular until six months are in.
int ParticipatedMonthsFrom(const GroupData& group, int i, int k);
// The same for the six months counted on `today`.
int ParticipatedMonths(const GroupData& group, int i, QDate today);
Activity ActivityOf(int participatedMonths);
Activity PublisherActivity(const GroupData& group, int i, QDate today);

// Publisher i's last twelve months, newest first, with the activity.
struct PublisherHistory {
    int record = 0;
    int firstCountedMonth = 1;  // FirstCountedMonthBack on the day read
    int participatedMonths = 0; // of the six counted
    Activity activity = Activity::Inactive;
    std::vector<MonthReport> months; // k = 0 (the report month) .. 11
    // For each month k, the activity the publisher passed into when the
    // month's reports came in: the six months ending with k judged otherwise
    // than the six ending with k + 1. None for a month without a change, and
    // for the report month while it does not count yet.
    std::vector<std::optional<Activity>> changes;
};

// Reads the history of publisher i for the group's report month and year
// slot, on the local date `today`. Only reads the group.
PublisherHistory ReadPublisherHistory(GroupData& group, int i, QDate today);

} // namespace rekol
