#pragma once

#include "data/group_data.h"
#include "entry/given_report.h"
#include "mail/reply_figures.h"
#include "mail/reply_message.h"
#include "mail/reply_reader.h"
#include "res/failure.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

// The replies to the month's reminders, read from the mailbox, matched to
// publishers and offered as reports for the overseer to confirm. A reply is
// data from outside: its figures go through the entry rules, nothing of it
// reaches a header, a file name or a command.
namespace rekol {

// Where a reply stands against the group.
enum class ReplyStatus {
    New,           // its publisher has not reported the report month
    Same,          // reported with the same participation, hours and studies
    Reported,      // reported with other figures: stored only after a question
    Unmatched,     // no publisher, or more than one, is its sender
    NotUnderstood, // its figures were not understood: shown for the overseer to type
    Older,         // its publisher sent a newer reply, which counts
};

// The word rekol-cli prints for a status: "new", "same", "reported",
// "unmatched", "not-understood", "older".
QString StatusWord(ReplyStatus status);

// A message of the folder as it was read.
struct ReceivedReply {
    quint32 uid = 0;
    ReplyMessage message;
};

// One reply as the review offers it.
struct ReplyProposal {
    quint32 uid = 0;
    ReplyMessage message;
    QString ownText;          // what the sender wrote himself (OwnText)
    int publisher = 0;        // the record matched; 0 for none
    ReplyFigures figures;     // what the own text says
    // What accepting stores for the report month, when understood: the hours
    // only for a publisher whose entry asks for them.
    std::optional<GivenReport> report;
    ReplyStatus status = ReplyStatus::Unmatched;
};

// The record each reminder sent this month went to, by its Message-ID
// (without angle brackets).
using SentReminders = std::map<QByteArray, int>;

// Matches each reply to the publisher whose e-mail field holds its sender
// (case aside; several addresses separated by ';', each "addr" or "Name
// <addr>"), else to the publisher of the reminder its In-Reply-To or
// References names; reads its figures and says where it stands against the
// report month of `group`. Of several replies of one publisher the newest
// (the highest UID: the last to arrive) counts. In the order given.
std::vector<ReplyProposal> ReviewReplies(GroupData& group, const std::vector<ReceivedReply>& replies,
                                         const SentReminders& reminders);

// A proposal assigned by hand to record `publisher`: matched, its status
// and report worked out again.
void AssignReply(GroupData& group, ReplyProposal& proposal, int publisher);

// What reading the folder gave.
struct RepliesRead {
    std::vector<ReceivedReply> replies; // by UID
    std::optional<Failure> failure;     // the folder could not be read (or reading was cancelled)
    bool cancelled = false;
};

// Reads the messages of the folder received on `since` or later, never
// changing any; `progress` hears how many of how many are read.
RepliesRead ReadReplies(ReplyReader& reader, const QString& server, const QDate& since,
                        const std::function<void(int read, int total)>& progress = {});

// The first day of the report month of `group` on `today`: where the replies
// to its reminders begin.
QDate ReportMonthStart(const GroupData& group, const QDate& today);

// Stores an understood proposal as the report month's report of its
// publisher, through the entry rules exactly as if typed.
GivenStored AcceptReply(GroupData& group, const ReplyProposal& proposal);

} // namespace rekol
