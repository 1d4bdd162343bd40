#pragma once

#include "mail/mail_settings.h"
#include "mail/mail_transport.h"
#include "mail/smtp_timeouts.h"

#include <atomic>

namespace rekol {

// Delivers messages to the SMTP server of the mail settings through libcurl:
// the sender's address from the settings, the originator's name as its
// display name, the body as UTF-8 text, every attachment base64-encoded.
// Recipients go into the envelope as bare addresses and into the header with
// their names. TLS certificates are always verified, and TLS is used as
// CheckServer says. It lives in the mail plugin (mail_system.h), with
// libcurl.
class SmtpTransport : public MailTransport {
public:
    explicit SmtpTransport(MailSettings settings, SmtpTimeouts timeouts = {});

    // MailNoLibrary without a server; MailBadLibrary when CheckServer refuses
    // the server, the sender is not an address, or libcurl cannot speak the
    // protocol.
    OpenResult Open() override;
    // The reason of a failure: the server's last reply when it refused (with
    // the address when it refused a recipient), else libcurl's words, or what
    // this transport itself refused.
    SendResult SendMail(const MailMessage& message, std::uint32_t flags) override;
    // Until the server has agreed to take the message itself (its reply to
    // DATA), the send stops within a second and answers MAPI_E_FAILURE: the
    // server drops a message whose end it has not seen. From then on the
    // server's answer decides, within the time limits, as it may take the
    // message the moment its last byte is out. A cancelled transport sends
    // nothing more.
    void Cancel() override;

private:
    MailSettings settings_;
    SmtpTimeouts timeouts_;
    std::atomic<bool> cancelled_{false};
};

} // namespace rekol
