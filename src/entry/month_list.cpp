#include "entry/entry_logic.h"

namespace rekol {

void EntryLogic::OpenMonthList()
{
    if (ended || monthListMode || !IsShown(IdcMonthButton))
        return;
    monthListMode = true;
    Show(IdcMonthList, true);
    for (int id : {IdcNotes, IdcCredit, IdcOk, IdcCancel, IdcMonthButton, IdcGroup})
        Show(id, false);
    Show(IdcMonthListOk, true);
    SetFocus(IdcMonthList);
}

void EntryLogic::SelectMonth(int m)
{
    if (ended || !monthListMode || m < 0 || m >= layout::MonthCount)
        return;
    Ctl(IdcMonthList).currentRow = m;
    entryMonth = m;
    LoadMonth();
    // The hours and studies boxes follow the participation of the month now
    // shown, whichever month it is.
    ApplyVisibility();
}

void EntryLogic::CloseMonthList()
{
    if (ended || !monthListMode)
        return;
    monthListMode = false;
    Show(IdcMonthList, false);
    Show(IdcMonthListOk, false);
    for (int id : {IdcNotes, IdcOk, IdcCancel, IdcMonthButton, IdcGroup})
        Show(id, true);
    SetFocus(IdcParticipated);
    LoadMonth();
}

} // namespace rekol
