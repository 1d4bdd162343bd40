#pragma once

#include "data/group_data.h"
#include "entry/entry_controls.h"
#include "entry/entry_draft.h"
#include "entry/entry_owner.h"
#include "entry/report_store.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace rekol {

// The report entry dialog without its widgets: the entry of one publisher's
// report for one month. It works on a private copy of the publisher's record
// and writes it back when the entry is finished; notes go into the group's
// note table at once. Every control's state and the focus are outputs here;
// the dialog (CEntryDlg) renders them and forwards each event to the matching
// method below. Months are 0..11; the year slot is the group's throughout.
// What is checked and stored, and how, is ReportStore's: this class decides
// when, from the controls.
class EntryLogic {
public:
    EntryLogic(GroupData& group, EntryOwner& owner, int recordIndex);
    // The store refers to recordCopy.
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
    // The control a move to the next or previous control reaches from `from`.
    int NextInTabOrder(int from, bool forward) const;
    const QString& Caption() const { return caption; }
    // The control that has the focus. The dialog gives the focus to it after
    // every event and reports each move the user makes through SetFocus.
    int Focus() const { return focus; }
    bool Ended() const { return ended; }
    bool Stored() const { return stored; } // ended through FinishEntry

    // --- state ---
    int EntryMonth() const { return entryMonth; }
    const PublisherRecord& RecordCopy() const { return recordCopy; }
    unsigned StudiesValue() const { return studiesValue; }
    int HoursValue() const { return hoursValue; }
    bool Participated() const { return participated; }
    bool PioneerFlag() const { return pioneerFlag; }
    const QString& Note() const { return note; }
    int NoteNumber() const { return noteNumber; }
    // The note editor last closed, or stayed open, without storing the text
    // typed: a character the file cannot hold, or no note entry to be had.
    bool NoteRefused() const { return noteRefused; }
    std::uint8_t Credit() const { return credit; }
    const QString& CreditText() const { return creditText; }
    bool Changed() const { return changed; }
    bool IsLate() const { return isLate; }
    bool NotCounted() const { return notCounted; }
    int EnterState() const { return enterState; }
    bool MonthListMode() const { return monthListMode; }

    // --- operations ---
    void LoadMonth();
    void ApplyVisibility();
    void SyncParticipation();
    void ShowStatusLabels();
    void ShowWarnings();
    bool FinishEntry();
    void ApplyCreditRule(int h);

private:
    EntryControl& Ctl(int id);
    void Show(int id, bool visible);
    void SetText(int id, const QString& text);
    void Check(int id, bool checked);
    bool IsShown(int id) const { return Control(id).visible; }
    bool IsChecked(int id) const { return Control(id).checked; }
    StatusKind MonthStatus(int m) const { return store_.MonthStatus(m, entrySlot); }
    QString MonthName(int m, bool withArticle) const;
    QString DisplayName() const;
    void ParticipatedChanged();
    void FocusLost(int id);
    void FailOn(int id);
    void SelectAll(int id);
    void Deselect(int id);
    // What the boxes hold now, as a draft.
    EntryDraft Draft() const;
    // Stores `text` as the month's note, as closing the note editor does;
    // false when the file cannot hold it.
    bool KeepNote(const QString& text);

    GroupData& group_;
    EntryOwner& owner_;
    std::array<EntryControl, 27> controls_;

    // The dialog's state, under the names the dialog has always used.
    QString caption;
    int focus = 0;
    bool ended = false;
    bool stored = false;
    unsigned videosValue = 0;
    unsigned pubsValue = 0;
    int hoursValue = 0;
    unsigned returnVisitsValue = 0;
    unsigned studiesValue = 0;
    QString note;
    bool participated = false;
    int recordIndex = 0;
    int entryMonth = 0;
    std::uint8_t entrySlot = 0;
    bool pioneerFlag = false; // the hours box may be shown
    int noteNumber = 0;
    bool noteRefused = false;
    std::uint8_t credit = 0;
    int enterState = 0; // 0 normal, 1 note editor open, 2 the next Enter is swallowed
    bool changed = false; // the note was edited, or the record was written back
    PublisherRecord recordCopy;
    // Of the month shown, set by ShowWarnings: not the report month; a
    // change to it will not reach the report of the report month.
    bool isLate = false;
    bool notCounted = false;
    bool monthListMode = false;
    QString creditText;
    // The boxes as the month shown holds them (LoadMonth, a note kept).
    EntryDraft loaded_;
    // The note of a resumed draft, not stored yet.
    std::optional<QString> pendingNote_;

    // Checks and stores the report in recordCopy and the group.
    ReportStore store_;
};

} // namespace rekol
