#pragma once

#include "entry/entry_logic.h"
#include "res/widgets/template_dialog.h"

#include <functional>

namespace rekol {

// How the window that opens the entry shows a message of the entry: in a
// message box, as it shows its own.
using ShowEntryMessage = std::function<void(const Failure&)>;

// The report entry dialog (template IDD_ENTRY): one publisher's report for
// one month. Every rule is EntryLogic's; this class forwards each event of
// the controls to it and then shows the state it leaves: texts, ticks,
// visibility, edit selections, the focus, the messages to show (through
// `say`) and the end of the dialog.
//
// The keyboard follows the dialog manager the entry was designed for: Enter
// is the OK command wherever the focus is, except on another push button,
// which then runs its own command; Escape ends the note editor, elsewhere
// it cancels; Tab and Shift+Tab go through the logic's tab order, which
// skips hidden controls.
class CEntryDlg : public CTemplateDialog {
    Q_OBJECT

public:
    CEntryDlg(GroupData& group, EntryOwner& owner, int recordIndex, ShowEntryMessage say, QWidget* parent = nullptr);

    const EntryLogic& Logic() const { return logic_; }
    // Goes on with a report left unfinished (EntryLogic::Resume).
    void Resume(const EntryDraft& draft);

    void reject() override;

protected:
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ConnectControls();
    // Runs one event of the logic and shows what it changed. Focus changes
    // the widgets make while this runs are the dialog's own, not the user's.
    void Forward(const std::function<void()>& handler);
    void Render();
    void RenderControl(const EntryControl& control);
    void ReportFocus(QWidget* widget);
    void ReportSelection(int id);
    int IdOf(const QObject* widget) const;

    EntryLogic logic_;
    ShowEntryMessage say_;
    int busy_ = 0;
    bool closing_ = false;
};

} // namespace rekol
