#include "entry/entry_logic.h"
#include "data/report_period.h"
#include "entry/decimal_text.h"
#include "entry/num_edit.h"
#include "res/dialog_template.h"
#include "res/string_table.h"

#include <algorithm>
#include <utility>

namespace rekol {
namespace {

struct ControlSeed {
    int id;
    EntryControlKind kind;
    bool visible;
};

// Template 107 as it starts: every control visible but check box 1050; the
// texts are the template's.
constexpr ControlSeed kTemplate[] = {
    {IdcOk, EntryControlKind::PushButton, true},
    {IdcCancel, EntryControlKind::PushButton, true},
    {IdcNotes, EntryControlKind::PushButton, true},
    {IdcMonthButton, EntryControlKind::PushButton, true},
    {IdcPubs, EntryControlKind::Edit, true},
    {IdcVideos, EntryControlKind::Edit, true},
    {IdcHours, EntryControlKind::Edit, true},
    {IdcReturnVisits, EntryControlKind::Edit, true},
    {IdcStudies, EntryControlKind::Edit, true},
    {IdcMonthName, EntryControlKind::Static, true},
    {IdcLabelPubs, EntryControlKind::Static, true},
    {IdcLabelVideos, EntryControlKind::Static, true},
    {IdcLabelHours, EntryControlKind::Static, true},
    {IdcLabelReturnVisits, EntryControlKind::Static, true},
    {IdcLabelStudies, EntryControlKind::Static, true},
    {IdcCredit, EntryControlKind::Static, true},
    {IdcName, EntryControlKind::Static, true},
    {IdcStatus, EntryControlKind::Static, true},
    {IdcAppointment, EntryControlKind::Static, true},
    {IdcMonthList, EntryControlKind::ListBox, true},
    {IdcWarnings, EntryControlKind::Static, true},
    {IdcMonthListOk, EntryControlKind::PushButton, true},
    {IdcNoteEdit, EntryControlKind::Edit, true},
    {IdcGroup, EntryControlKind::Static, true},
    {IdcAuxPioneer, EntryControlKind::CheckBox, false},
    {IdcUnderOneHour, EntryControlKind::CheckBox, true},
    {IdcParticipated, EntryControlKind::CheckBox, true},
    {IdcHints, EntryControlKind::Static, true},
    {IdcCreditHint, EntryControlKind::Static, true},
};

// The text template 107 gives control `id`, in the program's language.
QString TemplateText(int id)
{
    for (const ControlTemplate& c : FindDialogTemplate(IDD_ENTRY)->controls)
        if (c.id == id)
            return ControlText(c);
    return {};
}

// The five number boxes with their labels.
constexpr int kBoxes[] = {IdcPubs, IdcVideos, IdcHours, IdcReturnVisits, IdcStudies};
constexpr int kLabels[] = {IdcLabelPubs, IdcLabelVideos, IdcLabelHours, IdcLabelReturnVisits, IdcLabelStudies};

// What the list hides while it is open, and shows again once it is closed
// (the credit comes back with the month).
constexpr int kHiddenByMonthList[] = {IdcNotes, IdcCredit, IdcOk, IdcCancel, IdcMonthButton, IdcGroup};
constexpr int kShownAfterMonthList[] = {IdcNotes, IdcOk, IdcCancel, IdcMonthButton, IdcGroup};

} // namespace

EntryLogic::EntryLogic(GroupData& group, EntryOwner& owner, int index)
    : group_(group)
    , owner_(owner)
    , recordIndex(index)
    , rules_(group, index)
    , noteEditor_(rules_)
    , monthList_(group.language)
{
    static_assert(std::size(kTemplate) == std::tuple_size_v<decltype(controls_)>);
    for (std::size_t k = 0; k < controls_.size(); ++k) {
        controls_[k].id = kTemplate[k].id;
        controls_[k].kind = kTemplate[k].kind;
        controls_[k].visible = kTemplate[k].visible;
        controls_[k].text = TemplateText(kTemplate[k].id);
    }
    SetText(IdcCreditHint, LoadResString(IDS_CREDIT_HINT));
}

// --- controls ---

const EntryControl& EntryLogic::Control(int id) const
{
    for (const EntryControl& c : controls_)
        if (c.id == id)
            return c;
    static const EntryControl none = [] {
        EntryControl c;
        c.visible = false;
        return c;
    }();
    return none;
}

EntryControl& EntryLogic::Ctl(int id) { return const_cast<EntryControl&>(Control(id)); }

void EntryLogic::Show(int id, bool visible)
{
    if (Control(id).id != 0)
        Ctl(id).visible = visible;
}

void EntryLogic::SetText(int id, const QString& text)
{
    if (Control(id).id == 0)
        return;
    EntryControl& c = Ctl(id);
    c.text = text;
    // Setting an edit box's text puts the caret at its start.
    c.selectionStart = 0;
    c.selectionLength = 0;
}

void EntryLogic::Check(int id, bool checked)
{
    if (Control(id).id != 0)
        Ctl(id).checked = checked;
}

QString EntryLogic::ToolTip(int id) const
{
    return id == IdcParticipated ? LoadResString(IDS_PARTICIPATED_TIP) : QString();
}

QString EntryLogic::Description(int id) const
{
    // The note and its button: the credit hours are typed there.
    return id == IdcNoteEdit || id == IdcNotes ? LoadResString(IDS_CREDIT_HINT) : QString();
}

std::vector<Failure> EntryLogic::TakeMessages() { return std::exchange(messages_, {}); }

// --- showing a month ---

void EntryLogic::Open()
{
    if (recordIndex < 1 || recordIndex > group_.publisherCount) {
        ended = true;
        return;
    }
    entryMonth = group_.reportMonth;
    entrySlot = group_.yearSlot;

    caption = rules_.DisplayName();
    SetText(IdcName, caption);

    monthList_.Follow(entryMonth);
    EntryControl& list = Ctl(IdcMonthList);
    list.lines = monthList_.Lines();
    list.currentRow = entryMonth;
    Show(IdcMonthList, false);
    Show(IdcMonthListOk, false);
    Show(IdcNoteEdit, false);

    // Decided once, by the month the entry opens on.
    pioneerFlag = rules_.Pioneer(entryMonth, entrySlot);
    Ctl(IdcMonthButton).variableFont = true;
    SetText(IdcMonthButton, LoadResString(IDS_LATE_MONTH_BUTTON));

    const MonthShown shown = LoadMonth();
    // The boxes follow the participation as stored: hours stored without it
    // tick the box but ask for nothing until it is clicked.
    ApplyVisibility(rules_.Fields(shown.participationStored, pioneerFlag));
    focus = IdcParticipated;
}

void EntryLogic::ApplyVisibility(const EntryFields& fields)
{
    for (int id : kBoxes)
        Show(id, false);
    for (int id : kLabels)
        Show(id, false);
    Show(IdcLabelHours, fields.hours);
    Show(IdcHours, fields.hours);
    Show(IdcLabelStudies, fields.studies);
    Show(IdcStudies, fields.studies);
    Show(IdcUnderOneHour, false);
    Show(IdcParticipated, true);
    ShowHints();
}

MonthShown EntryLogic::LoadMonth()
{
    for (int k = 0; k < 5; ++k) {
        Ctl(kLabels[k]).variableFont = true;
        SetText(kLabels[k], LoadResString(IDS_ENTRY_LABEL_FIRST + k));
    }
    SetText(IdcMonthName, GetMonthName(entryMonth, false, group_.language));

    const MonthShown shown = rules_.Load(entryMonth, entrySlot, pioneerFlag);
    if (shown.failure)
        Say(*shown.failure);
    hoursValue = shown.hours;
    studiesValue = shown.studies;
    participated = shown.participationStored;
    ShowCredit();

    SetText(IdcVideos, QString::number(shown.videos));
    SetText(IdcPubs, QString::number(shown.pubs));
    SetText(IdcReturnVisits, QString::number(shown.returnVisits));
    SetText(IdcStudies, QString::number(shown.studies));
    Check(IdcUnderOneHour, false);
    Check(IdcParticipated, participated);
    SetText(IdcHours, QString::number(shown.hours));

    SyncParticipation();
    ShowStatusLabels(shown);
    ShowWarnings();
    ShowHints();
    noteEditor_.Drop();
    loaded_ = Draft();
    return shown;
}

void EntryLogic::SyncParticipation()
{
    if (ReportRules::HoursImplyParticipation(Control(IdcHours).text)) {
        Check(IdcParticipated, true);
        participated = true;
    }
}

void EntryLogic::ShowStatusLabels(const MonthShown& shown)
{
    const EntryFields fields = rules_.Fields(participated, pioneerFlag);
    SetText(IdcStatus, shown.statusLabel == 0 ? QString() : LoadResString(shown.statusLabel));
    if (fields.auxPioneer) {
        Check(IdcAuxPioneer, shown.report.auxPioneer);
        Show(IdcAuxPioneer, true);
        Show(IdcStatus, false);
    } else {
        Show(IdcAuxPioneer, false);
        Show(IdcStatus, true);
    }
    SetText(IdcAppointment, shown.appointmentLabel == 0 ? QString() : LoadResString(shown.appointmentLabel));
    SetText(IdcGroup, LoadResString(IDS_GROUP) + QStringLiteral(" %1").arg(shown.groupNumber));
    Show(IdcCredit, fields.credit);
    // Said where the credit applies: a regular pioneer's month.
    Show(IdcCreditHint, fields.credit);
}

void EntryLogic::ShowWarnings()
{
    Ctl(IdcWarnings).variableFont = true;
    // While the list is open a late month does not say yet whether a change
    // still counts.
    SetText(IdcWarnings, WarningText(rules_.Warnings(!monthList_.IsOpen()), group_.language));
}

void EntryLogic::ShowHints()
{
    Ctl(IdcHints).variableFont = true;
    SetText(IdcHints, HintLines(rules_.Hints(entryMonth, Typed()), group_.language));
}

void EntryLogic::ShowCredit()
{
    // Only a regular pioneer's month has a credit display to update.
    if (rules_.Fields(participated, pioneerFlag).credit)
        SetText(IdcCredit, rules_.CreditText());
}

void EntryLogic::ApplyCreditRule(int h)
{
    rules_.ApplyCredit(h);
    ShowCredit();
    ShowHints();
}

// --- the ticks ---

TypedReport EntryLogic::Typed() const
{
    return {.participated = IsChecked(IdcParticipated),
            .auxPioneer = IsChecked(IdcAuxPioneer),
            .pioneer = pioneerFlag,
            .hours = Control(IdcHours).text,
            .studies = Control(IdcStudies).text,
            .asked = {.auxPioneer = IsShown(IdcAuxPioneer),
                      .hours = IsShown(IdcHours),
                      .studies = IsShown(IdcStudies),
                      .credit = IsShown(IdcCredit)}};
}

void EntryLogic::ClickParticipated()
{
    if (ended || !IsShown(IdcParticipated))
        return;
    TypedReport report = Typed();
    rules_.SetParticipated(report, !report.participated);
    ParticipatedChanged(report);
}

void EntryLogic::ClickAuxPioneer()
{
    if (ended || !IsShown(IdcAuxPioneer))
        return;
    TypedReport report = Typed();
    rules_.SetAuxPioneer(report, !report.auxPioneer);
    Check(IdcAuxPioneer, report.auxPioneer);
    pioneerFlag = report.pioneer;
    ApplyVisibility(report.asked);
    ParticipatedChanged(report);
}

void EntryLogic::ParticipatedChanged(const TypedReport& report)
{
    participated = report.participated;
    Check(IdcParticipated, participated);
    Show(IdcLabelHours, report.asked.hours);
    Show(IdcHours, report.asked.hours);
    Show(IdcLabelStudies, report.asked.studies);
    Show(IdcStudies, report.asked.studies);
    if (!participated) {
        // The figures the rules cleared.
        SetText(IdcHours, report.hours);
        SetText(IdcStudies, report.studies);
        hoursValue = 0;
        studiesValue = 0;
    }
    enterState = 0;
    ShowHints();
}

// --- focus, tab order and selections ---

int EntryLogic::NextInTabOrder(int from, bool forward) const
{
    const int n = static_cast<int>(EntryTabOrder.size());
    const auto it = std::find(EntryTabOrder.begin(), EntryTabOrder.end(), from);
    int k = it == EntryTabOrder.end() ? (forward ? -1 : n) : static_cast<int>(it - EntryTabOrder.begin());
    for (int step = 0; step < n; ++step) {
        k = (k + (forward ? 1 : n - 1)) % n;
        if (IsShown(EntryTabOrder[static_cast<std::size_t>(k)]))
            return EntryTabOrder[static_cast<std::size_t>(k)];
    }
    return from;
}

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
    box.selectionStart += box.selectionLength;
    box.selectionLength = 0;
}

void EntryLogic::HoursLeft()
{
    if (!ended)
        ApplyCreditRule(DecimalValue(Control(IdcHours).text));
}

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

bool EntryLogic::TypeChar(int id, QChar c)
{
    if (ended || id < IdcPubs || id > IdcStudies || !IsShown(id))
        return false;
    EntryControl& box = Ctl(id);
    switch (NumEditFilter(c)) {
    case NumEditAction::Drop:
        return false;
    case NumEditAction::Zero:
        box.text = QStringLiteral("0");
        box.selectionStart = 0;
        box.selectionLength = 1;
        ShowHints();
        return true;
    case NumEditAction::Pass:
        break;
    }
    // The edit control's own processing: a character replaces the selection,
    // backspace deletes it or the character before the caret.
    int start = std::clamp(box.selectionStart, 0, static_cast<int>(box.text.size()));
    int length = std::clamp(box.selectionLength, 0, static_cast<int>(box.text.size()) - start);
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
    ShowHints();
    return true;
}

void EntryLogic::SetEditText(int id, const QString& text)
{
    if (ended || Control(id).kind != EntryControlKind::Edit)
        return;
    EntryControl& box = Ctl(id);
    box.text = text;
    box.selectionStart = static_cast<int>(text.size());
    box.selectionLength = 0;
    ShowHints();
}

void EntryLogic::SetSelection(int id, int start, int length)
{
    if (Control(id).kind != EntryControlKind::Edit)
        return;
    EntryControl& box = Ctl(id);
    box.selectionStart = std::clamp(start, 0, static_cast<int>(box.text.size()));
    box.selectionLength = std::clamp(length, 0, static_cast<int>(box.text.size()) - box.selectionStart);
}

// --- the Enter key, OK and Cancel ---

void EntryLogic::OnEnter()
{
    if (ended)
        return;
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
        rules_.StoreCredit();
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
    if (!ended && rules_.Changed())
        owner_.UpdateStatus();
    ended = true;
    stored = false;
}

void EntryLogic::Escape()
{
    if (ended)
        return;
    if (IsShown(IdcNoteEdit))
        OnEnter();
    else
        Cancel();
}

void EntryLogic::FailOn(int id)
{
    // The focus never goes to a box that cannot be seen: hours typed by an
    // auxiliary pioneer who was then unticked show their box again, with its
    // label, to be mended.
    if (!IsShown(id)) {
        Show(id, true);
        Show(kLabels[id - IdcPubs], true);
        ShowHints();
    }
    SetFocus(id);
    SelectAll(id);
}

bool EntryLogic::FinishEntry()
{
    if (ended)
        return false;
    // The note of a resumed draft goes in with its report.
    const StoreResult result = rules_.Store(entryMonth, Typed(), noteEditor_.Held());
    if (result.failure) {
        Say(*result.failure);
        // A draft's note the file cannot hold opens the note editor to be
        // mended.
        if (result.field == EntryField::Note)
            OpenNoteEditor();
        else
            FailOn(result.field == EntryField::Studies ? IdcStudies : IdcHours);
        return false;
    }
    hoursValue = result.hours;
    studiesValue = result.studies;
    participated = result.participated;
    if (result.written)
        owner_.SetLastRegistered(rules_.DisplayName());
    owner_.UpdateStatus();
    ended = true;
    stored = true;
    return true;
}

// --- the month list ---

void EntryLogic::ShowMonthList(bool open)
{
    Show(IdcMonthList, open);
    Show(IdcMonthListOk, open);
    if (open) {
        for (int id : kHiddenByMonthList)
            Show(id, false);
    } else {
        for (int id : kShownAfterMonthList)
            Show(id, true);
    }
}

void EntryLogic::OpenMonthList()
{
    if (ended || !IsShown(IdcMonthButton) || !monthList_.Open())
        return;
    ShowMonthList(true);
    SetFocus(IdcMonthList);
}

void EntryLogic::SelectMonth(int m)
{
    if (ended || !monthList_.Select(m))
        return;
    Ctl(IdcMonthList).currentRow = m;
    entryMonth = m;
    LoadMonth();
    // The hours and studies boxes follow the participation of the month now
    // shown, whichever month it is.
    ApplyVisibility(rules_.Fields(participated, pioneerFlag));
}

void EntryLogic::CloseMonthList()
{
    if (ended || !monthList_.Close())
        return;
    ShowMonthList(false);
    SetFocus(IdcParticipated);
    LoadMonth();
}

// --- the note editor ---

void EntryLogic::OpenNoteEditor()
{
    if (ended || !IsShown(IdcNotes))
        return;
    enterState = 1;
    Show(IdcMonthButton, false);
    Show(IdcNoteEdit, true);
    SetText(IdcNoteEdit, noteEditor_.OpeningText());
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

bool EntryLogic::KeepNote(const QString& text)
{
    const NoteKept kept = noteEditor_.Keep(text, DecimalValue(Control(IdcHours).text));
    if (kept.failure) {
        Say(*kept.failure);
        return false;
    }
    ShowCredit();
    ShowHints();
    loaded_.note = rules_.Note();
    return true;
}

// --- a report left unfinished ---

EntryDraft EntryLogic::Draft() const
{
    return {.record = recordIndex,
            .name = rules_.DisplayName(),
            .month = entryMonth,
            .yearSlot = entrySlot,
            .participated = IsChecked(IdcParticipated),
            .auxPioneer = IsChecked(IdcAuxPioneer),
            .hours = Control(IdcHours).text,
            .studies = Control(IdcStudies).text,
            .note = IsShown(IdcNoteEdit) ? Control(IdcNoteEdit).text : noteEditor_.OpeningText()};
}

std::optional<EntryDraft> EntryLogic::Unfinished() const
{
    if (ended || recordIndex < 1 || recordIndex > group_.publisherCount)
        return std::nullopt;
    EntryDraft draft = Draft();
    if (draft == loaded_)
        return std::nullopt;
    return draft;
}

void EntryLogic::Resume(const EntryDraft& draft)
{
    if (ended || draft.month < 0 || draft.month >= layout::MonthCount || draft.yearSlot < 0 || draft.yearSlot > 2)
        return;
    // Another month is shown as the month list shows it.
    if (draft.month != entryMonth || draft.yearSlot != entrySlot) {
        entryMonth = draft.month;
        entrySlot = static_cast<std::uint8_t>(draft.yearSlot);
        monthList_.Follow(entryMonth);
        Ctl(IdcMonthList).currentRow = entryMonth;
        LoadMonth();
        ApplyVisibility(rules_.Fields(participated, pioneerFlag));
    }
    // The ticks as clicks, so that the boxes follow them.
    if (IsShown(IdcAuxPioneer) && IsChecked(IdcAuxPioneer) != draft.auxPioneer)
        ClickAuxPioneer();
    if (IsChecked(IdcParticipated) != draft.participated)
        ClickParticipated();
    if (IsShown(IdcHours))
        SetText(IdcHours, draft.hours);
    if (IsShown(IdcStudies))
        SetText(IdcStudies, draft.studies);
    HoursLeft();
    if (draft.note != rules_.Note())
        noteEditor_.Hold(draft.note);
    SetFocus(IdcOk);
}

} // namespace rekol
