/*
 * Collects one instance of each subcommand from its factory into a CommandList. Adding a command
 * means adding its factory call here, at the place where it should appear among the others.
 */
#include "cli/commands.h"

namespace rekol::cli {

CommandList AllCommands()
{
    CommandList commands;
    commands.push_back(MakeShowCommand());
    commands.push_back(MakeResultsCommand());
    commands.push_back(MakeEnterCommand());
    commands.push_back(MakeFormCommand());
    commands.push_back(MakeSendCommand());
    commands.push_back(MakeRemindCommand());
    commands.push_back(MakeRepliesCommand());
    commands.push_back(MakeHistoryCommand());
    commands.push_back(MakeSummaryCommand());
    commands.push_back(MakeExportCommand());
    commands.push_back(MakeJournalCommand());
    commands.push_back(MakeUndoCommand());
    commands.push_back(MakeBackupsCommand());
    return commands;
}

} // namespace rekol::cli
