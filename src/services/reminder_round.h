#pragma once

#include "data/group_data.h"
#include "mail/mail_transport.h"
#include "res/failure.h"
#include "services/reminder.h"
#include "settings/reminder_log.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace rekol {

// A publisher in a round of reminders.
struct RoundPublisher {
    int index = 0;   // the record number
    QString name;    // the display name
    QString address; // the e-mail field as a reminder uses it; empty when none is usable
};

// Who a round of reminders reaches: every publisher not reported for the
// report month, parted by whether a reminder can and may go.
struct ReminderRoundPlan {
    std::vector<RoundPublisher> toRemind;  // with an address, not reminded in the last 24 hours
    std::vector<RoundPublisher> noAddress; // without a usable address
    std::vector<RoundPublisher> recent;    // reminded in the last 24 hours: left out
};

// The plan of a round at `now`, given the reminders sent before (`log`);
// `today` decides the report month's year, as for ReminderOptions.
ReminderRoundPlan PlanReminderRound(const GroupData& group, const std::vector<ReminderRecord>& log, QDate today,
                                    const QDateTime& now);

// One reminder of a round that did not go, and why.
struct RoundFailure {
    RoundPublisher publisher;
    QString reason;
};

// What a round did.
struct ReminderRoundResult {
    std::vector<RoundPublisher> sent;
    std::vector<RoundFailure> failed;
    std::optional<Failure> logFailure; // the reminders sent could not all be remembered
};

// Sends one reminder per publisher, each to its own addresses, through one
// transport, and remembers each one sent. A failure goes on to the next
// publisher; a mail system that cannot be opened, or a stop asked for, ends
// the round, and the publishers left count as failed with that reason. It
// keeps a copy of what it needs of the group and touches no message sink:
// it may run on a thread of its own.
class ReminderRound {
public:
    ReminderRound(const GroupData& group, ReminderOptions options);

    // `onNext` is told of each publisher before his reminder goes; `stop` is
    // asked before each one.
    ReminderRoundResult Send(const std::vector<RoundPublisher>& publishers, MailTransport& transport,
                             const std::function<void(const RoundPublisher&)>& onNext = {},
                             const std::function<bool()>& stop = {});

private:
    QString body_;
    QString logPath_;
    int year_ = 0;
    int month_ = 0;
};

// "Ana Ruiz <ana@example.org>" lines of a list, one a publisher.
QString RoundList(const std::vector<RoundPublisher>& publishers);

// The question before a round: who will get a reminder, who has no address,
// who was reminded in the last 24 hours and is left out. When nobody would
// get one, it says so and asks nothing.
QString RoundQuestion(const ReminderRoundPlan& plan);

// The summary after a round: who got it, who did not and why, who has no
// address.
QString RoundSummary(const ReminderRoundResult& result, const std::vector<RoundPublisher>& noAddress);

// The record each reminder for the report month went to, by its Message-ID
// without angle brackets: what a reply's In-Reply-To or References names.
std::map<QByteArray, int> RemindersByMessageId(const GroupData& group, const std::vector<ReminderRecord>& log,
                                               QDate today);

// "recordado el 3 de abril" for publisher i reminded for the report month
// (the newest such reminder); empty when he was not.
QString RemindedText(const GroupData& group, const std::vector<ReminderRecord>& log, int i, QDate today);

} // namespace rekol
