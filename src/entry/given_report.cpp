#include "entry/given_report.h"
#include "entry/decimal_text.h"

namespace rekol {

GivenStored StoreGivenReport(GroupData& group, int i, std::optional<int> month, const GivenReport& given)
{
    GivenStored result;
    ReportRules rules(group, i);
    const int reportMonth = group.reportMonth;
    const int slot = group.yearSlot;
    // The entry opens on the report month; hours are asked for by its
    // status, whichever month is entered.
    const bool pioneer = rules.Pioneer(reportMonth, slot);
    MonthShown shown = rules.Load(reportMonth, slot, pioneer);
    if (shown.failure)
        result.said.push_back(*shown.failure);
    TypedReport report = shown.report;
    // Opened, the boxes follow the participation as stored; a month chosen
    // in the list shows those of its participation as shown.
    report.asked = rules.Fields(shown.participationStored, pioneer);
    const int m = month.value_or(reportMonth);
    if (m != reportMonth) {
        shown = rules.Load(m, slot, pioneer);
        if (shown.failure)
            result.said.push_back(*shown.failure);
        report = shown.report;
    }

    const auto notAsked = [&result](EntryField field) {
        result.notAsked = field;
        return result;
    };
    if (given.auxPioneer && !report.asked.auxPioneer)
        return notAsked(EntryField::AuxPioneer);
    if (given.auxPioneer && report.auxPioneer != *given.auxPioneer)
        rules.SetAuxPioneer(report, *given.auxPioneer);
    if (given.participated && report.participated != *given.participated)
        rules.SetParticipated(report, *given.participated);
    if (given.hours) {
        if (!report.asked.hours)
            return notAsked(EntryField::Hours);
        report.hours = *given.hours;
        // Leaving the hours box applies the credit rule.
        rules.ApplyCredit(DecimalValue(report.hours));
    }
    if (given.studies) {
        if (!report.asked.studies)
            return notAsked(EntryField::Studies);
        report.studies = *given.studies;
    }
    if (given.note) {
        // As Enter ends the note editor: the credit rule on the hours shown,
        // then the note.
        const int h = DecimalValue(report.hours);
        rules.ApplyCredit(h);
        const NoteKept kept = rules.KeepNote(*given.note, h);
        if (kept.failure) {
            result.failure = kept.failure;
            return result;
        }
        // The note table was full: that was said when the month was shown.
        if (kept.stored == NoteStored::Refused) {
            result.noteRefused = true;
            return result;
        }
    }
    // Figures that look unlikely are said once stored, as the dialog shows
    // them beside a report it stores all the same.
    std::vector<Hint> hints = rules.Hints(m, report);
    if (const StoreResult stored = rules.Store(m, report, std::nullopt); stored.failure) {
        result.failure = stored.failure;
        return result;
    }
    result.hints = std::move(hints);
    return result;
}

} // namespace rekol
