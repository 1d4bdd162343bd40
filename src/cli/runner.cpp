/*
 * Drives the command line. RunCli parses only the program-level words and picks the command by
 * name. RunCommand parses the remaining words with that command's options plus --today, --settings
 * and --help. Before locking, it runs these checks in order: parse, help, option checks, date, a
 * single FILE, extension, regular files, outputs over FILE. It then reads and loads the group.
 * Finally it calls the command's Execute with an Invocation that bundles the parser, the paths,
 * the sink, the group, the file, the recorder and the date.
 */
#include "cli/runner.h"

#include "cli/exit_codes.h"
#include "cli/option_checks.h"
#include "data/group_file.h"
#include "data/results_path.h"
#include "fs/group_lock.h"
#include "fs/regular_file.h"
#include "fs/same_file.h"
#include "res/string_table.h"
#include "settings/settings_path.h"

#include <QCoreApplication>
#include <QDate>

#include <cstdio>

namespace rekol::cli {
namespace {

// Each refusal of the command line prints exactly one reason on stderr and returns the usage code.
int Usage(const QString& why)
{
    PrintError(why);
    return ExitUsage;
}

// Qt's help option also offers --help-all, the Qt options, which no command takes.
QCommandLineOption HelpOption()
{
    // Only -h and --help are offered.
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays this help."));
}

// Qt's help begins with the path the program was started by; this one with
// the program's name and the usage line.
void PrintHelp(const QCommandLineParser& parser, const QString& usage)
{
    // Only the text up to the first newline is replaced. For the show command the first line
    // becomes "Usage: ", then the application name, then "show FILE [--month M]".
    QString text = parser.helpText();
    text.replace(0, text.indexOf(QLatin1Char('\n')),
                 QStringLiteral("Usage: %1 %2").arg(QCoreApplication::applicationName(), usage));
    std::fputs(text.toUtf8().constData(), stdout);
}

// Why the command must not run: a file it would write is FILE itself, which
// it would destroy. Empty when none is.
QString OutputOverFile(const QCommandLineParser& parser, const Command& command, const QString& file)
{
    QStringList outputs;
    // Only options marked as output, and only when they are set, add their value; names().first()
    // is the option's first name.
    for (const CommandOption& o : command.options) {
        if (o.output && parser.isSet(o.option.names().first()))
            outputs << parser.value(o.option.names().first());
    }
    // Commands that write the results file also have that derived path checked against FILE.
    if (command.writesResults)
        outputs << ResultsPath(file);
    for (const QString& output : outputs) {
        // The first output that OutputOverGroup refuses gives the reason; the remaining outputs
        // are not checked.
        if (const std::optional<Failure> refused = OutputOverGroup(output, file))
            return refused->Text();
    }
    return {};
}

QString ProgramDescription(const CommandList& commands)
{
    QString text = QStringLiteral("The group file, the entry rules, the collection form and the mail path, "
                                  "without a window.\n\nCommands:\n");
    for (const auto& command : commands) {
        text += QStringLiteral("  %1 %2\n      %3\n").arg(command->name, command->Synopsis(), command->description);
    }
    text += QStringLiteral("\nEvery command also takes --today YYYY-MM-DD and --settings PATH; "
                           "rekol-cli COMMAND --help describes them.");
    return text;
}

} // namespace

int RunCommand(Command& command, const QStringList& words)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(command.description);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("the group file"));
    for (const CommandOption& o : command.options)
        parser.addOption(o.option);
    const QCommandLineOption today(QStringLiteral("today"),
                                   QStringLiteral("that local date instead of the clock, for the report period"),
                                   QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption settings(QStringLiteral("settings"),
                                      QStringLiteral("that settings file instead of the user's"),
                                      QStringLiteral("PATH"));
    const QCommandLineOption help = HelpOption();
    parser.addOptions({today, settings, help});

    // The parser takes the first word as the program's name, so the command name is put in front
    // of the command's own words.
    if (!parser.parse(QStringList{command.name} + words))
        return Usage(parser.errorText());
    // Help is handled before any other check, so --help wins over a bad --today or a missing FILE.
    if (parser.isSet(help)) {
        PrintHelp(parser, command.name + QLatin1Char(' ') + command.Synopsis());
        return ExitOk;
    }
    if (const QString why = CheckOptions(parser, command); !why.isEmpty())
        return Usage(why);
    // A --today that is not an ISO date, such as 2024-99-99, gives an invalid date and a usage
    // error.
    const QDate date = parser.isSet(today) ? QDate::fromString(parser.value(today), Qt::ISODate)
                                           : QDate::currentDate();
    if (!date.isValid())
        return Usage(QStringLiteral("--today needs a date YYYY-MM-DD"));
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        return Usage(QStringLiteral("missing FILE"));
    // Exactly one positional argument is allowed; the second one is named in the reason.
    if (files.size() > 1)
        return Usage(QStringLiteral("unexpected argument %1").arg(files[1]));
    const QString& file = files.first();
    if (command.groupListFileOnly && !HasGroupExtension(file))
        return Usage(QStringLiteral("%1 is not a group list file (.k09)").arg(file));

    const QString settingsPath = parser.isSet(settings) ? parser.value(settings) : DefaultSettingsPath();
    // Both FILE and the settings path must be regular files, including the default settings path.
    for (const QString& path : {file, settingsPath}) {
        if (const std::optional<Failure> refused = NotRegularFile(path))
            return Usage(refused->Text());
    }
    // This runs before the lock and before the read, so a refused output leaves every file as it
    // was.
    if (const QString why = OutputOverFile(parser, command, file); !why.isEmpty())
        return Usage(why);
    // Held until the command has written what it writes.
    GroupFile groupFile(file);
    // Whether to lock can depend on the parsed options; replies, for example, locks only with
    // --accept.
    const bool locks = command.LocksGroup(parser);
    if (locks) {
        // If the lock cannot be taken, the run exits refused before FILE is read.
        if (const std::optional<Failure> busy = groupFile.Lock(LockWait())) {
            PrintError(busy->Text());
            return ExitRefused;
        }
    }

    StderrSink sink;
    GroupData group;
    // The language and the report period derived from the date are set before the file is applied
    // to the group.
    group.language = LoadResString(IDS_LANGUAGE);
    group.DeriveReportPeriod(date);
    GroupRead read = groupFile.Read();
    // A read failure is shown here, but ExitCodeOfLoad decides whether the run stops.
    if (read.failure)
        sink.Show(*read.failure);
    // The reason is copied because read is moved into ApplyTo in the same statement.
    const QString reason = read.reason;
    if (const int code = ExitCodeOfLoad(std::move(read).ApplyTo(group, date), reason, file); code != ExitOk)
        return code;
    // A command that writes FILE journals what it changes; a script that
    // enters reports one command at a time leaves one copy of the file as it
    // was, not one per command.
    GroupRecorder recorder(QStringLiteral("rekol-cli"));
    recorder.copyAtMostEvery = std::chrono::hours(1);
    // Only a locking command tracks the group, because only such a command writes FILE.
    if (locks)
        recorder.Track(group);
    Invocation run{parser, file, settingsPath, sink, group, groupFile, recorder, date};
    return command.Execute(run);
}

int RunCli(const CommandList& commands, const QStringList& arguments)
{
    QCommandLineParser parser;
    // The program's help lists each command with its synopsis and description.
    parser.setApplicationDescription(ProgramDescription(commands));
    parser.addPositionalArgument(QStringLiteral("COMMAND"), QStringLiteral("one of the commands above"),
                                 QStringLiteral("COMMAND FILE [options]"));
    const QCommandLineOption help = HelpOption();
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    // Everything after the command is the command's to parse.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);

    if (!parser.parse(arguments))
        return Usage(parser.errorText());
    if (parser.isSet(version))
        parser.showVersion();
    if (parser.isSet(help)) {
        PrintHelp(parser, QStringLiteral("COMMAND FILE [options]"));
        return ExitOk;
    }
    QStringList words = parser.positionalArguments();
    if (words.isEmpty())
        return Usage(QStringLiteral("missing COMMAND (rekol-cli --help lists the commands)"));
    // The first positional word is the command's name; the remaining words go to the command
    // unparsed.
    const QString name = words.takeFirst();
    for (const auto& command : commands) {
        if (command->name == name)
            return RunCommand(*command, words);
    }
    return Usage(QStringLiteral("unknown command %1").arg(name));
}

} // namespace rekol::cli
