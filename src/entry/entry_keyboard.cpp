/*
 * Keyboard handling of the entry dialog's logic. Focus moves along EntryTabOrder past hidden
 * controls. SetFocus moves the selection, then lets the control just left run its follow-up: the
 * credit rule, closing the note editor or closing the month list. Enter and Escape go through the
 * enterState steps in OnEnter. Typed characters edit the number boxes as an edit control would,
 * once NumEditFilter lets them through.
 */
#include "entry/decimal_text.h"
#include "entry/entry_logic.h"
#include "entry/num_edit.h"

#include <algorithm>

namespace rekol {

int EntryLogic::NextInTabOrder(int from, bool forward) const
{
    const int n = static_cast<int>(EntryTabOrder.size());
    const auto it = std::find(EntryTabOrder.begin(), EntryTabOrder.end(), from);
    // A control not in the order starts before the first going forward (k = -1) or after the last
    // going back (k = n).
    int k = it == EntryTabOrder.end() ? (forward ? -1 : n) : static_cast<int>(it - EntryTabOrder.begin());
    for (int step = 0; step < n; ++step) {
        // Going back adds n - 1 modulo n, so from index 0 it reaches 14.
        k = (k + (forward ? 1 : n - 1)) % n;
        if (IsShown(EntryTabOrder[static_cast<std::size_t>(k)]))
            return EntryTabOrder[static_cast<std::size_t>(k)];
    }
    // With no control in the order shown, the focus stays put.
    return from;
}

// The left control's follow-up runs last, once `focus` names the new control, so a follow-up that
// moves the focus again starts from there.
void EntryLogic::SetFocus(int id)
{
    if (ended || id == focus)
        return;
    const int old = focus;
    focus = id;
    Deselect(old);
    SelectAll(id);
    FocusLost(old);
}

void EntryLogic::FocusLost(int id)
{
    switch (id) {
    case IdcHours:
        HoursLeft();
        break;
    case IdcNoteEdit:
        CloseNoteEditor();
        break;
    case IdcMonthList:
        CloseMonthList();
        break;
    default:
        break;
    }
}

void EntryLogic::Tab(bool forward) { SetFocus(NextInTabOrder(focus, forward)); }

void EntryLogic::SelectAll(int id)
{
    if (Control(id).kind != EntryControlKind::Edit)
        return;
    EntryControl& box = Ctl(id);
    box.selectionStart = 0;
    box.selectionLength = static_cast<int>(box.text.size());
}

void EntryLogic::Deselect(int id)
{
    if (Control(id).kind != EntryControlKind::Edit)
        return;
    // The caret stays where the selection ended; it is not drawn until the
    // box has the focus again.
    EntryControl& box = Ctl(id);
    // Example: "12" with all of it selected (0, 2) leaves the caret at 2.
    box.selectionStart += box.selectionLength;
    box.selectionLength = 0;
}

void EntryLogic::HoursLeft()
{
    if (!ended)
        ApplyCreditRule(DecimalValue(Control(IdcHours).text));
}

// Right moves forward until the hours box has the focus, then wraps to the participation box. Left
// moves back until the participation box, then jumps to the hours box.
void EntryLogic::KeyNav(bool right)
{
    if (ended)
        return;
    const int target = right ? IdcHours : IdcParticipated;
    if (focus != target)
        SetFocus(NextInTabOrder(focus, right));
    else
        SetFocus(right ? IdcParticipated : IdcHours);
}

void EntryLogic::OnEnter()
{
    if (ended)
        return;
    // State 0 is plain Enter and state 1 comes with the note editor. State 2 marks the pass that
    // closes the editor, whose return here only resets the state.
    switch (enterState) {
    case 0:
        if (focus == IdcOk || focus == IdcStudies)
            FinishEntry();
        else
            SetFocus(NextInTabOrder(focus, true));
        break;
    case 1:
        enterState = 2;
        ApplyCreditRule(DecimalValue(Control(IdcHours).text));
        store_.StoreCredit(entryMonth, entrySlot, credit);
        // Leaving the note box closes the editor, which comes back here.
        SetFocus(IdcParticipated);
        break;
    default:
        enterState = 0;
        break;
    }
}

void EntryLogic::PressEnter()
{
    switch (focus) {
    case IdcCancel:
        Cancel();
        break;
    case IdcNotes:
        OpenNoteEditor();
        break;
    case IdcMonthButton:
        OpenMonthList();
        break;
    case IdcMonthListOk:
        CloseMonthList();
        break;
    default:
        OnEnter();
        break;
    }
}

void EntryLogic::Cancel()
{
    // The note editor loses the focus as the dialog closes: a note being
    // typed is stored, whichever way the dialog is cancelled.
    if (!ended && IsShown(IdcNoteEdit))
        CloseNoteEditor();
    // A note kept is in the group already: the owner saves it now, as it
    // does a stored report.
    if (!ended && changed)
        owner_.UpdateStatus();
    ended = true;
    stored = false;
}

void EntryLogic::Escape()
{
    if (ended)
        return;
    // While the note editor is shown, Escape acts as Enter.
    if (IsShown(IdcNoteEdit))
        OnEnter();
    else
        Cancel();
}

bool EntryLogic::TypeChar(int id, QChar c)
{
    // Only the shown boxes IdcPubs..IdcStudies (139..143) take characters.
    if (ended || id < IdcPubs || id > IdcStudies || !IsShown(id))
        return false;
    EntryControl& box = Ctl(id);
    switch (NumEditFilter(c)) {
    case NumEditAction::Drop:
        return false;
    // The "0" is left selected, so the next digit replaces it.
    case NumEditAction::Zero:
        box.text = QStringLiteral("0");
        box.selectionStart = 0;
        box.selectionLength = 1;
        return true;
    case NumEditAction::Pass:
        break;
    }
    // The edit control's own processing: a character replaces the selection,
    // backspace deletes it or the character before the caret.
    int start = std::clamp(box.selectionStart, 0, static_cast<int>(box.text.size()));
    int length = std::clamp(box.selectionLength, 0, static_cast<int>(box.text.size()) - start);
    // Example: "123" with the caret at 3 becomes "12" with the caret at 2. Typing '4' over "12"
    // with all of it selected gives "4" with the caret at 1.
    if (c == QChar(8)) {
        if (length == 0 && start > 0) {
            --start;
            length = 1;
        }
        box.text.remove(start, length);
    } else {
        box.text.replace(start, length, c);
        ++start;
    }
    box.selectionStart = start;
    box.selectionLength = 0;
    return true;
}

void EntryLogic::SetEditText(int id, const QString& text)
{
    if (ended || Control(id).kind != EntryControlKind::Edit)
        return;
    EntryControl& box = Ctl(id);
    box.text = text;
    // Unlike SetText, this puts the caret after the new text.
    box.selectionStart = static_cast<int>(text.size());
    box.selectionLength = 0;
}

void EntryLogic::SetSelection(int id, int start, int length)
{
    if (Control(id).kind != EntryControlKind::Edit)
        return;
    EntryControl& box = Ctl(id);
    // Example: start 5 and length 3 on "12" give start 2 and length 0.
    box.selectionStart = std::clamp(start, 0, static_cast<int>(box.text.size()));
    box.selectionLength = std::clamp(length, 0, static_cast<int>(box.text.size()) - box.selectionStart);
}

} // namespace rekol
