#include "testing/cli_runner.h"

#include <QProcess>

#include <memory>

namespace rekol::test {

namespace {

// A process that starts rekol-cli in `language`: LANGUAGE comes before
// LC_ALL, LC_MESSAGES and LANG when the program chooses its language.
std::unique_ptr<QProcess> CliProcess(const QString& language = QStringLiteral("es"))
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANGUAGE"), language);
    process->setProcessEnvironment(environment);
    return process;
}

// Waits up to a minute (sanitized builds are slow) for `process` to end.
CliRun Finish(QProcess& process)
{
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

} // namespace

CliRun RunCli(const QStringList& args, const QString& language)
{
    const std::unique_ptr<QProcess> process = CliProcess(language);
    process->start(QStringLiteral(REKOL_CLI), args);
    return Finish(*process);
}

CliRun RunCliWith(const QStringList& args, const std::function<void()>& inChild)
{
    const std::unique_ptr<QProcess> process = CliProcess();
    process->setChildProcessModifier(inChild);
    process->start(QStringLiteral(REKOL_CLI), args);
    return Finish(*process);
}

CliRun RunCliUnder(const QStringList& wrapper, const QStringList& args)
{
    const std::unique_ptr<QProcess> process = CliProcess();
    process->start(wrapper.first(), wrapper.mid(1) << QStringLiteral(REKOL_CLI) << args);
    return Finish(*process);
}

std::vector<CliRun> RunCliTogether(const std::vector<QStringList>& runs)
{
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QStringList& args : runs) {
        processes.push_back(CliProcess());
        processes.back()->start(QStringLiteral(REKOL_CLI), args);
    }
    std::vector<CliRun> results;
    for (const auto& process : processes)
        results.push_back(Finish(*process));
    return results;
}

CliRun RunCliWithBytes(const QList<QByteArray>& args)
{
    // Each argument is written in octal escapes, which printf turns back
    // into its bytes, so the script itself is plain ASCII.
    QString script = QStringLiteral("exec \"$0\"");
    for (const QByteArray& arg : args) {
        script += QStringLiteral(" \"$(printf '%b' '");
        for (const char byte : arg)
            script += QStringLiteral("\\0%1").arg(static_cast<unsigned char>(byte), 3, 8, QLatin1Char('0'));
        script += QStringLiteral("')\"");
    }
    const std::unique_ptr<QProcess> process = CliProcess();
    process->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, QStringLiteral(REKOL_CLI)});
    return Finish(*process);
}

} // namespace rekol::test
