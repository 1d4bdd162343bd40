#include "services/reminder.h"

#include "data/code_page.h"
#include "data/report_period.h"
#include "mail/cmapi_mail.h"
#include "res/string_table.h"

namespace rekol {

QString ReminderBody(const GroupData& group)
{
    return FormatMessage(LoadResString(IDS_REMINDER_TEXT), GetMonthName(group.reportMonth, false, group.language));
}

bool OffersReminder(const GroupData& group, int i, ContactCache& contacts)
{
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
                                 MessageSink& messages)
{
    const QString addresses = DecodeAnsi(address, group.language);
    if (messages.ShowMessage(addresses, MessageButtons::SendCancel, MessageIcon::Question) != MessageAnswer::Send)
        return {false, true, {}, {}};
    CMapiMail mail(transport);
    if (mail.TakeError() != MailOk) {
        messages.Show(*mail.Failed());
        return {false, false, mail.FailureReason(), {}};
    }
    const QString body = ReminderBody(group);
    mail.SetOriginatorName(QStringLiteral("Rek"));
    mail.AddRecipients(addresses);
    mail.SetSubject(LoadResString(IDS_REMINDER_SUBJECT));
    mail.SetNoteText(body);
    if (!mail.Send(0)) {
        messages.Show(*mail.Failed());
        return {false, false, mail.FailureReason(), {}};
    }
    return {true, false, {}, FormatMessage(LoadResString(IDS_REMINDER_SENT), addresses)};
}

} // namespace rekol
