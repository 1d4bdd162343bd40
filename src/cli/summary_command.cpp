#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/publisher_json.h"
#include "data/month_summary.h"

#include <QJsonObject>

namespace rekol::cli {
namespace {

class SummaryCommand : public Command {
public:
    SummaryCommand() : Command(QStringLiteral("summary"), QStringLiteral("print the month's totals as JSON"))
    {
        options = {MonthOption()};
    }

    int Execute(Invocation& run) override
    {
        GroupData& group = run.group;
        const int m = run.Number(QStringLiteral("month")).value_or(group.reportMonth);
        const MonthSummary sum = SummarizeMonth(group, m, group.yearSlot);
        QJsonObject o;
        o["month"] = sum.month;
        o["yearSlot"] = sum.yearSlot;
        o["publishers"] = sum.publishers;
        o["reported"] = sum.reported;
        o["notReported"] = sum.notReported;
        o["participated"] = sum.participated;
        o["auxiliaryPioneers"] = sum.auxiliaryPioneers;
        o["regularPioneers"] = sum.regularPioneers;
        o["specialPioneers"] = sum.specialPioneers;
        o["hours"] = QJsonObject{{"auxiliary", sum.auxiliaryHours},
                                 {"regular", sum.regularHours},
                                 {"special", sum.specialHours}};
        o["credit"] = sum.credit;
        o["studies"] = sum.studies;
        PrintJson(o);
        return ExitOk;
    }
};

} // namespace

std::unique_ptr<Command> MakeSummaryCommand() { return std::make_unique<SummaryCommand>(); }

} // namespace rekol::cli
