#pragma once

#include "cli/cli_group.h"
#include "data/group_data.h"
#include "data/group_file.h"
#include "settings/group_recorder.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace rekol::cli {

// How a number option is written: plain digits, or digits with at most one
// "." (a box that reads what it reads is typed the text as it stands).
enum class NumberSyntax { Digits, Decimal };

// A number option's rule, checked before anything runs.
struct NumberRule {
    NumberSyntax syntax = NumberSyntax::Digits;
    int low = 0; // the range of a Digits option
    int high = 0;
    QString need; // what the reason says the option needs: "a month 0..11"
};

// One option of a command, as the help shows it and the runner checks it.
struct CommandOption {
    CommandOption(QCommandLineOption option, std::optional<NumberRule> number = std::nullopt, bool required = false);

    QCommandLineOption option;
    std::optional<NumberRule> number;
    bool required = false;
    bool output = false; // names a file the command writes (OutputOption)
};

// What a command works on once the steps every command shares are done.
struct Invocation {
    const QCommandLineParser& options;
    QString file;         // FILE as given
    QString settingsPath; // --settings, else the user's settings file
    StderrSink& sink;     // the command's messages, one line each on stderr
    GroupData& group;     // FILE, loaded as the program does at start-up
    GroupFile& groupFile; // FILE, locked for a command that writes it
    GroupRecorder& recorder; // journals what a command that writes FILE changes
    QDate today;          // --today, else the local date

    // A number option's value (already checked); nothing when absent.
    std::optional<int> Number(const QString& name) const;
    // A text option's value; nothing when absent.
    std::optional<QString> Text(const QString& name) const;
};

// One subcommand: its name, what it does and its options. The runner parses
// the words, checks them, loads FILE and then calls Execute.
class Command {
public:
    Command(QString name, QString description);
    virtual ~Command() = default;

    // The command's own work; returns the exit code.
    virtual int Execute(Invocation& run) = 0;

    // "FILE [--month M]": the usage line after the command's name.
    QString Synopsis() const;

    QString name;
    QString description;          // one line, for the help
    QList<CommandOption> options; // besides --today, --settings and --help
    bool groupListFileOnly = false; // FILE must end in ".k09"
    bool writesResults = false;     // writes the results file beside FILE (ResultsPath)
    // Runs under the lock of FILE (GroupFileLock): the command writes FILE
    // or the results file made from it.
    bool locksGroup = false;
    // Whether this run locks FILE: `locksGroup`, unless the command decides
    // by its options.
    virtual bool LocksGroup(const QCommandLineParser&) const { return locksGroup; }
    bool drawsText = false;         // needs the font database (a GUI application)
};

// Saves the group into FILE through the journal and says how it went: the
// exit code of the save, after the reason on stderr when it failed. What
// could not be kept beside it (the journal, a copy) is said on stderr and
// does not change the exit code.
int SaveGroup(Invocation& run);
// Writes an undo or redo planned by the recorder into the group and saves
// it, as SaveGroup does.
int SaveStep(Invocation& run, const UndoStep& step);

// An option's name as it is typed: "-o", "--month".
QString OptionWord(const QString& name);

// An option that names a file the command writes; the runner refuses one
// that is FILE itself.
CommandOption OutputOption(const QString& name, const QString& description, const QString& valueName,
                           bool required);

// The options that several commands share.
CommandOption MonthOption();
CommandOption PublisherOption();

} // namespace rekol::cli
