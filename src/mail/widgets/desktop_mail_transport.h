#pragma once

#include "mail/mail_transport.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace rekol {

// The desktop program's mail transport: the one the settings file
// configures (ConfiguredMailTransport), sending in the background under a
// progress dialog over `owner` (CBackgroundMailTransport). When no server is
// set, Open asks whether to set one up now and opens the mail settings
// dialog; what is saved there is used at once.
class CDesktopMailTransport : public MailTransport {
public:
    CDesktopMailTransport(QString settingsPath, QWidget* owner);

    OpenResult Open() override;
    SendResult SendMail(const MailMessage& message, std::uint32_t flags) override;
    void Cancel() override;

private:
    // The transport of the settings file as it is now.
    void Configure();
    // Asks whether to set up a server now; true when the user saved one.
    bool OfferMailSettings();

    QString settingsPath_;
    QPointer<QWidget> owner_;
    std::unique_ptr<MailTransport> transport_;
    bool serverSet_ = false;
};

} // namespace rekol
