#pragma once

#include "data/group_data.h"

#include <QByteArray>

namespace rekol {

// One publisher's figures of one month and year slot, read the way the
// history, the month's summary and the export show them.
struct MonthReport {
    int month = 0;    // 0 (January) .. 11
    int yearSlot = 0; // 0 or 1
    // Bits 0..1 of the status byte; a record with no status that month (a
    // 0 byte) reads as a publisher.
    StatusKind status = StatusPublisher;
    // The participation bit of the studies word, as the list filter and the
    // form read it. Hours or studies without the bit do not make a month one
    // in which the publisher participated, nor does a note alone.
    bool participated = false;
    // Reported as the status line counts it: participated, or a note.
    bool reported = false;
    int hours = 0;
    int credit = 0;  // the low byte of the credit cell
    int studies = 0;
    // The record's late-report flag of the month; the flags have no year
    // slot, so the same month of the other year shows the same flag.
    bool late = false;
    QByteArray note; // the note's text, looked up (never allocated)

    bool IsAuxiliaryPioneer() const { return status == StatusAuxPioneer; }
};

// Publisher i's figures of month m in year slot s. Only reads the group.
MonthReport ReadMonthReport(GroupData& group, int i, int m, int s);

// Whether publisher i's participation bit is set for month m, slot s.
bool HasParticipated(const GroupData& group, int i, int m, int s);

} // namespace rekol
