#pragma once

#include "mail/mail_settings.h"
#include "mail/mail_transport.h"
#include "mail/password_store.h"
#include "mail/reply_reader.h"
#include "mail/smtp_timeouts.h"

#include <QString>

#include <functional>
#include <memory>

namespace rekol {

// Where the programs get their mail system: from the mail plugin
// (mail_plugin.h), which lies in a folder beside the program's own (lib/rekol
// of the build tree, /usr/lib/<multiarch>/rekol installed). It is loaded the
// first time one of these is called, from any thread, and stays for the rest
// of the run.

// The transport that mails with these settings, and the one place that
// picks it: the window, the mail settings dialog's test message and
// rekol-cli send and remind all take theirs from here. It is the plugin's
// SMTP transport; when the plugin cannot be loaded, a transport whose Open
// answers MailNoLibrary with the loader's reason, so the message says
// "No se pudo cargar el sistema de correo electrónico." and why.
std::unique_ptr<MailTransport> ConfiguredMailTransport(MailSettings settings, SmtpTimeouts timeouts = {});

// The mail settings of the settings file (section "Mail", or "Imap"), the
// password from the system keyring where there is one.
MailSettings ConfiguredMailSettings(const QString& settingsPath, MailSection section = MailSection::Smtp);

// The reader of the replies in the IMAP folder of `settings` (section
// "Imap"): the plugin's; when the plugin cannot be loaded, one whose Open
// fails with the loader's reason.
std::unique_ptr<ReplyReader> ConfiguredReplyReader(MailSettings settings, ImapTimeouts timeouts = {},
                                                   std::function<bool()> cancelled = {});

// The system keyring; nothing when the plugin cannot be loaded or was built
// without one.
std::unique_ptr<PasswordStore> SystemPasswordStore();

} // namespace rekol
