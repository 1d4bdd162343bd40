#pragma once

#include "data/group_data.h"
#include "entry/entry_controls.h"
#include "entry/entry_draft.h"
#include "entry/entry_owner.h"
#include "entry/month_list.h"
#include "entry/note_editor.h"
#include "entry/report_rules.h"
#include "res/failure.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace rekol {

// The report entry dialog without its widgets: the entry of one publisher's
// report for one month. Every control's state, the focus and the messages
// to show are outputs here; the dialog (CEntryDlg) renders them and forwards
// each event to the matching method below. This class keeps what belongs to
// the dialog: the controls, the focus and the tab order, the selections of
// the edit boxes, the Enter key's states, which box is shown when; what the
// report is, what is checked and how it is stored is ReportRules'.
class EntryLogic {
public:
    EntryLogic(GroupData& group, EntryOwner& owner, int recordIndex);
    // The note editor refers to the rules.
    EntryLogic(const EntryLogic&) = delete;
    EntryLogic& operator=(const EntryLogic&) = delete;

    // --- events of the dialog ---
    // Dialog initialisation: copies the record and shows the report month.
    void Open();
    // Clicks (the Space key on a focused check box is a click too).
    void ClickParticipated();
    void ClickAuxPioneer();
    // The OK command: Enter on a control that is not a push button, or
    // button 1. Runs the Enter-key logic in front of FinishEntry.
    void OnEnter();
    // The Enter key as the dialog routes it: a focused push button other than
    // 1 runs its own command, everything else is the OK command.
    void PressEnter();
    // Cancel command (button 2): ends without storing.
    void Cancel();
    // The Escape key: in the note editor it ends the editor as Enter does,
    // keeping the note; elsewhere it is the Cancel command.
    void Escape();
    void OpenNoteEditor();  // button 3
    void CloseNoteEditor(); // edit box 163 lost the focus
    void HoursLeft();       // edit box 141 lost the focus
    void OpenMonthList();   // button 129
    void SelectMonth(int m);
    void CloseMonthList();  // list 158 lost the focus, double click, button 160
    // A character typed in one of the number boxes 139..143, through their
    // filter; false when it was dropped.
    bool TypeChar(int id, QChar c);
    // Left (false) or right (true) arrow key in a number box.
    void KeyNav(bool right);
    // The focus moved to control `id`, by the user or by the logic itself;
    // runs the focus-loss handler of the control that had it. An edit box
    // that gets the focus this way has its whole text selected; the box that
    // loses it keeps no selection, so that only the box that takes the keys
    // shows one.
    void SetFocus(int id);
    // Tab (forward) or Shift+Tab.
    void Tab(bool forward);
    // The edit box's own processing changed its text (pasting, the Delete
    // key, the note being typed); the caret goes to the end.
    void SetEditText(int id, const QString& text);
    void SetSelection(int id, int start, int length);

    // --- a report left unfinished ---
    // What is typed, while the entry has not ended and it differs from what
    // the month shown holds: the draft kept when the program must end with
    // the dialog open.
    std::optional<EntryDraft> Unfinished() const;
    // After Open: goes on with `draft`, on its month, with its ticks, texts
    // and note, and the focus on OK, so that Enter stores it. Its note is
    // stored with the report, or when the note editor closes on it.
    void Resume(const EntryDraft& draft);

    // --- outputs ---
    const EntryControl& Control(int id) const;
    // The tooltip of a control, empty when it has none.
    QString ToolTip(int id) const;
    // What a screen reader says of a control besides its name, empty for most.
    QString Description(int id) const;
    // The control a move to the next or previous control reaches from `from`.
    int NextInTabOrder(int from, bool forward) const;
    const QString& Caption() const { return caption; }
    // The control that has the focus. The dialog gives the focus to it after
    // every event and reports each move the user makes through SetFocus.
    int Focus() const { return focus; }
    bool Ended() const { return ended; }
    bool Stored() const { return stored; } // ended through FinishEntry
    // The messages the entry has to say since they were last taken, in
    // order: the dialog shows each in a message box. Every message of the
    // entry is a Failure of ReportRules.
    std::vector<Failure> TakeMessages();

    // --- state ---
    int EntryMonth() const { return entryMonth; }
    const PublisherRecord& RecordCopy() const { return rules_.RecordCopy(); }
    unsigned StudiesValue() const { return studiesValue; }
    int HoursValue() const { return hoursValue; }
    bool Participated() const { return participated; }
    bool PioneerFlag() const { return pioneerFlag; }
    const QString& Note() const { return rules_.Note(); }
    int NoteNumber() const { return rules_.NoteNumber(); }
    bool NoteRefused() const { return noteEditor_.Refused(); }
    std::uint8_t Credit() const { return rules_.Credit(); }
    const QString& CreditText() const { return rules_.CreditText(); }
    bool Changed() const { return rules_.Changed(); }
    bool IsLate() const { return rules_.IsLate(); }
    bool NotCounted() const { return rules_.NotCounted(); }
    int EnterState() const { return enterState; }
    bool MonthListMode() const { return monthList_.IsOpen(); }

    // Hours typed tick the participation box; the boxes shown stay as they
    // are.
    void SyncParticipation();

private:
    EntryControl& Ctl(int id);
    void Show(int id, bool visible);
    void SetText(int id, const QString& text);
    void Check(int id, bool checked);
    bool IsShown(int id) const { return Control(id).visible; }
    bool IsChecked(int id) const { return Control(id).checked; }
    void Say(const Failure& failure) { messages_.push_back(failure); }

    // Shows month entryMonth in entrySlot; the boxes shown stay as they are.
    MonthShown LoadMonth();
    // Shows the boxes `fields` asks for and hides those never shown.
    void ApplyVisibility(const EntryFields& fields);
    void ShowStatusLabels(const MonthShown& shown);
    void ShowWarnings();
    // What looks unlikely in the report as the boxes hold it, recomputed
    // whenever a tick, a figure, the boxes shown or the credit change.
    void ShowHints();
    // The credit text of the month shown, where it has a credit display.
    void ShowCredit();
    void ApplyCreditRule(int h);
    // The report as the boxes hold it.
    TypedReport Typed() const;
    bool FinishEntry();
    void ParticipatedChanged(const TypedReport& report);
    void FocusLost(int id);
    void FailOn(int id);
    void SelectAll(int id);
    void Deselect(int id);
    void ShowMonthList(bool open);
    // What the boxes hold now, as a draft.
    EntryDraft Draft() const;
    // Keeps `text` as the month's note, as closing the note editor does;
    // false when the file cannot hold it.
    bool KeepNote(const QString& text);

    GroupData& group_;
    EntryOwner& owner_;
    std::array<EntryControl, 29> controls_;

    // The dialog's state, under the names the dialog has always used.
    QString caption;
    int focus = 0;
    bool ended = false;
    bool stored = false;
    int hoursValue = 0;        // as loaded, cleared by unticking, as stored
    unsigned studiesValue = 0; // as loaded, cleared by unticking, as stored
    bool participated = false;
    int recordIndex = 0;
    int entryMonth = 0;
    std::uint8_t entrySlot = 0;
    bool pioneerFlag = false; // the hours box may be shown
    int enterState = 0; // 0 normal, 1 note editor open, 2 the next Enter is swallowed
    // The boxes as the month shown holds them (LoadMonth, a note kept).
    EntryDraft loaded_;
    std::vector<Failure> messages_;

    ReportRules rules_;
    NoteEditor noteEditor_;
    MonthList monthList_;
};

} // namespace rekol
