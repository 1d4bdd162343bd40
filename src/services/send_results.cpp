/*
 * Saves the open group as a results file beside its group file and, when the header holds an
 * address with '@' and the user agrees, mails that file there. Each failing step is shown through
 * the message sink and ends the call with its own SendOutcome. The file is written before any
 * question is asked, so every outcome after NotSaved leaves it on disk. While reports are missing,
 * the count goes in front of the question.
 */
#include "services/send_results.h"

#include "data/code_page.h"
#include "data/group_file.h"
#include "data/report_period.h"
#include "data/results_path.h"
#include "fs/same_file.h"
#include "mail/cmapi_mail.h"
#include "res/string_table.h"

namespace rekol {

QString MissingReportsText(const GroupData& group)
{
    // Counted for the report month in its year slot; zero gives the empty text that SendResults
    // takes as "nothing to add".
    const int missing = group.CountNotReported(group.reportMonth, group.yearSlot);
    if (missing == 0)
        return {};
    // One missing report takes the singular resource and any other count the plural; with 13
    // missing of 25 the two numbers fill the text in that order.
    return FormatMessage(LoadResString(missing == 1 ? IDS_REPORT_MISSING : IDS_REPORTS_MISSING),
                         QString::number(missing), QString::number(group.publisherCount));
}

SendResultsOutcome SendResults(const GroupData& group, MailTransport& transport, MessageSink& messages)
{
    // Checked before anything is written, so a file that is not a group file produces no results
    // file at all.
    if (!HasGroupExtension(group.groupPath))
        return {SendOutcome::NotGroupFile, {}, {}};
    // Only the ending changes: a folder named like a group file stays as it is.
    const QString results = ResultsPath(group.groupPath);
    // "NAME.k19" may be a link to the group file itself.
    if (std::optional<Failure> refused = OutputOverGroup(results, group.groupPath)) {
        messages.Show(*refused);
        return {SendOutcome::NotSaved, {}, {}};
    }
    // A write that fails ends the call here, before any address or question, with the failure
    // already shown.
    if (const std::optional<Failure> failed = GroupFile::SaveAs(group, results)) {
        messages.Show(*failed);
        return {SendOutcome::NotSaved, {}, {}};
    }

    QString text = FormatMessage(LoadResString(IDS_RESULTS_SAVED), results);
    const QString address = DecodeAnsi(group.SecretaryEmail(), group.language);
    // The '@' test is the only check made on the address; an empty or malformed field stops after
    // the plain message that says where the file is.
    if (!address.contains(QLatin1Char('@'))) {
        messages.ShowMessage(text);
        return {SendOutcome::SavedNoAddress, {}, {}};
    }
    text += LoadResString(IDS_SEND_QUESTION) + address + LoadResString(IDS_SEND_OR) + LoadResString(IDS_SEND_LATER);
    // The missing-reports text and its "send anyway" words open the question, set apart from the
    // rest by a blank line.
    if (const QString missing = MissingReportsText(group); !missing.isEmpty())
        text = missing + QLatin1Char(' ') + LoadResString(IDS_SEND_ANYWAY) + QStringLiteral("\n\n") + text;
    // Any answer but Yes, closing the box included, counts as choosing to send later.
    if (messages.ShowMessage(text, MessageButtons::YesNo, MessageIcon::Question) != MessageAnswer::Yes)
        return {SendOutcome::SavedDeclined, {}, {}};

    const QString month = GetMonthName(group.reportMonth, false, group.language);
    const QString groupCaption = QStringLiteral("%1 %2").arg(LoadResString(IDS_GROUP)).arg(static_cast<int>(group.groupNumber));
    const QString subject = LoadResString(IDS_RESULTS_SUBJECT) + QStringLiteral(" - ") + month +
                            QStringLiteral(" - ") + groupCaption;
    const QString body = month + QLatin1Char(' ') + LoadResString(IDS_RESULTS_TEXT) + QLatin1Char(' ') + groupCaption;

    CMapiMail mail(transport);
    // The mail system is checked before any field is set; its failure is both shown and returned
    // as the reason.
    if (mail.TakeError() != MailOk) {
        messages.Show(*mail.Failed());
        return {SendOutcome::MailUnavailable, mail.FailureReason(), {}};
    }
    mail.SetOriginatorName(QStringLiteral("Rek"));
    mail.AddRecipients(address);
    mail.SetSubject(subject);
    mail.SetNoteText(body);
    mail.AddAttachment(results);
    // When Send fails, its reason is shown and handed back, and the written results file stays.
    if (!mail.Send(0)) {
        messages.Show(*mail.Failed());
        return {SendOutcome::MailFailed, mail.FailureReason(), {}};
    }
    return {SendOutcome::Mailed, {}, FormatMessage(LoadResString(IDS_RESULTS_SENT), address)};
}

} // namespace rekol
