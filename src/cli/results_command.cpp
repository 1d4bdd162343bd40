/*
 * Handles the results command. It writes the group to the results path that ResultsPath derives
 * from FILE and prints that path. The constructor's flags make the runner demand a group list
 * file, refuse a results path that is FILE itself, and lock the group before Execute runs.
 */
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "data/results_path.h"

#include <cstdio>

namespace rekol::cli {
namespace {

class ResultsCommand : public Command {
public:
    ResultsCommand() : Command(QStringLiteral("results"), QStringLiteral("write the results file (.k19) beside FILE"))
    {
        groupListFileOnly = true;
        writesResults = true;
        locksGroup = true;
    }

    int Execute(Invocation& run) override
    {
        const QString results = ResultsPath(run.file);
        // SaveAs returns a failure only when the write failed; it is shown through the sink, and
        // the run exits refused.
        if (const std::optional<Failure> failed = GroupFile::SaveAs(run.group, results)) {
            run.sink.Show(*failed);
            return ExitRefused;
        }
        std::printf("%s\n", results.toUtf8().constData());
        return ExitOk;
    }
};

} // namespace

std::unique_ptr<Command> MakeResultsCommand() { return std::make_unique<ResultsCommand>(); }

} // namespace rekol::cli
