/*
 * Implements the pieces every subcommand shares: value accessors on Invocation, the save wrappers
 * that turn a journal save into an exit code, the usage synopsis, and the option builders several
 * commands reuse. SaveGroup and SaveStep both pass through ExitOfSave, so they report alike.
 */
#include "cli/command.h"
#include "cli/exit_codes.h"

#include "data/layout.h"
#include "res/string_table.h"

#include <utility>

namespace rekol::cli {

// Reads the value with toInt, which gives 0 for text that is not a number, so this depends on
// CheckOptions having checked the value first.
std::optional<int> Invocation::Number(const QString& name) const
{
    if (!options.isSet(name))
        return std::nullopt;
    return options.value(name).toInt();
}

std::optional<QString> Invocation::Text(const QString& name) const
{
    if (!options.isSet(name))
        return std::nullopt;
    return options.value(name);
}

namespace {

// Maps a save to an exit code. Saved gives ExitOk. NotSaved shows the recorder's failure and gives
// ExitRefused. ChangedOnDisk falls out of the switch, prints the changed-on-disk message naming
// FILE, and also gives ExitRefused.
int ExitOfSave(Invocation& run, const SaveResult& saved)
{
    // Pending notices are drained to the sink before the outcome is looked at, so they appear
    // whatever the save did and never affect the exit code.
    while (const std::optional<Failure> notice = run.recorder.TakeNotice())
        run.sink.Show(*notice);
    switch (saved.outcome) {
    case SaveBack::Saved:
        return ExitOk;
    case SaveBack::NotSaved:
        run.sink.Show(*saved.failure);
        return ExitRefused;
    case SaveBack::ChangedOnDisk:
        break;
    }
    PrintError(FormatMessage(LoadResString(IDS_CLI_CHANGED_ON_DISK), run.file));
    return ExitRefused;
}

} // namespace

int SaveGroup(Invocation& run)
{
    // Passes ChangedFile::Refuse, so a FILE found changed on disk comes back as ChangedOnDisk and
    // ends in ExitRefused.
    return ExitOfSave(run, run.recorder.Save(run.groupFile, run.group, ChangedFile::Refuse));
}

int SaveStep(Invocation& run, const UndoStep& step)
{
    return ExitOfSave(run, run.recorder.SaveStep(run.groupFile, run.group, step));
}

CommandOption::CommandOption(QCommandLineOption parsed, std::optional<NumberRule> rule, bool isRequired)
    : option(std::move(parsed)), number(std::move(rule)), required(isRequired)
{
}

Command::Command(QString commandName, QString text) : name(std::move(commandName)), description(std::move(text)) {}

// A required option is written bare and an optional one in brackets, each with its value name if
// it has one. For example, a required publisher (I) and an optional month (M) give "FILE
// --publisher I [--month M]".
QString Command::Synopsis() const
{
    QString synopsis = QStringLiteral("FILE");
    for (const CommandOption& o : options) {
        const QString option = OptionWord(o.option.names().first());
        const QString word = o.option.valueName().isEmpty() ? option : option + QLatin1Char(' ') + o.option.valueName();
        synopsis += o.required ? QLatin1Char(' ') + word : QStringLiteral(" [%1]").arg(word);
    }
    return synopsis;
}

QString OptionWord(const QString& name)
{
    // A one-letter name takes one dash and a longer name takes two: "o" gives "-o" and "month"
    // gives "--month".
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

CommandOption OutputOption(const QString& name, const QString& description, const QString& valueName,
                           bool required)
{
    CommandOption o(QCommandLineOption(name, description, valueName), std::nullopt, required);
    o.output = true;
    return o;
}

CommandOption MonthOption()
{
    return {QCommandLineOption(QStringLiteral("month"), QStringLiteral("the month M, 0 (January) to 11"),
                               QStringLiteral("M")),
            NumberRule{NumberSyntax::Digits, 0, 11, QStringLiteral("a month 0..11")}};
}

CommandOption PublisherOption()
{
    return {QCommandLineOption(QStringLiteral("publisher"), QStringLiteral("the record number I of the publisher"),
                               QStringLiteral("I")),
            NumberRule{NumberSyntax::Digits, 1, layout::MaxPublishers,
                       QStringLiteral("a record number 1..%1").arg(layout::MaxPublishers)},
            true};
}

} // namespace rekol::cli
