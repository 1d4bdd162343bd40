/*
 * Implements CMapiMail. The constructor opens the transport and turns a failed opening into a
 * Failure and an error state; the setters fill one MailMessage; and Send hands it over. Running
 * out of memory while adding records its own state and reason, and Send then refuses the message
 * with IDS_MAIL_SEND_FAILED.
 */
#include "mail/cmapi_mail.h"

#include "res/string_table.h"

#include <QStringList>

#include <new>

namespace rekol {
namespace {

Failure MailFailure(int message, const QString& reason)
{
    Failure failure;
    failure.message = message;
    failure.reason = reason;
    return failure;
}

} // namespace

CMapiMail::CMapiMail(MailTransport& transport)
    : transport_(&transport)
{
    const OpenResult opened = transport.Open();
    // The reason is kept whatever the state, so FailureReason reports the opening's words.
    failureReason_ = opened.reason;
    switch (opened.state) {
    case MailOk:
        opened_ = true;
        break;
    case MailBadLibrary:
        failure_ = MailFailure(IDS_MAIL_DLL_INVALID, failureReason_);
        errorState = MailBadLibrary;
        break;
    // Any state other than MailOk or MailBadLibrary counts as no library.
    default:
        failure_ = MailFailure(IDS_MAIL_LOAD_FAILED, failureReason_);
        errorState = MailNoLibrary;
        break;
    }
}

MailState CMapiMail::TakeError()
{
    const MailState state = errorState;
    // Only the state is reset; the reason stays for FailureReason.
    errorState = MailOk;
    return state;
}

void CMapiMail::SetOriginatorName(const QString& name)
{
    message.originator.name = name;
}

bool CMapiMail::AddRecipients(const QString& list)
{
    // "a;;b" gives two recipients; " a" keeps its blank.
    const QStringList addresses = list.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& address : addresses) {
        try {
            // Each recipient's address is the entry with SMTP: before it.
            message.recips.push_back({MAPI_TO, address, QStringLiteral("SMTP:") + address});
        } catch (const std::bad_alloc&) {
            errorState = MailNoMemoryRecipients;
            failureReason_ = FormatMessage(LoadResString(IDS_RECIPIENT_NO_MEMORY), address);
            return false;
        }
    }
    return true;
}

void CMapiMail::SetSubject(const QString& subject)
{
    message.subject = subject;
}

void CMapiMail::SetNoteText(const QString& text)
{
    noteText = text;
}

bool CMapiMail::AddAttachment(const QString& path, const std::optional<QString>& name)
{
    try {
        // Position 0 is a placeholder; Send sets the real one.
        message.files.push_back({path, name, 0});
    } catch (const std::bad_alloc&) {
        errorState = MailNoMemoryFiles;
        failureReason_ = FormatMessage(LoadResString(IDS_ATTACHMENT_NO_MEMORY), path);
        return false;
    }
    return true;
}

bool CMapiMail::Send(std::uint32_t flags)
{
    // Without a mail system there is nothing to hand the message to; the
    // constructor has already said why.
    if (!opened_)
        return false;
    // A message that lost a recipient or its attachment on the way must not
    // go out as if it were complete.
    if (errorState == MailNoMemoryRecipients || errorState == MailNoMemoryFiles) {
        failure_ = MailFailure(IDS_MAIL_SEND_FAILED, failureReason_);
        return false;
    }
    // Every attachment stands on a blank of its own at the end of the body.
    const auto length = static_cast<std::uint32_t>(noteText.size());
    // Example: note "Hello" (length 5) and two files give "Hello" plus two blanks, with positions
    // 5 and 6.
    noteText += QString(static_cast<qsizetype>(message.files.size()), QLatin1Char(' '));
    for (std::size_t i = 0; i < message.files.size(); ++i)
        message.files[i].position = length + static_cast<std::uint32_t>(i);
    message.noteText = noteText;
    message.flags = 0;

    const SendResult sent = transport_->SendMail(message, flags | MAPI_LOGON_UI);
    // A cancel or a declined logon counts as handled, so no failure is recorded for it.
    if (sent.status == SUCCESS_SUCCESS || sent.status == MAPI_USER_ABORT || sent.status == MAPI_E_LOGIN_FAILURE) {
        sentMessageId_ = sent.messageId;
        return true;
    }
    failureReason_ = sent.reason;
    failure_ = MailFailure(IDS_MAIL_SEND_FAILED, failureReason_);
    return false;
}

} // namespace rekol
