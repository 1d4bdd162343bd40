/*
 * Handles the summary command. It prints the totals of one month or, with --service-year, the
 * totals of each month of the service year up to the chosen month. SummarizeMonth and
 * SummarizeServiceYear compute the figures. MonthJson and ServiceYearJson only shape them, so a
 * single month and each available month of the year share one layout.
 */
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/publisher_json.h"
#include "data/service_year.h"

#include <QJsonArray>
#include <QJsonObject>

namespace rekol::cli {
namespace {

QJsonObject MonthJson(const MonthSummary& sum)
{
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
    // Hours are nested under the three pioneer kinds rather than given as one total.
    o["hours"] = QJsonObject{{"auxiliary", sum.auxiliaryHours},
                             {"regular", sum.regularHours},
                             {"special", sum.specialHours}};
    o["credit"] = sum.credit;
    o["studies"] = sum.studies;
    return o;
}

// Each month as the month's own summary prints it, marked available; a month
// the file no longer holds only by its month and slot.
QJsonObject ServiceYearJson(const ServiceYear& year)
{
    QJsonArray months;
    for (const ServiceYearMonth& month : year.months) {
        // A month that is not available carries only month, yearSlot and available false, so a
        // reader must check available before reading any other field.
        QJsonObject o = month.available
                            ? MonthJson(month.summary)
                            : QJsonObject{{"month", month.summary.month}, {"yearSlot", month.summary.yearSlot}};
        o["available"] = month.available;
        months.append(o);
    }
    return {{"serviceYear", year.year}, {"months", months}};
}

class SummaryCommand : public Command {
public:
    SummaryCommand()
        : Command(QStringLiteral("summary"), QStringLiteral("print the month's totals, or the service year's, as JSON"))
    {
        options = {MonthOption(),
                   {QCommandLineOption(QStringLiteral("service-year"),
                                       QStringLiteral("the totals of each month of the service year, from September "
                                                      "to the month"))}};
    }

    int Execute(Invocation& run) override
    {
        GroupData& group = run.group;
        // The month defaults to the report month, and a single-month summary always uses the
        // group's year slot.
        const int m = run.Number(QStringLiteral("month")).value_or(group.reportMonth);
        if (run.options.isSet(QStringLiteral("service-year")))
            PrintJson(ServiceYearJson(SummarizeServiceYear(group, m, run.today)));
        else
            PrintJson(MonthJson(SummarizeMonth(group, m, group.yearSlot)));
        return ExitOk;
    }
};

} // namespace

std::unique_ptr<Command> MakeSummaryCommand() { return std::make_unique<SummaryCommand>(); }

} // namespace rekol::cli
