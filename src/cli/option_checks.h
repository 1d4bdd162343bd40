#pragma once

#include "cli/command.h"

#include <QCommandLineParser>
#include <QString>

namespace rekol::cli {

// Why the parsed options cannot run `command`, or an empty text when they
// can: an option given twice, a number option not written as its syntax says
// or outside its range, a required option missing or empty.
QString CheckOptions(const QCommandLineParser& parser, const Command& command);

} // namespace rekol::cli
