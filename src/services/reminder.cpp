/*
 * Builds the reminder text, mails it through CMapiMail and records it in the group's reminder log.
 * SendReminder ties these steps together for the single-publisher button: it asks first and shows
 * failures, but leaves the success notice to the caller.
 */
#include "services/reminder.h"

#include "data/code_page.h"
#include "data/report_period.h"
#include "mail/cmapi_mail.h"
#include "mail/mail_settings.h"
#include "settings/reminder_log.h"
#include "res/string_table.h"

namespace rekol {

QString ReminderBody(const GroupData& group, bool replyHint)
{
    const QString text =
        FormatMessage(LoadResString(IDS_REMINDER_TEXT), GetMonthName(group.reportMonth, false, group.language));
    return replyHint ? text + QStringLiteral("\n\n") + LoadResString(IDS_REPLY_HINT) : text;
}

ReminderOptions ReminderOptionsFor(int i, QDate today, const QString& settingsPath)
{
    // Only replyHint is read from the settings; the publisher and today pass through unchanged.
    return {i, today, ReadsReplies(settingsPath)};
}

ReminderMailed MailReminder(MailTransport& transport, const QString& addresses, const QString& body)
{
    CMapiMail mail(transport);
    // A mail session that failed to open is reported before anything is built, with the same
    // reason and failure fields as a failed send.
    if (mail.TakeError() != MailOk)
        return {false, mail.FailureReason(), mail.Failed(), {}};
    mail.SetOriginatorName(QStringLiteral("Rek"));
    mail.AddRecipients(addresses);
    mail.SetSubject(LoadResString(IDS_REMINDER_SUBJECT));
    mail.SetNoteText(body);
    if (!mail.Send(0))
        return {false, mail.FailureReason(), mail.Failed(), {}};
    // The message id is kept so that a reply can later be traced back to this reminder.
    return {true, {}, std::nullopt, mail.SentMessageId()};
}

std::optional<Failure> RememberReminder(const GroupData& group, const ReminderOptions& options,
                                        const QByteArray& messageId)
{
    if (options.publisher == 0)
        return std::nullopt;
    ReminderLog log(ReminderLogPath(group.groupPath));
    // The year is derived from today and the group's year slot, so the entry names the report
    // month the reminder was for, not only the moment it went.
    return log.Append({QDateTime::currentDateTime(), ReportYear(options.today, group.yearSlot), group.reportMonth,
                       options.publisher, messageId});
}

bool OffersReminder(const GroupData& group, int i, ContactCache& contacts)
{
    // With fewer than two publishers, contacts is left untouched and no button shows.
    if (group.publisherCount < 2)
        return false;
    group.CollectContacts(i, contacts);
    return !contacts.selectedEmail.isEmpty();
}

void PreviewReminder(const GroupData& group, MessageSink& messages)
{
    messages.ShowMessage(ReminderBody(group));
}

SendReminderOutcome SendReminder(const GroupData& group, const QByteArray& address, MailTransport& transport,
                                 MessageSink& messages, const ReminderOptions& options)
{
    const QString addresses = DecodeAnsi(address, group.language);
    // Any answer other than Send returns declined, and nothing is mailed.
    if (messages.ShowMessage(addresses, MessageButtons::SendCancel, MessageIcon::Question) != MessageAnswer::Send)
        return {false, true, {}, {}};
    const ReminderMailed mailed = MailReminder(transport, addresses, ReminderBody(group, options.replyHint));
    if (!mailed.sent) {
        if (mailed.failure)
            messages.Show(*mailed.failure);
        return {false, false, mailed.reason, {}};
    }
    // A log that cannot be written is shown, but the outcome still reports sent, because the mail
    // already went.
    if (const std::optional<Failure> notNoted = RememberReminder(group, options, mailed.messageId))
        messages.Show(*notNoted);
    return {true, false, {}, FormatMessage(LoadResString(IDS_REMINDER_SENT), addresses)};
}

} // namespace rekol
