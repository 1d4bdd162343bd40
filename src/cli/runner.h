#pragma once

#include "cli/command.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace rekol::cli {

using CommandList = std::vector<std::unique_ptr<Command>>;

// Runs `command` on the words after its name: parses them with --today,
// --settings and --help, checks them, loads FILE as the program does at
// start-up, then hands over to the command. Returns the exit code, after
// printing why on stderr when it is not 0.
int RunCommand(Command& command, const QStringList& words);

// The whole command line (the program's name first): --help, --version, or a
// command and its words.
int RunCli(const CommandList& commands, const QStringList& arguments);

} // namespace rekol::cli
