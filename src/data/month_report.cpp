/*
 * Reads one publisher's figures for a month and year slot, combining raw record cells with
 * GroupData's own readers for hours, studies, late flag and note.
 */
#include "data/month_report.h"

namespace rekol {

bool HasParticipated(const GroupData& group, int i, int m, int s)
{
    return (group.Record(i).Cell(layout::StudyWord, m, s) & layout::ParticipatedBit) != 0;
}

MonthReport ReadMonthReport(GroupData& group, int i, int m, int s)
{
    const PublisherRecord& r = group.Record(i);
    MonthReport report;
    report.month = m;
    report.yearSlot = s;
    // Masking with 3 keeps bits 0..1, so higher bits of the status byte never reach the
    // StatusKind.
    report.status = static_cast<StatusKind>(r.StatusByte(m, s) & 3);
    report.participated = HasParticipated(group, i, m, s);
    report.reported = !group.IsNotReported(i, m, s);
    report.hours = group.GetReportCell(i, m, s, CellHours);
    report.credit = r.Cell(layout::CreditHours, m, s) & 0xFF;
    report.studies = group.GetReportCell(i, m, s, CellStudies);
    report.late = group.IsLateFlagSet(i, m);
    group.FindNote(i, m, s, &report.note, true);
    return report;
}

} // namespace rekol
