/*
 * Handles the replies command. It reads the mailbox messages received since a date, lets
 * ReviewReplies turn each one into a proposal with a status, and prints the proposals as JSON.
 * With --accept it stores the chosen proposals in the group instead and saves FILE. The UID list
 * is parsed before the mailbox is opened. Accept then checks every chosen UID before storing any,
 * and it saves once at the end. ProposalJson and ReplyJson give the JSON shape of one reply.
 */
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/publisher_json.h"
#include "mail/mail_system.h"
#include "res/string_table.h"
#include "services/reply_review.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>

namespace rekol::cli {
namespace {

const QString kSince = QStringLiteral("since");
const QString kAccept = QStringLiteral("accept");
const QString kReplace = QStringLiteral("replace");

// The proposal is null when the reply carries no report. Otherwise missing fields take defaults:
// participated false, studies 0, note empty. Hours stays null, so a missing figure is not shown as
// 0 hours.
QJsonValue ProposalJson(const ReplyProposal& proposal)
{
    if (!proposal.report)
        return QJsonValue(QJsonValue::Null);
    const GivenReport& report = *proposal.report;
    QJsonObject o;
    o["participated"] = report.participated.value_or(false);
    o["hours"] = report.hours ? QJsonValue(*report.hours) : QJsonValue(QJsonValue::Null);
    o["studies"] = report.studies ? report.studies->toInt() : 0;
    o["note"] = report.note.value_or(QString());
    return o;
}

QJsonObject ReplyJson(const ReplyProposal& proposal)
{
    QJsonObject o;
    // qint64 holds every quint32 value, so the UID is printed without loss.
    o["uid"] = static_cast<qint64>(proposal.uid);
    // The sender bytes are decoded as Latin-1, one character per byte.
    o["from"] = QString::fromLatin1(proposal.message.from);
    // A publisher number of 0 is printed as null; any other number is printed as it is.
    o["publisher"] = proposal.publisher == 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(proposal.publisher);
    o["state"] = StatusWord(proposal.status);
    o["proposal"] = ProposalJson(proposal);
    return o;
}

// The UIDs of --accept; empty with the reason when one is not a number.
std::vector<quint32> AcceptedUids(const QString& list, QString& why)
{
    // For example, "12, 40" gives the words "12" and " 40", which trim to the UIDs 12 and 40.
    std::vector<quint32> uids;
    for (const QString& word : list.split(QLatin1Char(','))) {
        bool ok = false;
        const quint32 uid = word.trimmed().toUInt(&ok);
        // Requiring a leading digit refuses a sign such as "+5", whatever the conversion allows.
        // The empty check comes before front(), which needs a character, and it catches an empty
        // item such as the one in "4,,7".
        if (!ok || word.trimmed().isEmpty() || !word.trimmed().front().isDigit()) {
            why = QStringLiteral("--accept needs message UIDs separated by commas, not \"%1\"").arg(word);
            return {};
        }
        uids.push_back(uid);
    }
    return uids;
}

class RepliesCommand : public Command {
public:
    RepliesCommand()
        : Command(QStringLiteral("replies"),
                  QStringLiteral("read the replies in the mailbox and print them as JSON; --accept stores them"))
    {
        options = {
            {QCommandLineOption(kSince, QStringLiteral("read the messages received on DATE or later "
                                                       "(default: the first day of the report month)"),
                                QStringLiteral("YYYY-MM-DD"))},
            {QCommandLineOption(kAccept, QStringLiteral("store the proposals of these replies and save FILE"),
                                QStringLiteral("UID[,UID...]"))},
            {QCommandLineOption(kReplace, QStringLiteral("with --accept, also replace a report already stored "
                                                         "with other figures"))},
        };
        // The runner refuses a FILE without the group list extension before Execute runs.
        groupListFileOnly = true;
    }

    // Only storing writes FILE: reading the replies goes on while the window
    // holds the group.
    bool LocksGroup(const QCommandLineParser& parser) const override { return parser.isSet(kAccept); }

    int Execute(Invocation& run) override
    {
        GroupData& group = run.group;
        // The default start is the first day of the report month; --since replaces it.
        QDate since = ReportMonthStart(group, run.today);
        if (const std::optional<QString> given = run.Text(kSince)) {
            since = QDate::fromString(*given, Qt::ISODate);
            if (!since.isValid()) {
                PrintError(QStringLiteral("--since needs a date YYYY-MM-DD"));
                return ExitUsage;
            }
        }
        std::vector<quint32> accepted;
        // Splitting always yields at least one word, so an empty result only ever means a refused
        // word, and why is then set.
        if (const std::optional<QString> list = run.Text(kAccept)) {
            QString why;
            accepted = AcceptedUids(*list, why);
            if (accepted.empty()) {
                PrintError(why);
                return ExitUsage;
            }
        } else if (run.options.isSet(kReplace)) {
            PrintError(QStringLiteral("--replace goes with --accept"));
            return ExitUsage;
        }

        const MailSettings settings = ConfiguredMailSettings(run.settingsPath, MailSection::Imap);
        // An empty IMAP server means no reply mailbox is configured. This is shown as a warning,
        // and the run exits with the service-failed code.
        if (settings.server.isEmpty()) {
            run.sink.Show(Failure{IDS_NO_REPLY_MAILBOX, {}, {}, MessageIcon::Warning, {}});
            return ExitServiceFailed;
        }
        const std::unique_ptr<ReplyReader> reader = ConfiguredReplyReader(settings);
        const RepliesRead read = ReadReplies(*reader, settings.server, since);
        if (read.failure) {
            run.sink.Show(*read.failure);
            return ExitServiceFailed;
        }
        const std::vector<ReplyProposal> proposals = ReviewReplies(group, read.replies, {});
        // Without --accept the run only prints the JSON. With --accept it prints no JSON, only the
        // "stored" lines.
        if (accepted.empty()) {
            QJsonArray replies;
            for (const ReplyProposal& proposal : proposals)
                replies.append(ReplyJson(proposal));
            PrintJson(QJsonObject{{QStringLiteral("replies"), replies}});
            return ExitOk;
        }
        return Accept(run, proposals, accepted);
    }

private:
    // Every reply is checked before any is stored: a refusal writes nothing.
    int Accept(Invocation& run, const std::vector<ReplyProposal>& proposals, const std::vector<quint32>& uids)
    {
        const bool replace = run.options.isSet(kReplace);
        std::vector<const ReplyProposal*> chosen;
        for (const quint32 uid : uids) {
            // A UID that is not among the replies read since the start date refuses the whole
            // list.
            const auto it = std::find_if(proposals.begin(), proposals.end(),
                                         [uid](const ReplyProposal& p) { return p.uid == uid; });
            if (it == proposals.end()) {
                PrintError(QStringLiteral("no reply with UID %1 since the first day read").arg(uid));
                return ExitRefused;
            }
            // New and Same replies can always be stored. A Reported reply can be stored only with
            // --replace. Any other status refuses the list.
            const bool storable = it->status == ReplyStatus::New || it->status == ReplyStatus::Same ||
                                  (it->status == ReplyStatus::Reported && replace);
            if (!storable) {
                PrintError(it->status == ReplyStatus::Reported
                               ? QStringLiteral("reply %1: publisher %2 has reported with other figures "
                                                "(--replace stores it all the same)")
                                     .arg(uid)
                                     .arg(it->publisher)
                               : QStringLiteral("reply %1 is %2: nothing is stored").arg(uid).arg(StatusWord(it->status)));
                return ExitRefused;
            }
            chosen.push_back(&*it);
        }
        // Replies are stored in the order given. A failure returns before SaveGroup, so FILE on
        // disk stays as it was even though earlier replies are already in the group in memory.
        for (const ReplyProposal* proposal : chosen) {
            const GivenStored stored = AcceptReply(run.group, *proposal);
            for (const Failure& said : stored.said)
                run.sink.Show(said);
            if (stored.failure)
                run.sink.Show(*stored.failure);
            if (!stored.Stored()) {
                PrintError(QStringLiteral("reply %1 was not stored; nothing was written").arg(proposal->uid));
                return ExitRefused;
            }
        }
        // The group is saved once, after every reply is stored, and the "stored" lines are printed
        // only when the save succeeded.
        if (const int saved = SaveGroup(run); saved != ExitOk)
            return saved;
        for (const ReplyProposal* proposal : chosen)
            PrintLine(QStringLiteral("stored %1 %2").arg(proposal->uid).arg(proposal->publisher));
        return ExitOk;
    }
};

} // namespace

std::unique_ptr<Command> MakeRepliesCommand() { return std::make_unique<RepliesCommand>(); }

} // namespace rekol::cli
