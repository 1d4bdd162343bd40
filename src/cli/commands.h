/*
 * Declares the full command list and one factory per subcommand. Each factory returns a new
 * Command owned through a unique_ptr, and AllCommands gathers them into the list the runner
 * receives.
 */
#pragma once

#include "cli/runner.h"

namespace rekol::cli {

// Every subcommand, in the order the help lists them.
CommandList AllCommands();

std::unique_ptr<Command> MakeShowCommand();
std::unique_ptr<Command> MakeResultsCommand();
std::unique_ptr<Command> MakeEnterCommand();
std::unique_ptr<Command> MakeFormCommand();
std::unique_ptr<Command> MakeSendCommand();
std::unique_ptr<Command> MakeRemindCommand();
std::unique_ptr<Command> MakeRepliesCommand();
std::unique_ptr<Command> MakeHistoryCommand();
std::unique_ptr<Command> MakeSummaryCommand();
std::unique_ptr<Command> MakeExportCommand();
std::unique_ptr<Command> MakeJournalCommand();
std::unique_ptr<Command> MakeUndoCommand();
std::unique_ptr<Command> MakeBackupsCommand();

} // namespace rekol::cli
