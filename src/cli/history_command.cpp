/*
 * Implements the history subcommand. For one publisher, it takes the months ReadPublisherHistory
 * returns for --today and prints them, with the activity word, as one JSON object. Names and notes
 * are stored bytes, decoded with the group's language.
 */
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/publisher_json.h"
#include "data/code_page.h"
#include "data/history.h"

#include <QJsonArray>
#include <QJsonObject>

namespace rekol::cli {
namespace {

// Any value other than Active and Irregular, Inactive included, gives "inactive".
QString ActivityJsonWord(Activity activity)
{
    switch (activity) {
    case Activity::Active:
        return QStringLiteral("active");
    case Activity::Irregular:
        return QStringLiteral("irregular");
    case Activity::Inactive:
        break;
    }
    return QStringLiteral("inactive");
}

class HistoryCommand : public Command {
public:
    HistoryCommand()
        : Command(QStringLiteral("history"),
                  QStringLiteral("print the last twelve months of publisher I and the activity as JSON"))
    {
        options = {PublisherOption()};
    }

    int Execute(Invocation& run) override
    {
        GroupData& group = run.group;
        const int i = *run.Number(QStringLiteral("publisher"));
        // A record that does not exist gives the usage exit code.
        if (!IsRecordInRange(group, i))
            return ExitUsage;
        const PublisherHistory history = ReadPublisherHistory(group, i, run.today);
        QJsonArray months;
        for (const MonthReport& r : history.months) {
            QJsonObject m;
            m["month"] = r.month;
            m["yearSlot"] = r.yearSlot;
            m["participated"] = r.participated;
            m["hours"] = r.hours;
            m["credit"] = r.credit;
            m["studies"] = r.studies;
            // auxiliary comes from MonthReport::IsAuxiliaryPioneer rather than from a field.
            m["auxiliary"] = r.IsAuxiliaryPioneer();
            m["late"] = r.late;
            m["note"] = DecodeAnsi(r.note, group.language);
            months.append(m);
        }
        QJsonObject o;
        o["index"] = i;
        // Passing false asks GetDisplayName for the display form; PublisherJson passes true for
        // the list name.
        o["displayName"] = DecodeAnsi(group.GetDisplayName(i, false), group.language);
        o["activity"] = ActivityJsonWord(history.activity);
        o["months"] = months;
        PrintJson(o);
        return ExitOk;
    }
};

} // namespace

std::unique_ptr<Command> MakeHistoryCommand() { return std::make_unique<HistoryCommand>(); }

} // namespace rekol::cli
