#pragma once

#include "mail/mail_message.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace rekol {

// What went wrong last in a mail object.
enum MailState : int {
    MailOk = 0,
    MailNoLibrary = 1,          // no mail system is configured or installed
    MailBadLibrary = 2,         // the mail system is there but cannot be used
    MailNoMemoryRecipients = 3, // a recipient could not be added
    MailNoMemoryFiles = 5,      // an attachment could not be added
};

// How making a mail system ready went, and why when it did not.
struct OpenResult {
    MailState state = MailOk; // MailOk, MailNoLibrary or MailBadLibrary
    QString reason;           // empty with MailOk
};

// What a mail system answered to a message, and why when it did not take it:
// the server's own reply when it refused, else the library's words.
struct SendResult {
    std::uint32_t status = SUCCESS_SUCCESS;
    QString reason;       // empty with SUCCESS_SUCCESS
    QByteArray messageId; // the Message-ID it went out with, "<…>", when the transport knows it
};

// The mail system a message is handed to: the system's mail client on a
// platform that has one, an SMTP server elsewhere.
class MailTransport {
public:
    virtual ~MailTransport() = default;
    virtual OpenResult Open() = 0;
    // Delivers the message; answers SUCCESS_SUCCESS or another status code.
    // It may run on a thread of its own: a transport touches no window and no
    // message sink.
    virtual SendResult SendMail(const MailMessage& message, std::uint32_t flags) = 0;
    // Asks a SendMail running on another thread to give up as soon as it can;
    // a message given up is not sent (MAPI_E_FAILURE with the reason). Safe
    // to call from any thread.
    virtual void Cancel() = 0;
};

} // namespace rekol
