/*
 * Handles the send command. It writes the results file beside FILE and, only with --yes, mails it
 * to the secretary through the configured transport. The sink's preset answer stands in for the
 * window's question, so SendResults gets Yes or No without asking anyone. The outcome chooses the
 * exit code: refused when the file was not a group file or was not saved, service failure when
 * mailing failed or was unavailable, otherwise 0.
 */
#include "cli/cli_group.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "data/results_path.h"
#include "mail/mail_system.h"
#include "res/string_table.h"
#include "services/send_results.h"

#include <cstdio>

namespace rekol::cli {
namespace {

class SendCommand : public Command {
public:
    SendCommand()
        : Command(QStringLiteral("send"),
                  QStringLiteral("write the results file; with --yes mail it to the secretary"))
    {
        options = {{QCommandLineOption(QStringLiteral("yes"),
                                       QStringLiteral("answer Yes to mailing the results file"))}};
        groupListFileOnly = true;
        writesResults = true;
        locksGroup = true;
    }

    int Execute(Invocation& run) override
    {
        // The question to mail the results is answered as --yes says.
        const bool yes = run.options.isSet(QStringLiteral("yes"));
        // Without --yes the answer is No, and the sink prints the not-mailed line where the window
        // would have asked.
        run.sink.answer = yes ? MessageAnswer::Yes : MessageAnswer::No;
        if (!yes)
            run.sink.questionLine = LoadResString(IDS_RESULTS_NOT_MAILED); // in place of the window's question
        // Start-up takes the path before loading, so it stays also for a
        // group without publishers.
        run.group.groupPath = run.file;
        // Missing reports are reported on stderr, but they do not stop the send.
        if (const QString missing = MissingReportsText(run.group); !missing.isEmpty())
            PrintError(missing);
        const std::unique_ptr<MailTransport> transport =
            ConfiguredMailTransport(ConfiguredMailSettings(run.settingsPath));
        const SendResultsOutcome sent = SendResults(run.group, *transport, run.sink);
        const SendOutcome outcome = sent.outcome;
        // For these two outcomes the results path is not printed and the run exits refused.
        if (outcome == SendOutcome::NotGroupFile || outcome == SendOutcome::NotSaved)
            return ExitRefused;
        std::printf("%s\n", ResultsPath(run.file).toUtf8().constData());
        if (outcome == SendOutcome::Mailed)
            std::printf("%s\n", sent.notice.toUtf8().constData());
        // Mail failures still print the results path first; only the exit code marks the failure.
        const bool mailFailed = outcome == SendOutcome::MailUnavailable || outcome == SendOutcome::MailFailed;
        return mailFailed ? ExitServiceFailed : ExitOk;
    }
};

} // namespace

std::unique_ptr<Command> MakeSendCommand() { return std::make_unique<SendCommand>(); }

} // namespace rekol::cli
