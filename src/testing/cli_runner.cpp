#include "testing/cli_runner.h"

#include <QProcess>

namespace rekol::test {

CliRun RunCli(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(REKOL_CLI), args);
    const bool finished = process.waitForFinished(60000);
    if (!finished)
        process.kill();
    CliRun run{-1, QString::fromUtf8(process.readAllStandardOutput()),
               QString::fromUtf8(process.readAllStandardError())};
    if (!finished)
        run.err += QStringLiteral("rekol-cli: %1\n").arg(process.errorString());
    else if (process.exitStatus() == QProcess::CrashExit)
        run.err += QStringLiteral("rekol-cli crashed\n");
    else
        run.exitCode = process.exitCode();
    return run;
}

} // namespace rekol::test
