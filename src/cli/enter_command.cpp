/*
 * Implements the enter subcommand, which stores one publisher's report as the entry dialog does
 * and then saves FILE. Execute turns the options into a GivenReport and hands it to
 * StoreGivenReport. It then acts on the result: a box that is not shown, a store failure or a
 * refused note each end the run with ExitRefused before anything is saved. Hints are only printed
 * and the save goes ahead. After a successful save, the publisher's month is printed as JSON.
 */
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/publisher_json.h"
#include "entry/given_report.h"
#include "entry/plausibility.h"
#include "res/string_table.h"

namespace rekol::cli {
namespace {

int Refuse(const QString& why)
{
    PrintError(why);
    return ExitRefused;
}

// The program's message, one line on stderr.
void Say(const Failure& failure)
{
    PrintError(failure.Text());
    // A failure's reason, when it has one, goes on its own line after the message.
    if (!failure.reason.isEmpty())
        PrintError(failure.reason);
}

int Refuse(const Failure& failure)
{
    Say(failure);
    return ExitRefused;
}

// Refusal text for a box the entry form would not show. It names the option and the box's label
// from the program's strings.
QString NotAsked(const QString& option, EntryField field)
{
    return QStringLiteral("%1: the box \"%2\" is not shown for this publisher and month")
        .arg(option, LoadResString(FieldLabel(field)));
}

constexpr QLatin1String kMonth("month");
constexpr QLatin1String kParticipated("participated");
constexpr QLatin1String kAux("aux");
constexpr QLatin1String kHours("hours");
constexpr QLatin1String kStudies("studies");
constexpr QLatin1String kNote("note");

// A switch written as 0 or 1. CheckOptions rejects any other value before Execute runs.
CommandOption BitOption(const QString& name, const QString& description)
{
    return {QCommandLineOption(name, description, QStringLiteral("0|1")),
            NumberRule{NumberSyntax::Digits, 0, 1, QStringLiteral("0|1")}};
}

// The text is typed into the box as it stands, so only its form is checked.
CommandOption BoxOption(const QString& name, const QString& description, const QString& valueName)
{
    return {QCommandLineOption(name, description, valueName),
            NumberRule{NumberSyntax::Decimal, 0, 0, QStringLiteral("digits with at most one \".\"")}};
}

class EnterCommand : public Command {
public:
    EnterCommand()
        : Command(QStringLiteral("enter"), QStringLiteral("enter one report as the entry dialog does, save FILE"))
    {
        options = {
            PublisherOption(),
            MonthOption(),
            BitOption(kParticipated, QStringLiteral("set the participation box to that state")),
            BitOption(kAux, QStringLiteral("set the \"Precursor Auxiliar\" box to that state")),
            BoxOption(kHours, QStringLiteral("type H into the hours box"), QStringLiteral("H")),
            BoxOption(kStudies, QStringLiteral("type N into the studies box"), QStringLiteral("N")),
            {QCommandLineOption(kNote, QStringLiteral("store TEXT as the month's note"), QStringLiteral("TEXT"))},
        };
        // Only a .k09 group-list file is accepted, and the run holds FILE's lock because it writes
        // FILE.
        groupListFileOnly = true;
        locksGroup = true;
    }

    int Execute(Invocation& run) override;
};

} // namespace

std::unique_ptr<Command> MakeEnterCommand() { return std::make_unique<EnterCommand>(); }

int EnterCommand::Execute(Invocation& run)
{
    GroupData& group = run.group;
    // Dereferenced without a check because publisher is a required option, so CheckOptions has
    // already refused a run without it.
    const int i = *run.Number(QStringLiteral("publisher"));
    const std::optional<int> month = run.Number(kMonth);
    const std::optional<int> participated = run.Number(kParticipated);
    const std::optional<int> aux = run.Number(kAux);
    const std::optional<QString> hours = run.Text(kHours);
    const std::optional<QString> studies = run.Text(kStudies);
    const std::optional<QString> note = run.Text(kNote);
    if (!IsRecordInRange(group, i))
        return ExitUsage;

    GivenReport given;
    // Only a bit that was given is set in the report: 1 means checked and 0 means unchecked.
    if (participated)
        given.participated = *participated == 1;
    if (aux)
        given.auxPioneer = *aux == 1;
    given.hours = hours;
    given.studies = studies;
    given.note = note;
    const GivenStored stored = StoreGivenReport(group, i, month, given);
    for (const Failure& said : stored.said)
        Say(said);
    if (stored.notAsked != EntryField::None) {
        // Maps the box back to the option that filled it. Any field other than AuxPioneer and
        // Hours is reported as studies.
        const QString option = stored.notAsked == EntryField::AuxPioneer ? kAux
                               : stored.notAsked == EntryField::Hours    ? kHours
                                                                         : kStudies;
        return Refuse(NotAsked(OptionWord(option), stored.notAsked));
    }
    if (stored.failure)
        return Refuse(*stored.failure);
    // A refused note ends the run without saving.
    if (stored.noteRefused)
        return ExitRefused;
    for (const Hint& hint : stored.hints)
        PrintError(HintText(hint, group.language));

    // When the save does not succeed, SaveGroup's exit code is passed on unchanged.
    if (const int saved = SaveGroup(run); saved != ExitOk)
        return saved;
    // Without --month, the JSON shows the group's report month.
    PrintJson(PublisherJson(group, i, month.value_or(group.reportMonth)));
    return ExitOk;
}

} // namespace rekol::cli
