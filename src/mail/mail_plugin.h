#pragma once

#include "mail/mail_settings.h"
#include "mail/mail_transport.h"
#include "mail/password_store.h"
#include "mail/reply_reader.h"
#include "mail/smtp_timeouts.h"

#include <QtPlugin>

#include <functional>
#include <memory>

namespace rekol {

// What the mail plugin offers the programs: the parts of the mail system
// that need libcurl (with its TLS, LDAP, SSH and HTTP/2 libraries) or the
// system keyring (QtKeychain, libsecret). The plugin is a library of its
// own, loaded the first time a program mails or reads a password
// (mail_system.h), so neither program loads those libraries to start. The
// IMAP mailbox and the reply parser (libcurl, GMime) are in the plugin's
// library as well: a program that reads replies reaches them through
// NewReplyReader.
class MailPlugin {
public:
    virtual ~MailPlugin() = default;
    // The SMTP transport (SmtpTransport) for these settings.
    virtual std::unique_ptr<MailTransport> NewSmtpTransport(MailSettings settings, SmtpTimeouts timeouts) = 0;
    // The system keyring; nothing when the plugin was built without one.
    virtual std::unique_ptr<PasswordStore> NewPasswordStore() = 0;
    // The replies of the IMAP folder of these settings (ImapReplyReader).
    virtual std::unique_ptr<ReplyReader> NewReplyReader(MailSettings settings, ImapTimeouts timeouts,
                                                        std::function<bool()> cancelled) = 0;
};

} // namespace rekol

// The interface's name and version: a plugin built for another version of
// it is not loaded.
#define REKOL_MAIL_PLUGIN_IID "org.example.rekol.MailPlugin/2"
Q_DECLARE_INTERFACE(rekol::MailPlugin, REKOL_MAIL_PLUGIN_IID)
