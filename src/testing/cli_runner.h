#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace rekol::test {

// What a run of rekol-cli printed and how it ended.
struct CliRun {
    int exitCode = -1; // -1 when it did not start, crashed or did not end
    QString out;
    QString err; // ends with why when the exit code is -1
};

// Every rekol-cli runs in the language given (a LANGUAGE value, such as
// "en"), Spanish unless told, whatever the language of the machine that runs
// the tests.

// Runs the rekol-cli of this build with `args` and waits up to a minute
// (sanitized builds are slow) for it to end.
CliRun RunCli(const QStringList& args, const QString& language = QStringLiteral("es"));

// Runs rekol-cli like RunCli, calling `inChild` in the new process just
// before it becomes rekol-cli: to lower a limit, to reset a signal.
CliRun RunCliWith(const QStringList& args, const std::function<void()>& inChild);

// Runs rekol-cli under another program, such as a tracer: `wrapper` (the
// program and its arguments), then rekol-cli and `args`.
CliRun RunCliUnder(const QStringList& wrapper, const QStringList& args);

// Runs one rekol-cli per entry of `runs`, all at once, and waits for all.
std::vector<CliRun> RunCliTogether(const std::vector<QStringList>& runs);

// Runs rekol-cli with arguments given as bytes, as a shell hands over a
// file name that is not UTF-8 (QProcess would pass such a name as UTF-8).
CliRun RunCliWithBytes(const QList<QByteArray>& args);

} // namespace rekol::test
