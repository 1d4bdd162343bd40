/*
 * Presents the month's reply proposals for review and changes the group only on request. Each
 * proposal is paired with a Mark that starts Open. RowOf puts a row into words, Check decides what
 * Enter does, and Accept, Skip and EntryEnded move a row off Open. Assign matches an open row to
 * another publisher, and Draft fills the entry dialog from the held figures overlaid with the
 * proposal. Rows index proposals_ and marks_ directly, so callers pass 0..Count()-1.
 */
#include "main/replies_review.h"

#include "data/group_changes.h"
#include "data/code_page.h"
#include "entry/plausibility.h"
#include "entry/report_rules.h"
#include "res/string_table.h"

#include <QStringList>

namespace rekol {
namespace {

// Maps a status to its string resource ID; a value outside the enum falls through the switch to
// the not-understood text.
int StatusText(ReplyStatus status)
{
    switch (status) {
    case ReplyStatus::New:
        return IDS_REPLY_NEW;
    case ReplyStatus::Same:
        return IDS_REPLY_SAME;
    case ReplyStatus::Reported:
        return IDS_REPLY_REPORTED;
    case ReplyStatus::Unmatched:
        return IDS_REPLY_UNMATCHED;
    case ReplyStatus::NotUnderstood:
        return IDS_REPLY_NOT_UNDERSTOOD;
    case ReplyStatus::Older:
        return IDS_REPLY_OLDER;
    }
    return IDS_REPLY_NOT_UNDERSTOOD;
}

} // namespace

RepliesReview::RepliesReview(GroupData& group, std::vector<ReplyProposal> proposals)
    : group_(group), proposals_(std::move(proposals)), marks_(proposals_.size(), Mark::Open)
{
}

QString RepliesReview::Name(int record) const
{
    // Names are held as bytes in the group's code page and decoded with the group's language for
    // display.
    return DecodeAnsi(group_.GetDisplayName(record, true), group_.language);
}

QString RepliesReview::Proposes(const ReplyProposal& proposal) const
{
    // A proposal with no understood report proposes nothing, shown as an empty string.
    if (!proposal.report)
        return {};
    const GivenReport& report = *proposal.report;
    QStringList words;
    // Only the fields the reply gave are worded, joined by commas; an absent or empty field is
    // left out.
    if (report.participated)
        words << LoadResString(*report.participated ? IDS_PROPOSES_PARTICIPATED : IDS_PROPOSES_NOT_PARTICIPATED);
    if (report.hours && !report.hours->isEmpty())
        words << FormatMessage(LoadResString(IDS_PROPOSES_HOURS), *report.hours);
    if (report.studies && !report.studies->isEmpty())
        words << (*report.studies == QLatin1String("1")
                      ? LoadResString(IDS_ONE_STUDY_WORDS)
                      : FormatMessage(LoadResString(IDS_PROPOSES_STUDIES), *report.studies));
    if (report.note && !report.note->isEmpty())
        words << FormatMessage(LoadResString(IDS_PROPOSES_NOTE), *report.note);
    return words.join(QStringLiteral(", "));
}

QString RepliesReview::Hints(const ReplyProposal& proposal) const
{
    // An unmatched reply (publisher 0) or one without understood figures gives no hints.
    if (!proposal.report || proposal.publisher == 0)
        return {};
    // Stored into a copy: the group itself changes only by the overseer's key.
    GroupData trial = group_;
    return HintLines(StoreGivenReport(trial, proposal.publisher, std::nullopt, *proposal.report).hints,
                     group_.language);
}

RepliesReview::Row RepliesReview::RowOf(int row) const
{
    const ReplyProposal& proposal = Proposal(row);
    Row shown;
    // Record 0 stands for no publisher and is shown as the unmatched text rather than a name.
    shown.publisher = proposal.publisher == 0 ? LoadResString(IDS_REPLY_UNMATCHED) : Name(proposal.publisher);
    shown.proposes = Proposes(proposal);
    // Once stored or skipped, the row shows that mark in place of the reply's status.
    switch (MarkOf(row)) {
    case Mark::Open:
        shown.state = LoadResString(StatusText(proposal.status));
        break;
    case Mark::Stored:
        shown.state = LoadResString(IDS_REPLY_STORED);
        break;
    case Mark::Skipped:
        shown.state = LoadResString(IDS_REPLY_SKIPPED);
        break;
    }
    shown.hints = Hints(proposal);
    const ReplyMessage& message = proposal.message;
    // One pass over the text, so that what a sender wrote is never taken for a place holder.
    shown.text = LoadResString(IDS_REPLY_OWN_TEXT)
                     .arg(QString::fromLatin1(message.from),
                          message.date.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")), message.subject) +
                 QStringLiteral("\n\n") + proposal.ownText.trimmed();
    return shown;
}

RepliesReview::Acceptance RepliesReview::Check(int row) const
{
    if (MarkOf(row) != Mark::Open)
        return Acceptance::Done;
    // Taken by value: the rework below changes this copy only, so the review's own proposal stays
    // as it was.
    ReplyProposal proposal = Proposal(row);
    if (proposal.publisher == 0)
        return Acceptance::Unassigned;
    if (!proposal.report)
        return Acceptance::NothingToStore;
    // An older reply stands against the group as if it were the only one.
    if (proposal.status == ReplyStatus::Older)
        AssignReply(group_, proposal, proposal.publisher);
    // Example: a reply for a publisher who already reported the month has status Reported and
    // needs a Yes first; any other status, including the one an Older reply is reworked to, stores
    // at once.
    return proposal.status == ReplyStatus::Reported ? Acceptance::Ask : Acceptance::Store;
}

QString RepliesReview::ReplaceQuestion(int row) const
{
    const ReplyProposal& proposal = Proposal(row);
    // The month name is the resource at IDS_MONTH_IN_TEXT_FIRST offset by reportMonth, so the
    // month names take consecutive IDs.
    return LoadResString(IDS_REPLY_REPLACE_QUESTION)
        .arg(Name(proposal.publisher), LoadResString(IDS_MONTH_IN_TEXT_FIRST + group_.reportMonth), Proposes(proposal));
}

GivenStored RepliesReview::Accept(int row)
{
    // AcceptReply does the storing through the entry rules; a row where nothing was stored stays
    // Open, so it can be tried again or skipped.
    const GivenStored stored = AcceptReply(group_, Proposal(row));
    if (stored.Stored())
        marks_[Index(row)] = Mark::Stored;
    return stored;
}

void RepliesReview::Skip(int row)
{
    // Only an open row is marked, so a stored row never turns skipped.
    if (MarkOf(row) == Mark::Open)
        marks_[Index(row)] = Mark::Skipped;
}

void RepliesReview::Assign(int row, int publisher)
{
    // Publisher records run 1..publisherCount; numbers out of that range, and rows already done,
    // are ignored.
    if (MarkOf(row) == Mark::Open && publisher >= 1 && publisher <= group_.publisherCount)
        AssignReply(group_, proposals_[Index(row)], publisher);
}

MonthFigures RepliesReview::Held(int row) const
{
    // The figures held now for the row's publisher in the report month, compared before and after
    // the entry dialog to tell whether it stored anything.
    return FiguresOf(group_, Proposal(row).publisher, group_.reportMonth, group_.yearSlot);
}

EntryDraft RepliesReview::Draft(int row) const
{
    const ReplyProposal& proposal = Proposal(row);
    ReportRules rules(group_, proposal.publisher);
    const int month = group_.reportMonth;
    // The boxes start from what the entry rules load for the month, with the pioneer state the
    // rules give that month.
    const MonthShown shown = rules.Load(month, group_.yearSlot, rules.Pioneer(month, group_.yearSlot));
    EntryDraft draft{.record = proposal.publisher,
                     .name = rules.DisplayName(),
                     .month = month,
                     .yearSlot = group_.yearSlot,
                     .participated = shown.report.participated,
                     .auxPioneer = shown.report.auxPioneer,
                     .hours = shown.report.hours,
                     .studies = shown.report.studies,
                     .note = rules.Note()};
    if (!proposal.report)
        return draft;
    const GivenReport& given = *proposal.report;
    // Each field the reply gave replaces the held one; an absent field keeps what is held.
    draft.participated = given.participated.value_or(draft.participated);
    draft.auxPioneer = given.auxPioneer.value_or(draft.auxPioneer);
    draft.hours = given.hours.value_or(draft.hours);
    draft.studies = given.studies.value_or(draft.studies);
    draft.note = given.note.value_or(draft.note);
    return draft;
}

void RepliesReview::EntryEnded(int row, const MonthFigures& before)
{
    // Unchanged figures leave the row open, so closing the dialog without storing does not count
    // as done.
    if (MarkOf(row) == Mark::Open && Held(row) != before)
        marks_[Index(row)] = Mark::Stored;
}

std::vector<std::pair<int, QString>> RepliesReview::Publishers() const
{
    std::vector<std::pair<int, QString>> all;
    // Records are numbered from 1, so the list starts there and ends at publisherCount.
    for (int i = 1; i <= group_.publisherCount; ++i)
        all.emplace_back(i, Name(i));
    return all;
}

} // namespace rekol
