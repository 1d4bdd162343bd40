#pragma once

#include "testing/cli_runner.h"

#include <QStringList>

namespace rekol::test {

// Runs rekol-cli's command line `args` in this process, as the program's
// main does, with what it prints on stdout and stderr caught: for the tables
// of options and exit codes, where a process per row would cost far more
// than the row. It speaks Spanish, as RunCli's processes do. --version ends
// the process that asks: only RunCli runs it. The test executable's main is
// cli_test_main.cpp.
CliRun RunCliInProcess(const QStringList& args);

} // namespace rekol::test
