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
    SetText(IdcNoteEdit, pendingNote_.value_or(note));
    SetFocus(IdcNoteEdit);
}

void EntryLogic::CloseNoteEditor()
{
    if (ended || !IsShown(IdcNoteEdit))
        return;
    // A refused note keeps the editor open so that it can be mended.
    if (!KeepNote(Control(IdcNoteEdit).text)) {
        enterState = 1;
        SetFocus(IdcNoteEdit);
        return;
    }
    Show(IdcNoteEdit, false);
    Show(IdcMonthButton, true);
    OnEnter();
}

bool EntryLogic::KeepNote(const QString& s)
{
    noteRefused = !store_.CheckNote(s.left(layout::NoteTextMax));
    if (noteRefused)
        return false;
    pendingNote_.reset();
    if (s != note)
        changed = true;
    note = s.left(layout::NoteTextMax);
    noteRefused = store_.StoreNote(entryMonth, entrySlot, noteNumber, note) == NoteStored::Refused;
    if (std::all_of(s.begin(), s.end(), IsBlank))
        credit = 0;
    ApplyCreditRule(DecimalValue(Control(IdcHours).text));
    loaded_.note = note;
    return true;
}

} // namespace rekol
