// The month's replies read from the mailbox and reviewed in "Respuestas".
#include "mail/mail_system.h"
#include "mail/widgets/mailbox_progress_dlg.h"
#include "main/replies_review.h"
#include "main/widgets/replies_dlg.h"
#include "main/widgets/reports_dlg.h"
#include "res/string_table.h"
#include "services/reminder_round.h"
#include "services/reply_review.h"


namespace rekol {

void CReportsDlg::ReadReplies()
{
    // Returns without a word when there are no publishers or the session refuses entry.
    if (Group().publisherCount == 0 || !model_.Session().AllowsEntry())
        return;
    // Only the Imap section is read; an empty server means no reply mailbox is set, which is told
    // as a warning.
    const MailSettings settings = ConfiguredMailSettings(model_.SettingsPath(), MailSection::Imap);
    if (settings.server.isEmpty()) {
        Messages().Show(Failure{IDS_NO_REPLY_MAILBOX, {}, {}, MessageIcon::Warning, {}});
        return;
    }
    // Replies are read from the start of the report month, as ReportMonthStart works it out for
    // today.
    const QDate since = ReportMonthStart(Group(), model_.Session().Today());
    RepliesRead read;
    {
        // Scoped so that the progress dialog is gone before any message or the replies dialog
        // opens.
        CMailboxProgressDlg progress(LoadResString(IDS_READING_REPLIES), this);
        progress.SetCountText(LoadResString(IDS_READING_REPLY));
        progress.Run([&](const CMailboxProgressDlg::Progress& count) {
            // The reader is built inside the run, holding the dialog's cancel flag; `read` is
            // filled through the capture by reference.
            const std::unique_ptr<ReplyReader> reader = ConfiguredReplyReader(settings, {}, progress.CancelFlag());
            read = rekol::ReadReplies(*reader, settings.server, since, count);
        });
    }
    // Cancel, failure and an empty mailbox each end here with the focus back on the list; a cancel
    // says nothing.
    if (read.cancelled) {
        FocusList();
        return;
    }
    if (read.failure) {
        Messages().Show(*read.failure);
        FocusList();
        return;
    }
    if (read.replies.empty()) {
        Messages().ShowMessage(FormatMessage(LoadResString(IDS_NO_REPLIES),
                                             LoadResString(IDS_MONTH_IN_TEXT_FIRST + Group().reportMonth)),
                               MessageButtons::Ok, MessageIcon::Information);
        FocusList();
        return;
    }
    // A reply from another address still reaches the publisher whose reminder it answers.
    const SentReminders reminders =
        RemindersByMessageId(Group(), ReminderLog(ReminderLogPath(Group().groupPath)).Read(), model_.Session().Today());
    RepliesReview review(Group(), ReviewReplies(Group(), read.replies, reminders));
    CRepliesDlg replies(review,
                        {Messages(), [this] { SaveAfterStore(); },
                         [this](int record, const EntryDraft& draft) { EnterRecord(record, &draft); }},
                        this);
    replies.exec();
    // Once the dialog closes, the marks, the list and the status are redrawn for whatever was
    // stored from it.
    UpdateListMarks();
    FillPublisherList();
    UpdateStatus();
}

} // namespace rekol
