#include "mail/widgets/desktop_mail_transport.h"

#include "mail/password_store.h"
#include "mail/widgets/background_mail_transport.h"
#include "mail/widgets/mail_settings_dlg.h"
#include "res/string_table.h"
#include "res/widgets/message_box.h"

namespace rekol {

CDesktopMailTransport::CDesktopMailTransport(QString settingsPath, QWidget* owner)
    : settingsPath_(std::move(settingsPath))
    , owner_(owner)
    , smtp_(std::make_unique<SmtpTransport>(ConfiguredMailSettings(settingsPath_)))
{
}

OpenResult CDesktopMailTransport::Open()
{
    OpenResult opened = smtp_->Open();
    if (opened.state == MailNoLibrary && OfferMailSettings()) {
        smtp_ = std::make_unique<SmtpTransport>(ConfiguredMailSettings(settingsPath_));
        opened = smtp_->Open();
    }
    return opened;
}

SendResult CDesktopMailTransport::SendMail(const MailMessage& message, std::uint32_t flags)
{
    CBackgroundMailTransport background(*smtp_, owner_);
    return background.SendMail(message, flags);
}

void CDesktopMailTransport::Cancel()
{
    smtp_->Cancel();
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
