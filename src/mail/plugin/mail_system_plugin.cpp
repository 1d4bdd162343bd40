// The mail plugin (mail_plugin.h): libcurl's SMTP transport and IMAP
// mailbox, the reply parser and the system keyring, in a library of their
// own that the programs load when they first mail, read replies or read a
// password.
#include "mail/imap_reply_reader.h"
#include "mail/keychain_password_store.h"
#include "mail/mail_plugin.h"
#include "mail/smtp_transport.h"

#include <QObject>

namespace rekol {

class MailSystemPlugin : public QObject, public MailPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID REKOL_MAIL_PLUGIN_IID)
    Q_INTERFACES(rekol::MailPlugin)

public:
    std::unique_ptr<MailTransport> NewSmtpTransport(MailSettings settings, SmtpTimeouts timeouts) override
    {
        return std::make_unique<SmtpTransport>(std::move(settings), timeouts);
    }

    std::unique_ptr<PasswordStore> NewPasswordStore() override { return NewKeychainPasswordStore(); }

    std::unique_ptr<ReplyReader> NewReplyReader(MailSettings settings, ImapTimeouts timeouts,
                                                std::function<bool()> cancelled) override
    {
        return std::make_unique<ImapReplyReader>(std::move(settings), timeouts, std::move(cancelled));
    }
};

} // namespace rekol

#include "mail_system_plugin.moc"
