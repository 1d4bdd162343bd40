// The main window's buttons that reach the form, the mail system and the
// telephone.
#include "data/code_page.h"
#include "form/widgets/collect_dlg.h"
#include "mail/widgets/desktop_mail_transport.h"
#include "mail/widgets/mail_settings_dlg.h"
#include "mail/mail_system.h"
#include "services/desktop_telephony.h"
#include "services/dialing.h"
#include "services/reminder.h"
#include "main/reports_ids.h"
#include "services/send_results.h"
#include "main/widgets/reports_dlg.h"

#include <QListWidget>

namespace rekol {

void CReportsDlg::SendResults()
{
    // A transport is made from the settings path for each send and lives only for this call.
    CDesktopMailTransport transport(model_.SettingsPath(), this);
    const SendResultsOutcome sent = rekol::SendResults(Group(), transport, Messages());
    // Only a mailed outcome shows the notice here; no other outcome shows anything more from this
    // method.
    if (sent.outcome == SendOutcome::Mailed)
        Messages().ShowMessage(sent.notice, MessageButtons::Ok, MessageIcon::Information);
}

void CReportsDlg::ViewCollectionForm()
{
    CCollectDlg preview(Group(), this);
    preview.month = Group().reportMonth;
    preview.exec();
}

void CReportsDlg::DialSelected()
{
    // With no record for the current line there is nothing to dial, and the method does nothing.
    const std::optional<int> record = model_.RecordForEntry(list_->currentRow());
    if (!record)
        return;
    rekol::DialSelected(Group(), *record, model_.Contacts(), *ConfiguredTelephony(model_.SettingsPath()), Messages(),
                        model_.SettingsPath());
}

void CReportsDlg::NextPhone()
{
    // The number from the contacts is decoded by the group's language before it goes into the
    // phone field.
    SetDlgItemText(IDC_PHONE_NUMBER, DecodeAnsi(rekol::NextPhone(model_.Contacts()), Group().language));
}

void CReportsDlg::SendReminder()
{
    CDesktopMailTransport transport(model_.SettingsPath(), this);
    const SendReminderOutcome sent =
        rekol::SendReminder(Group(), model_.Contacts().selectedEmail, transport, Messages(),
                            ReminderOptionsFor(model_.RecordAt(list_->currentRow()), model_.Session().Today(),
                                               model_.SettingsPath()));
    // When nothing was sent, the list marks and the notice are left alone.
    if (!sent.sent)
        return;
    // The marks are refreshed from the reminder log before the notice, so the list already shows
    // the reminder while the message is up.
    UpdateListMarks();
    Messages().ShowMessage(sent.notice, MessageButtons::Ok, MessageIcon::Information);
}

void CReportsDlg::PreviewReminder() { rekol::PreviewReminder(Group(), Messages()); }

void CReportsDlg::OpenMailSettings()
{
    // The password store must outlive the dialog, which gets only its raw pointer; it lives until
    // this method returns.
    const std::unique_ptr<PasswordStore> keyring = SystemPasswordStore();
    CMailSettingsDlg settings(model_.SettingsPath(), keyring.get(), this);
    settings.exec();
}

} // namespace rekol
