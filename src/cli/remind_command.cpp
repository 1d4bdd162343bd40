#include "cli/cli_group.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "mail/mail_system.h"
#include "res/string_table.h"
#include "services/reminder.h"
#include "services/reminder_round.h"

#include <cstdio>

namespace rekol::cli {
namespace {

// The option names are used both to declare the options and to read them back, so the two always
// match.
const QString kPublisher = QStringLiteral("publisher");
const QString kMissing = QStringLiteral("missing");
const QString kYes = QStringLiteral("yes");

class RemindCommand : public Command {
public:
    RemindCommand()
        : Command(QStringLiteral("remind"),
                  QStringLiteral("mail the reminder to publisher I, or with --missing to all who are missing"))
    {
        // --publisher is made optional here because --missing takes its place; Execute enforces
        // that exactly one of the two is given.
        CommandOption publisher = PublisherOption();
        publisher.required = false;
        options = {publisher,
                   {QCommandLineOption(kMissing, QStringLiteral("every publisher not reported this month"))},
                   {QCommandLineOption(kYes, QStringLiteral("with --missing, send the reminders"))}};
    }

    int Execute(Invocation& run) override
    {
        // The path is set on the group before either mode runs, because RemindMissing derives the
        // reminder log path from it.
        run.group.groupPath = run.file;
        const std::optional<int> publisher = run.Number(kPublisher);
        const bool missing = run.options.isSet(kMissing);
        // This is true when both options are given or neither is. For example, --publisher 3
        // --missing gives true == true, and a bare "remind FILE" gives false == false; both exit
        // with the usage code.
        if (publisher.has_value() == missing) {
            PrintError(QStringLiteral("give either --publisher I or --missing"));
            return ExitUsage;
        }
        return missing ? RemindMissing(run) : RemindOne(run, *publisher);
    }

private:
    static int RemindOne(Invocation& run, int i)
    {
        GroupData& group = run.group;
        // An index out of range is a usage error, and it is checked before any contact lookup.
        if (!IsRecordInRange(group, i))
            return ExitUsage;
        ContactCache contacts;
        // OffersReminder also fills contacts, and its selectedEmail is the address SendReminder
        // mails to.
        if (!OffersReminder(group, i, contacts)) {
            // The reason starts as "no usable address" and is replaced by the more basic causes.
            // Fewer than two publishers is tested before "already reported", so it wins when both
            // apply.
            QString why = LoadResString(IDS_NO_USABLE_ADDRESS);
            if (group.publisherCount < 2)
                why = LoadResString(IDS_FEWER_THAN_TWO);
            else if (!group.IsNotReported(i, group.reportMonth, group.yearSlot))
                why = LoadResString(IDS_ALREADY_REPORTED);
            PrintError(FormatMessage(LoadResString(IDS_NO_REMINDER_FOR), QString::number(i), why));
            return ExitRefused;
        }
        const std::unique_ptr<MailTransport> transport =
            ConfiguredMailTransport(ConfiguredMailSettings(run.settingsPath));
        // ReminderOptionsFor gets the publisher, the run's date (which may come from --today) and
        // the settings path.
        const SendReminderOutcome sent = SendReminder(group, contacts.selectedEmail, *transport, run.sink,
                                                      ReminderOptionsFor(i, run.today, run.settingsPath));
        if (!sent.sent)
            return ExitServiceFailed;
        // The notice is printed on stdout only when the mail was sent.
        std::printf("%s\n", sent.notice.toUtf8().constData());
        return ExitOk;
    }

    static int RemindMissing(Invocation& run)
    {
        // The plan is built from the group, the entries already in the reminder log, the run's
        // date and the wall clock.
        const ReminderRoundPlan plan = PlanReminderRound(
            run.group, ReminderLog(ReminderLogPath(run.group.groupPath)).Read(), run.today, QDateTime::currentDateTime());
        // Publishers in plan.recent are left out of the round. Each one is named on stderr,
        // whether or not --yes is given.
        for (const RoundPublisher& left : plan.recent)
            PrintError(FormatMessage(LoadResString(IDS_LEFT_OUT), QString::number(left.index)));
        // Without --yes nothing is mailed, and the run exits 0 even when some publishers have no
        // address. Stdout lists who would be reminded and who has no e-mail.
        if (!run.options.isSet(kYes)) {
            for (const RoundPublisher& p : plan.toRemind)
                std::printf("would remind %d %s\n", p.index, p.address.toUtf8().constData());
            for (const RoundPublisher& p : plan.noAddress)
                std::printf("no e-mail %d\n", p.index);
            return ExitOk;
        }
        const std::unique_ptr<MailTransport> transport =
            ConfiguredMailTransport(ConfiguredMailSettings(run.settingsPath));
        ReminderRound round(run.group, ReminderOptionsFor(0, run.today, run.settingsPath));
        const ReminderRoundResult result = round.Send(plan.toRemind, *transport);
        for (const RoundPublisher& p : result.sent)
            std::printf("reminded %d %s\n", p.index, p.address.toUtf8().constData());
        // Stdout is flushed so that the "reminded" lines come out before the failure lines on
        // stderr when both streams go to the same place.
        std::fflush(stdout);
        for (const RoundFailure& failure : result.failed)
            PrintError(FormatMessage(LoadResString(IDS_NOT_REMINDED), QString::number(failure.publisher.index), failure.reason));
        // A failure to write the log is shown, but it does not change the exit code.
        if (result.logFailure)
            run.sink.Show(*result.logFailure);
        // Only failed sends turn the exit code into a service failure.
        return result.failed.empty() ? ExitOk : ExitServiceFailed;
    }
};

} // namespace

std::unique_ptr<Command> MakeRemindCommand() { return std::make_unique<RemindCommand>(); }

} // namespace rekol::cli
