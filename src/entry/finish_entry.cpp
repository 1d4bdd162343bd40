#include "entry/entry_logic.h"

namespace rekol {

void EntryLogic::FailOn(int id)
{
    SetFocus(id);
    SelectAll(id);
}

bool EntryLogic::FinishEntry()
{
    if (ended)
        return false;
    // The overseer cannot mend a box that is not shown: boxes 139, 140 and
    // 142 (never shown) and the studies box while it is hidden keep their
    // loaded values, stored back unchecked.
    if (IsShown(IdcStudies)) {
        const std::optional<unsigned> studies = store_.CheckStudies(Control(IdcStudies).text);
        if (!studies) {
            FailOn(IdcStudies);
            return false;
        }
        studiesValue = *studies;
    }
    participated = IsChecked(IdcParticipated);

    const std::optional<int> hours = store_.CheckHours(Control(IdcHours).text);
    if (!hours) {
        FailOn(IdcHours);
        return false;
    }
    hoursValue = *hours;
    // The note of a resumed draft goes in with its report; one the file
    // cannot hold opens the note editor to be mended.
    if (pendingNote_ && !KeepNote(*pendingNote_)) {
        OpenNoteEditor();
        return false;
    }

    const MonthReport report{.pubs = pubsValue,
                             .videos = videosValue,
                             .hours = hoursValue,
                             .returnVisits = returnVisitsValue,
                             .studies = studiesValue,
                             .participated = participated,
                             .auxPioneer = IsChecked(IdcAuxPioneer),
                             .credit = credit};
    participated = store_.StoreFields(entryMonth, entrySlot, report);
    changed = store_.StoreBack(entryMonth, changed, isLate, notCounted);
    if (changed)
        owner_.SetLastRegistered(DisplayName());
    owner_.UpdateStatus();
    ended = true;
    stored = true;
    return true;
}

} // namespace rekol
