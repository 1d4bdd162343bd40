/*
 * Implements the export subcommand. It writes one month of the group as CSV to the file named by
 * the required -o, using --month or else the group's report month, and passes --today to
 * ExportMonthCsv.
 */
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "data/csv_export.h"
#include "res/string_table.h"

namespace rekol::cli {
namespace {

class ExportCommand : public Command {
public:
    ExportCommand() : Command(QStringLiteral("export"), QStringLiteral("write the month as CSV for a spreadsheet"))
    {
        options = {
            OutputOption(QStringLiteral("o"), QStringLiteral("the CSV file to write"), QStringLiteral("OUT.csv"), true),
            MonthOption(),
        };
    }

    int Execute(Invocation& run) override
    {
        const QString out = *run.Text(QStringLiteral("o"));
        const int m = run.Number(QStringLiteral("month")).value_or(run.group.reportMonth);
        QString error;
        // On failure, ExportMonthCsv fills `error`, which is printed with the file name; the run
        // then exits with ExitUsage.
        if (!ExportMonthCsv(run.group, m, run.today, out, &error)) {
            PrintError(FormatMessage(LoadResString(IDS_CLI_NOT_WRITTEN), out, error));
            return ExitUsage;
        }
        return ExitOk;
    }
};

} // namespace

std::unique_ptr<Command> MakeExportCommand() { return std::make_unique<ExportCommand>(); }

} // namespace rekol::cli
