// The report entry, opened for one publisher.
#include "entry/widgets/entry_dlg.h"
#include "main/widgets/reports_dlg.h"

namespace rekol {

void CReportsDlg::RunEntryDialog(int recordIndex, const EntryDraft* draft)
{
    // The entry tells its owner who reported last and when to refresh, which
    // is when it has stored a report: the group is saved then.
    struct Owner : EntryOwner {
        explicit Owner(CReportsDlg& w) : window(w) {}
        void SetLastRegistered(const QString& name) override { window.SetLastRegistered(name); }
        void UpdateStatus() override { window.SaveAfterStore(); }
        CReportsDlg& window;
    } owner(*this);
    // What the entry says is shown as the window's own messages.
    auto say = [this](const Failure& message) {
        if (message.reason.isEmpty())
            Messages().ShowMessage(message.Text(), MessageButtons::Ok, message.icon);
        else
            Messages().ShowFailure(message.Text(), message.reason);
    };
    CEntryDlg entry(Group(), owner, recordIndex, say, this);
    if (draft)
        entry.Resume(*draft);
    openEntry_ = &entry.Logic();
    entry.exec();
    openEntry_ = nullptr;
    // Only the program's end closes the dialog without its logic ending.
    if (const std::optional<EntryDraft> unfinished = entry.Logic().Unfinished())
        model_.KeepDraft(*unfinished);
    else
        model_.DropDraft();
}

} // namespace rekol
