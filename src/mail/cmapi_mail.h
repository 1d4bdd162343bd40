#pragma once

#include "mail/mail_message.h"
#include "mail/mail_transport.h"
#include "res/failure.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace rekol {

// One e-mail message, built in memory and handed to the mail transport
// without a compose window. Created, filled, sent once and destroyed inside
// one command: construct, TakeError (stop unless MailOk), SetOriginatorName,
// AddRecipients, SetSubject, SetNoteText, AddAttachment, Send. It shows
// nothing: what failed is Failed(), for its caller to show.
class CMapiMail {
public:
    // Opens the transport; when that fails, records the failure (message
    // 61840 or 61841 with the reason) for Failed() and TakeError.
    explicit CMapiMail(MailTransport& transport);
    CMapiMail(const CMapiMail&) = delete;
    CMapiMail& operator=(const CMapiMail&) = delete;

    // The most recent failure; resets it to MailOk.
    MailState TakeError();
    // Why the last failure happened, in the mail system's words:
    // opening it, adding to the message or sending it. Kept by TakeError;
    // empty while nothing failed.
    const QString& FailureReason() const { return failureReason_; }
    void SetOriginatorName(const QString& name);
    // Adds one recipient per address of a ';'-separated list. Empty entries
    // are skipped; blanks are kept as they stand.
    bool AddRecipients(const QString& list);
    void SetSubject(const QString& subject);
    void SetNoteText(const QString& text);
    bool AddAttachment(const QString& path, const std::optional<QString>& name = std::nullopt);
    // Hands the message over. True when the transport accepted it, or the
    // user cancelled or declined to log on; otherwise Failed() says why:
    // message 61842 with the reason under it, or the opening's failure.
    bool Send(std::uint32_t flags);
    // What the user is to be told of the last failure, opening the mail
    // system or sending the message; none while nothing failed.
    const std::optional<Failure>& Failed() const { return failure_; }
    // The Message-ID the message went out with, when the transport told it.
    const QByteArray& SentMessageId() const { return sentMessageId_; }

    // The message as built so far, or as handed over.
    const MailMessage& Message() const { return message; }

private:
    MailMessage message;
    MailState errorState = MailOk;
    QString noteText;
    MailTransport* transport_;
    bool opened_ = false;
    QString failureReason_;
    std::optional<Failure> failure_;
    QByteArray sentMessageId_;
};

} // namespace rekol
