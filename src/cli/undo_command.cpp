/*
 * Plans an undo of the newest stored change or, with --redo, a redo of the newest undone one,
 * through the recorder on the open group. Without --yes it only prints the question the window
 * would ask. With --yes it saves the step and prints which journal entry it reversed.
 */
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "data/change_words.h"

namespace rekol::cli {
namespace {

class UndoCommand : public Command {
public:
    UndoCommand()
        : Command(QStringLiteral("undo"),
                  QStringLiteral("undo the newest change stored into FILE (print it without --yes)"))
    {
        options = {{QCommandLineOption(QStringLiteral("yes"), QStringLiteral("undo it, and save"))},
                   {QCommandLineOption(QStringLiteral("redo"), QStringLiteral("redo the newest change undone"))}};
        groupListFileOnly = true;
        locksGroup = true;
    }

    int Execute(Invocation& run) override
    {
        const bool redo = run.options.isSet(QStringLiteral("redo"));
        const UndoStep step = redo ? run.recorder.PlanRedo(run.group) : run.recorder.PlanUndo(run.group);
        // A refusal, such as nothing to undo or the file changed since, is shown before --yes is
        // looked at, so a dry run that cannot go ahead also exits with ExitRefused.
        if (step.refusal) {
            run.sink.Show(*step.refusal);
            return ExitRefused;
        }
        // The question the window asks, for a script to read before --yes.
        const QString words = StepQuestion(step.Entry());
        if (!run.options.isSet(QStringLiteral("yes"))) {
            PrintLine(words);
            return ExitOk;
        }
        // Any exit code from SaveStep other than ExitOk is returned as it is, and nothing goes to
        // standard output.
        if (const int saved = SaveStep(run, step); saved != ExitOk)
            return saved;
        // Prints, for example, "undone 5: " with the number of the entry the step reverses, then
        // the change with each month named.
        PrintLine(QStringLiteral("%1 %2: %3")
                      .arg(redo ? QStringLiteral("redone") : QStringLiteral("undone"))
                      .arg(step.Entry().of)
                      .arg(ChangeWords(step.Entry(), true)));
        return ExitOk;
    }
};

} // namespace

std::unique_ptr<Command> MakeUndoCommand() { return std::make_unique<UndoCommand>(); }

} // namespace rekol::cli
