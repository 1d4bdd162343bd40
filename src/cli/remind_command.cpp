#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "mail/mail_system.h"
#include "services/reminder.h"

#include <cstdio>

namespace rekol::cli {
namespace {

class RemindCommand : public Command {
public:
    RemindCommand() : Command(QStringLiteral("remind"), QStringLiteral("mail the reminder to publisher I"))
    {
        options = {PublisherOption()};
    }

    int Execute(Invocation& run) override
    {
        GroupData& group = run.group;
        const int i = *run.Number(QStringLiteral("publisher"));
        if (!IsRecordInRange(group, i))
            return ExitUsage;
        ContactCache contacts;
        if (!OffersReminder(group, i, contacts)) {
            QString why = QStringLiteral("no usable e-mail address");
            if (group.publisherCount < 2)
                why = QStringLiteral("the group has fewer than two publishers");
            else if (!group.IsNotReported(i, group.reportMonth, group.yearSlot))
                why = QStringLiteral("already reported for the month");
            PrintError(QStringLiteral("no reminder for record %1: %2").arg(i).arg(why));
            return ExitRefused;
        }
        const std::unique_ptr<MailTransport> transport =
            ConfiguredMailTransport(ConfiguredMailSettings(run.settingsPath));
        const SendReminderOutcome sent = SendReminder(group, contacts.selectedEmail, *transport, run.sink);
        if (!sent.sent)
            return ExitServiceFailed;
        std::printf("%s\n", sent.notice.toUtf8().constData());
        return ExitOk;
    }
};

} // namespace

std::unique_ptr<Command> MakeRemindCommand() { return std::make_unique<RemindCommand>(); }

} // namespace rekol::cli
