/*
 * Handles the show command. It prints the whole group as one JSON object, with each publisher
 * shaped by PublisherJson for the chosen month. The month defaults to the report month. The year
 * slot is always the group's own, so --month picks a month within that slot.
 */
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/publisher_json.h"
#include "data/code_page.h"

#include <QJsonArray>

namespace rekol::cli {
namespace {

class ShowCommand : public Command {
public:
    ShowCommand() : Command(QStringLiteral("show"), QStringLiteral("print the group as JSON"))
    {
        options = {MonthOption()};
    }

    int Execute(Invocation& run) override
    {
        GroupData& group = run.group;
        const int m = run.Number(QStringLiteral("month")).value_or(group.reportMonth);
        QJsonArray publishers;
        // Publishers are numbered from 1 to publisherCount inclusive.
        for (int i = 1; i <= group.publisherCount; ++i)
            publishers.append(PublisherJson(group, i, m));
        QJsonObject o;
        o["groupNumber"] = group.groupNumber;
        o["reportMonth"] = group.reportMonth;
        o["yearSlot"] = group.yearSlot;
        o["publisherCount"] = group.publisherCount;
        o["noteCount"] = group.noteCount;
        // The secretary's address is decoded from the file's ANSI bytes using the group's
        // language.
        o["secretaryEmail"] = DecodeAnsi(group.SecretaryEmail(), group.language);
        o["month"] = m;
        // The count of publishers not reported uses the same month and year slot as the publisher
        // entries.
        o["notReportedCount"] = group.CountNotReported(m, group.yearSlot);
        o["publishers"] = publishers;
        PrintJson(o);
        return ExitOk;
    }
};

} // namespace

std::unique_ptr<Command> MakeShowCommand() { return std::make_unique<ShowCommand>(); }

} // namespace rekol::cli
