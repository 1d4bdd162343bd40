#include "entry/decimal_text.h"
#include "entry/entry_logic.h"

#include <algorithm>

namespace rekol {
namespace {

bool IsBlank(QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

} // namespace

void EntryLogic::OpenNoteEditor()
{
    if (ended || !IsShown(IdcNotes))
        return;
    enterState = 1;
    Show(IdcMonthButton, false);
    Show(IdcNoteEdit, true);
    SetText(IdcNoteEdit, note);
    SetFocus(IdcNoteEdit);
}

void EntryLogic::CloseNoteEditor()
{
    if (ended || !IsShown(IdcNoteEdit))
        return;
    const QString s = Control(IdcNoteEdit).text;
    // A refused note keeps the editor open so that it can be mended.
    noteRefused = !store_.CheckNote(s.left(layout::NoteTextMax));
    if (noteRefused) {
        enterState = 1;
        SetFocus(IdcNoteEdit);
        return;
    }
    Show(IdcNoteEdit, false);
    Show(IdcMonthButton, true);
    if (s != note)
        changed = true;
    note = s.left(layout::NoteTextMax);
    noteRefused = store_.StoreNote(entryMonth, entrySlot, noteNumber, note) == NoteStored::Refused;
    if (std::all_of(s.begin(), s.end(), IsBlank))
        credit = 0;
    ApplyCreditRule(DecimalValue(Control(IdcHours).text));
    OnEnter();
}

} // namespace rekol
