// A report left unfinished, kept and taken up again.
#include "entry/entry_logic.h"

namespace rekol {

EntryDraft EntryLogic::Draft() const
{
    // The note is the note box's text while that box is shown, else the note Resume held, else the
    // stored note.
    return {.record = recordIndex,
            .name = DisplayName(),
            .month = entryMonth,
            .yearSlot = entrySlot,
            .participated = IsChecked(IdcParticipated),
            .auxPioneer = IsChecked(IdcAuxPioneer),
            .hours = Control(IdcHours).text,
            .studies = Control(IdcStudies).text,
            .note = IsShown(IdcNoteEdit) ? Control(IdcNoteEdit).text : pendingNote_.value_or(note)};
}

std::optional<EntryDraft> EntryLogic::Unfinished() const
{
    if (ended || recordIndex < 1 || recordIndex > group_.publisherCount)
        return std::nullopt;
    EntryDraft draft = Draft();
    // A draft equal to `loaded_` is not reported as unfinished.
    if (draft == loaded_)
        return std::nullopt;
    return draft;
}

void EntryLogic::Resume(const EntryDraft& draft)
{
    // A month outside 0..MonthCount-1 or a year slot outside 0..2 is ignored, so a bad draft
    // changes nothing.
    if (ended || draft.month < 0 || draft.month >= layout::MonthCount || draft.yearSlot < 0 || draft.yearSlot > 2)
        return;
    // Another month is shown as the month list shows it.
    if (draft.month != entryMonth || draft.yearSlot != entrySlot) {
        // Month and slot are set before LoadMonth, which shows the month they name.
        entryMonth = draft.month;
        entrySlot = static_cast<std::uint8_t>(draft.yearSlot);
        Ctl(IdcMonthList).currentRow = entryMonth;
        LoadMonth();
        ApplyVisibility();
    }
    // The ticks as clicks, so that the boxes follow them.
    if (IsShown(IdcAuxPioneer) && IsChecked(IdcAuxPioneer) != draft.auxPioneer)
        ClickAuxPioneer();
    // This is compared only after the auxiliary tick, because clicking that tick can change the
    // participation.
    if (IsChecked(IdcParticipated) != draft.participated)
        ClickParticipated();
    if (IsShown(IdcHours))
        SetText(IdcHours, draft.hours);
    if (IsShown(IdcStudies))
        SetText(IdcStudies, draft.studies);
    // The credit rule is run on the hours just put back.
    HoursLeft();
    if (draft.note != note)
        pendingNote_ = draft.note;
    SetFocus(IdcOk);
}

} // namespace rekol
