#pragma once

#include "data/group_data.h"

namespace rekol {

// The group's totals of one month and year slot.
struct MonthSummary {
    int month = 0;
    int yearSlot = 0;
    int publishers = 0;   // every record of the group
    int reported = 0;     // participated or left a note
    int notReported = 0;  // as the status line counts them
    int participated = 0; // participation bit set
    // Publishers by their status that month (bits 0..1 of the status byte).
    int auxiliaryPioneers = 0;
    int regularPioneers = 0;
    int specialPioneers = 0;
    // Of those, the ones who reported.
    int auxiliaryPioneersReported = 0;
    int regularPioneersReported = 0;
    int specialPioneersReported = 0;
    // The hours cells of the pioneers of each kind, whether or not the
    // participation bit is set; a publisher's hours are not summed.
    int auxiliaryHours = 0;
    int regularHours = 0;
    int specialHours = 0;
    int credit = 0;  // the credit low bytes of the regular pioneers
    int studies = 0; // the bible studies of every publisher
};

// Totals of month m in year slot s over publishers 1 .. publisherCount.
MonthSummary SummarizeMonth(GroupData& group, int m, int s);

} // namespace rekol
