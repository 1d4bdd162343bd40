/*
 * Plans, sends and reports a round of reminders to every publisher without a report for the report
 * month. PlanReminderRound sorts these publishers by whether they have an address and by the log
 * of earlier reminders. RoundQuestion turns the plan into a question, ReminderRound::Send mails
 * and logs the chosen ones, and RoundSummary reports the result. RemindersByMessageId and
 * RemindedText read the same log back, counting only records whose year and month match the report
 * month.
 */
#include "services/reminder_round.h"

#include "data/code_page.h"
#include "data/report_period.h"
#include "res/string_table.h"

#include <QStringList>

#include <algorithm>

namespace rekol {
namespace {

// 86400 seconds: a reminder 23 hours old is recent, and one 24 hours old or older is not.
constexpr qint64 kRecentSeconds = 24 * 60 * 60;

bool IsForReportMonth(const ReminderRecord& record, const GroupData& group, int year)
{
    // The year must match as well, so last year's reminder for the same month does not count.
    return record.year == year && record.month == group.reportMonth;
}

QString FailureLines(const std::vector<RoundFailure>& failed)
{
    QStringList lines;
    for (const RoundFailure& failure : failed)
        lines << FormatMessage(LoadResString(IDS_ROUND_LINE), failure.publisher.name, failure.reason);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

ReminderRoundPlan PlanReminderRound(const GroupData& group, const std::vector<ReminderRecord>& log, QDate today,
                                    const QDateTime& now)
{
    const int year = ReportYear(today, group.yearSlot);
    ReminderRoundPlan plan;
    // Records are numbered from 1 to publisherCount.
    for (int i = 1; i <= group.publisherCount; ++i) {
        if (!group.IsNotReported(i, group.reportMonth, group.yearSlot))
            continue;
        ContactCache contacts;
        group.CollectContacts(i, contacts);
        RoundPublisher publisher{i, DecodeAnsi(group.GetDisplayName(i, false), group.language),
                                 DecodeAnsi(contacts.selectedEmail, group.language)};
        // A publisher whose decoded address is empty goes to noAddress without the log being
        // checked.
        if (publisher.address.isEmpty()) {
            plan.noAddress.push_back(std::move(publisher));
            continue;
        }
        const bool recent = std::any_of(log.begin(), log.end(), [&](const ReminderRecord& record) {
            // secsTo is negative for a record stamped after now, and such a record is not counted
            // as recent.
            const qint64 ago = record.time.secsTo(now);
            return record.publisher == i && IsForReportMonth(record, group, year) && ago >= 0 && ago < kRecentSeconds;
        });
        (recent ? plan.recent : plan.toRemind).push_back(std::move(publisher));
    }
    return plan;
}

// The body, log path, year and month are copied here, so Send needs no GroupData.
ReminderRound::ReminderRound(const GroupData& group, ReminderOptions options)
    : body_(ReminderBody(group, options.replyHint))
    , logPath_(ReminderLogPath(group.groupPath))
    , year_(ReportYear(options.today, group.yearSlot))
    , month_(group.reportMonth)
{
}

ReminderRoundResult ReminderRound::Send(const std::vector<RoundPublisher>& publishers, MailTransport& transport,
                                        const std::function<void(const RoundPublisher&)>& onNext,
                                        const std::function<bool()>& stop)
{
    ReminderRoundResult result;
    ReminderLog log(logPath_);
    std::optional<QString> ended; // why the rest of the round does not go
    for (const RoundPublisher& publisher : publishers) {
        // Once stop returns true it is not asked again. This publisher and every one after it fail
        // with the cancellation text.
        if (!ended && stop && stop())
            ended = LoadResString(IDS_MAIL_CANCELLED);
        if (ended) {
            // Publishers after the end still go into failed, so the summary lists everyone who was
            // not reached.
            result.failed.push_back({publisher, *ended});
            continue;
        }
        if (onNext)
            onNext(publisher);
        const ReminderMailed mailed = MailReminder(transport, publisher.address, body_);
        if (!mailed.sent) {
            result.failed.push_back({publisher, mailed.reason});
            // Without a mail system no other reminder can go either.
            if (mailed.failure && mailed.failure->message != IDS_MAIL_SEND_FAILED)
                ended = mailed.reason;
            continue;
        }
        result.sent.push_back(publisher);
        // Only the first log failure is kept, and reminders go on either way.
        if (std::optional<Failure> notNoted =
                log.Append({QDateTime::currentDateTime(), year_, month_, publisher.index, mailed.messageId});
            notNoted && !result.logFailure)
            result.logFailure = std::move(notNoted);
    }
    return result;
}

QString RoundList(const std::vector<RoundPublisher>& publishers)
{
    QStringList lines;
    for (const RoundPublisher& publisher : publishers)
        lines << (publisher.address.isEmpty()
                      ? publisher.name
                      : FormatMessage(LoadResString(IDS_ROUND_LINE), publisher.name, publisher.address));
    return lines.join(QLatin1Char('\n'));
}

QString RoundQuestion(const ReminderRoundPlan& plan)
{
    QStringList parts;
    if (plan.toRemind.empty())
        parts << LoadResString(IDS_ROUND_NOBODY);
    else
        parts << FormatMessage(LoadResString(IDS_ROUND_WILL_REMIND), RoundList(plan.toRemind));
    if (!plan.noAddress.empty())
        parts << FormatMessage(LoadResString(IDS_ROUND_NO_ADDRESS), RoundList(plan.noAddress));
    if (!plan.recent.empty())
        parts << FormatMessage(LoadResString(IDS_ROUND_RECENT), RoundList(plan.recent));
    // The closing question is added only when at least one publisher would be reminded.
    if (!plan.toRemind.empty())
        parts << LoadResString(IDS_ROUND_QUESTION);
    return parts.join(QStringLiteral("\n\n"));
}

QString RoundSummary(const ReminderRoundResult& result, const std::vector<RoundPublisher>& noAddress)
{
    QStringList parts;
    if (!result.sent.empty())
        parts << FormatMessage(LoadResString(IDS_ROUND_SENT), RoundList(result.sent));
    if (!result.failed.empty())
        parts << FormatMessage(LoadResString(IDS_ROUND_FAILED), FailureLines(result.failed));
    if (!noAddress.empty())
        parts << FormatMessage(LoadResString(IDS_ROUND_NO_ADDRESS), RoundList(noAddress));
    if (result.logFailure)
        parts << result.logFailure->Text() + QLatin1Char('\n') + result.logFailure->reason;
    return parts.join(QStringLiteral("\n\n"));
}

std::map<QByteArray, int> RemindersByMessageId(const GroupData& group, const std::vector<ReminderRecord>& log,
                                               QDate today)
{
    const int year = ReportYear(today, group.yearSlot);
    std::map<QByteArray, int> sent;
    for (const ReminderRecord& record : log) {
        QByteArray id = record.messageId;
        // "<abc@host>" becomes "abc@host"; an id that lacks either bracket is kept as it is.
        if (id.startsWith('<') && id.endsWith('>'))
            id = id.mid(1, id.size() - 2);
        if (!id.isEmpty() && IsForReportMonth(record, group, year))
            sent[id] = record.publisher;
    }
    return sent;
}

QString RemindedText(const GroupData& group, const std::vector<ReminderRecord>& log, int i, QDate today)
{
    const int year = ReportYear(today, group.yearSlot);
    const ReminderRecord* newest = nullptr;
    for (const ReminderRecord& record : log)
        if (record.publisher == i && IsForReportMonth(record, group, year) &&
            (!newest || record.time > newest->time))
            newest = &record;
    if (!newest)
        return {};
    // The newest record is chosen by time, and its local date is shown. MonthNameInText gets the
    // month minus one, so April (4) passes 3.
    const QDate day = newest->time.toLocalTime().date();
    return FormatMessage(LoadResString(IDS_REMINDED_ON), QString::number(day.day()), MonthNameInText(day.month() - 1));
}

} // namespace rekol
