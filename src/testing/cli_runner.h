#pragma once

#include <QString>
#include <QStringList>

namespace rekol::test {

// What a run of rekol-cli printed and how it ended.
struct CliRun {
    int exitCode = -1; // -1 when it did not start, crashed or did not end
    QString out;
    QString err; // ends with why when the exit code is -1
};

// Runs the rekol-cli of this build with `args` and waits up to a minute
// (sanitized builds are slow) for it to end.
CliRun RunCli(const QStringList& args);

} // namespace rekol::test
