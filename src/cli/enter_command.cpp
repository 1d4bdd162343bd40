#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/publisher_json.h"
#include "entry/decimal_text.h"
#include "entry/plausibility.h"
#include "entry/report_rules.h"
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
    if (!failure.reason.isEmpty())
        PrintError(failure.reason);
}

int Refuse(const Failure& failure)
{
    Say(failure);
    return ExitRefused;
}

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
    const int i = *run.Number(QStringLiteral("publisher"));
    const std::optional<int> month = run.Number(kMonth);
    const std::optional<int> participated = run.Number(kParticipated);
    const std::optional<int> aux = run.Number(kAux);
    const std::optional<QString> hours = run.Text(kHours);
    const std::optional<QString> studies = run.Text(kStudies);
    const std::optional<QString> note = run.Text(kNote);
    if (!IsRecordInRange(group, i))
        return ExitUsage;

    ReportRules rules(group, i);
    const int reportMonth = group.reportMonth;
    const int slot = group.yearSlot;
    // The entry opens on the report month; hours are asked for by its
    // status, whichever month is entered.
    const bool pioneer = rules.Pioneer(reportMonth, slot);
    MonthShown shown = rules.Load(reportMonth, slot, pioneer);
    if (shown.failure)
        Say(*shown.failure);
    TypedReport report = shown.report;
    // Opened, the boxes follow the participation as stored; a month chosen
    // in the list shows those of its participation as shown.
    report.asked = rules.Fields(shown.participationStored, pioneer);
    const int m = month.value_or(reportMonth);
    if (m != reportMonth) {
        shown = rules.Load(m, slot, pioneer);
        if (shown.failure)
            Say(*shown.failure);
        report = shown.report;
    }

    if (aux && !report.asked.auxPioneer)
        return Refuse(NotAsked(OptionWord(kAux), EntryField::AuxPioneer));
    if (aux && report.auxPioneer != (*aux == 1))
        rules.SetAuxPioneer(report, *aux == 1);
    if (participated && report.participated != (*participated == 1))
        rules.SetParticipated(report, *participated == 1);
    if (hours) {
        if (!report.asked.hours)
            return Refuse(NotAsked(OptionWord(kHours), EntryField::Hours));
        report.hours = *hours;
        // Leaving the hours box applies the credit rule.
        rules.ApplyCredit(DecimalValue(report.hours));
    }
    if (studies) {
        if (!report.asked.studies)
            return Refuse(NotAsked(OptionWord(kStudies), EntryField::Studies));
        report.studies = *studies;
    }
    if (note) {
        // As Enter ends the note editor: the credit rule on the hours shown,
        // then the note.
        const int h = DecimalValue(report.hours);
        rules.ApplyCredit(h);
        const NoteKept kept = rules.KeepNote(*note, h);
        if (kept.failure)
            return Refuse(*kept.failure);
        // The note table was full: that was said when the month was shown.
        if (kept.stored == NoteStored::Refused)
            return ExitRefused;
    }
    // Figures that look unlikely are said once stored, as the dialog shows
    // them beside a report it stores all the same.
    const std::vector<Hint> hints = rules.Hints(m, report);
    if (const StoreResult stored = rules.Store(m, report, std::nullopt); stored.failure)
        return Refuse(*stored.failure);
    for (const Hint& hint : hints)
        PrintError(HintText(hint, group.language));

    if (const int saved = SaveGroup(run); saved != ExitOk)
        return saved;
    PrintJson(PublisherJson(group, i, m));
    return ExitOk;
}

} // namespace rekol::cli
