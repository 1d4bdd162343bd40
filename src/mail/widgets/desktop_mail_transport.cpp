/*
 * Picks the transport that the settings file configures. When Open finds no server set, it lets
 * the user set one up and then opens again with what was saved.
 */
#include "mail/widgets/desktop_mail_transport.h"

#include "mail/mail_system.h"
#include "mail/widgets/background_mail_transport.h"
#include "mail/widgets/mail_settings_dlg.h"
#include "res/string_table.h"
#include "res/widgets/message_box.h"

namespace rekol {

CDesktopMailTransport::CDesktopMailTransport(QString settingsPath, QWidget* owner)
    : settingsPath_(std::move(settingsPath))
    , owner_(owner)
{
    Configure();
}

void CDesktopMailTransport::Configure()
{
    const MailSettings settings = ConfiguredMailSettings(settingsPath_);
    // A server field that is blank or holds only spaces counts as no server.
    serverSet_ = !settings.server.trimmed().isEmpty();
    transport_ = ConfiguredMailTransport(settings);
}

OpenResult CDesktopMailTransport::Open()
{
    OpenResult opened = transport_->Open();
    // Only a server can be set up here: a mail system that could not be
    // loaded is said as it is.
    if (opened.state == MailNoLibrary && !serverSet_ && OfferMailSettings()) {
        Configure();
        opened = transport_->Open();
    }
    return opened;
}

SendResult CDesktopMailTransport::SendMail(const MailMessage& message, std::uint32_t flags)
{
    // Wrapped anew on each send, so a transport replaced by Configure is the one that gets used.
    CBackgroundMailTransport background(*transport_, owner_);
    return background.SendMail(message, flags);
}

void CDesktopMailTransport::Cancel()
{
    transport_->Cancel();
}

bool CDesktopMailTransport::OfferMailSettings()
{
    if (ShowMessageBox(LoadResString(IDS_CONFIGURE_MAIL), MessageButtons::YesNo, MessageIcon::Question) !=
        MessageAnswer::Yes)
        return false;
    const std::unique_ptr<PasswordStore> keyring = SystemPasswordStore();
    CMailSettingsDlg settings(settingsPath_, keyring.get(), owner_);
    return settings.exec() == QDialog::Accepted;
}

} // namespace rekol
