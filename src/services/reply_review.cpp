/*
 * Matches replies read from a mailbox to publishers and turns each one into a proposed report for
 * the report month. ReadReplies fetches the messages through a ReplyReader. ReviewReplies finds
 * each reply's publisher by sender or by the reminder it answers, judges it against the stored
 * month, and marks all but the newest reply of each publisher as Older. AssignReply judges a reply
 * again after a manual choice of publisher, and AcceptReply stores a judged report.
 */
#include "services/reply_review.h"
#include "data/group_changes.h"
#include "data/code_page.h"
#include "entry/decimal_text.h"
#include "entry/report_rules.h"
#include "mail/mail_headers.h"
#include "mail/own_text.h"
#include "res/string_table.h"

#include <set>

namespace rekol {
namespace {

// The bare addresses of publisher i's e-mail field, lower case.
std::set<QByteArray> AddressesOf(const GroupData& group, int i)
{
    std::set<QByteArray> addresses;
    const QString field = DecodeAnsi(group.Record(i).Text(layout::Email), group.language);
    // Each ';'-separated part is parsed as an SMTP recipient, and parts that do not parse are
    // skipped.
    for (const QString& part : field.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (const std::optional<Mailbox> mailbox = RecipientMailbox(QStringLiteral("SMTP:") + part.trimmed()))
            addresses.insert(mailbox->address.toLower());
    }
    return addresses;
}

// The one publisher whose field holds `from`, else the one of the reminder
// the reply answers; 0 for none or several.
int MatchPublisher(const GroupData& group, const ReplyMessage& message, const SentReminders& reminders)
{
    std::set<int> matched;
    const QByteArray from = message.from.toLower();
    if (!from.isEmpty()) {
        for (int i = 1; i <= group.publisherCount; ++i)
            if (AddressesOf(group, i).count(from) != 0)
                matched.insert(i);
    }
    if (matched.empty()) {
        // The reminder ids are consulted only when no publisher's field holds the sender.
        for (const QByteArrayList* ids : {&message.inReplyTo, &message.references})
            for (const QByteArray& id : *ids)
                if (const auto it = reminders.find(id); it != reminders.end())
                    matched.insert(it->second);
    }
    // An address shared by two publishers, or ids that name two publishers, leave the reply
    // unmatched.
    return matched.size() == 1 ? *matched.begin() : 0;
}

// The proposal's report and status against the report month.
void Judge(GroupData& group, ReplyProposal& proposal)
{
    // The report is cleared first, so an unmatched or not-understood reply carries no report.
    proposal.report.reset();
    if (proposal.publisher == 0) {
        proposal.status = ReplyStatus::Unmatched;
        return;
    }
    if (!proposal.figures.understood()) {
        proposal.status = ReplyStatus::NotUnderstood;
        return;
    }
    const int m = group.reportMonth;
    const int s = group.yearSlot;
    const bool hoursAsked = ReportRules(group, proposal.publisher).Pioneer(m, s);
    GivenReport report;
    report.participated = proposal.figures.participated;
    if (proposal.figures.participated) {
        // Hours go into the report only for a publisher who is asked for hours and gave some.
        if (hoursAsked && !proposal.figures.hours.isEmpty())
            report.hours = proposal.figures.hours;
        report.studies = QString::number(proposal.figures.studies);
    }
    if (!proposal.figures.note.isEmpty())
        report.note = proposal.figures.note;
    proposal.report = report;

    const MonthFigures stored = FiguresOf(group, proposal.publisher, m, s);
    // The report stays set; a month not reported yet is New, with no comparison made.
    if (group.IsNotReported(proposal.publisher, m, s)) {
        proposal.status = ReplyStatus::New;
        return;
    }
    // When the reply gave no hours, a publisher asked for hours compares as 0, while any other
    // publisher takes the stored hours, so they never differ there. For example, a stored month of
    // participated, 0 hours and 2 studies, against a reply of participated with 2 studies from a
    // publisher not asked for hours, compares equal: Same.
    const int hours = report.hours ? DecimalValue(*report.hours) : (hoursAsked ? 0 : stored.hours);
    const bool same = stored.participated == proposal.figures.participated && stored.hours == hours &&
                      stored.studies == (proposal.figures.participated ? proposal.figures.studies : 0);
    proposal.status = same ? ReplyStatus::Same : ReplyStatus::Reported;
}

} // namespace

QString StatusWord(ReplyStatus status)
{
    switch (status) {
    case ReplyStatus::New:
        return QStringLiteral("new");
    case ReplyStatus::Same:
        return QStringLiteral("same");
    case ReplyStatus::Reported:
        return QStringLiteral("reported");
    case ReplyStatus::Unmatched:
        return QStringLiteral("unmatched");
    case ReplyStatus::NotUnderstood:
        return QStringLiteral("not-understood");
    case ReplyStatus::Older:
        break;
    }
    // Older, and any value outside the cases above, gives "older".
    return QStringLiteral("older");
}

std::vector<ReplyProposal> ReviewReplies(GroupData& group, const std::vector<ReceivedReply>& replies,
                                         const SentReminders& reminders)
{
    std::vector<ReplyProposal> proposals;
    std::map<int, quint32> newest; // by publisher
    for (const ReceivedReply& reply : replies) {
        ReplyProposal proposal;
        proposal.uid = reply.uid;
        proposal.message = reply.message;
        proposal.ownText = OwnText(reply.message.text);
        proposal.figures = UnderstandReply(proposal.ownText);
        proposal.publisher = MatchPublisher(group, reply.message, reminders);
        // newest[...] starts at 0, so the first reply of a publisher always sets it. With uids 40
        // and 52 for one publisher, 52 is kept.
        if (proposal.publisher != 0 && reply.uid >= newest[proposal.publisher])
            newest[proposal.publisher] = reply.uid;
        proposals.push_back(std::move(proposal));
    }
    for (ReplyProposal& proposal : proposals) {
        Judge(group, proposal);
        // Every reply is judged first; then each reply but the newest of its publisher becomes
        // Older, like uid 40 above.
        if (proposal.publisher != 0 && proposal.uid != newest[proposal.publisher]) {
            proposal.status = ReplyStatus::Older;
        }
    }
    return proposals;
}

void AssignReply(GroupData& group, ReplyProposal& proposal, int publisher)
{
    // The Older mark from ReviewReplies is not applied again; the status comes from Judge alone.
    proposal.publisher = publisher;
    Judge(group, proposal);
}

RepliesRead ReadReplies(ReplyReader& reader, const QString& server, const QDate& since,
                        const std::function<void(int read, int total)>& progress)
{
    RepliesRead read;
    // Each failure keeps the replies already read and records whether the reader reported a
    // cancellation.
    const auto failed = [&read, &server](const ImapResult& result) {
        read.cancelled = result.outcome == ImapOutcome::Cancelled;
        read.failure = Failure{IDS_REPLIES_NOT_READ, {server}, result.reason, MessageIcon::Warning, {}};
        return read;
    };
    if (const ImapResult opened = reader.Open(); !opened.ok())
        return failed(opened);
    QList<quint32> uids;
    if (const ImapResult found = reader.ReceivedSince(since, uids); !found.ok())
        return failed(found);
    const int total = static_cast<int>(uids.size());
    // Progress starts at 0 of total before the first fetch, then counts each reply read.
    if (progress)
        progress(0, total);
    for (const quint32 uid : uids) {
        ReceivedReply reply;
        reply.uid = uid;
        if (const ImapResult fetched = reader.Read(uid, reply.message); !fetched.ok())
            return failed(fetched);
        read.replies.push_back(std::move(reply));
        if (progress)
            progress(static_cast<int>(read.replies.size()), total);
    }
    return read;
}

QDate ReportMonthStart(const GroupData& group, const QDate& today)
{
    // reportMonth counts from 0, so one is added to reach QDate's 1 to 12 range. A start that
    // falls after today belongs to last year: a December report month seen in February gives the
    // first of last year's December.
    QDate start(today.year(), group.reportMonth + 1, 1);
    if (start > today)
        start = start.addYears(-1);
    return start;
}

GivenStored AcceptReply(GroupData& group, const ReplyProposal& proposal)
{
    // The report must be set, which Judge does for any matched, understood reply.
    return StoreGivenReport(group, proposal.publisher, std::nullopt, *proposal.report);
}

} // namespace rekol
