/*
 * Runs the command line inside the test process, with stdout and stderr pointed at temporary files
 * while RunCli runs. CaughtOutput swaps a file descriptor when it is constructed and swaps it back
 * in Restore. Both Take and the destructor call Restore. Take then reads the captured file from
 * its start.
 */
#include "cli/tests/cli_in_process.h"

#include "cli/commands.h"

#include <QByteArray>

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace rekol::test {

namespace {

// While it lives, what this process writes to `fd` goes into a temporary
// file instead; Take() gives it back.
class CaughtOutput {
public:
    CaughtOutput(int fd, std::FILE* stream)
        : fd_(fd)
        , stream_(stream)
        , file_(std::tmpfile(), &std::fclose)
    {
        // Flushing before the swap sends text already buffered to the real stream rather than into
        // the capture.
        std::fflush(stream_);
        // A duplicate of the original descriptor is kept so that Restore can put it back.
        saved_ = ::dup(fd_);
        ::dup2(::fileno(file_.get()), fd_);
    }
    ~CaughtOutput() { Restore(); }
    CaughtOutput(const CaughtOutput&) = delete;
    CaughtOutput& operator=(const CaughtOutput&) = delete;

    QString Take()
    {
        Restore();
        QByteArray bytes;
        std::rewind(file_.get());
        char buffer[4096];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, file_.get()))
            bytes.append(buffer, static_cast<qsizetype>(n));
        // The captured bytes are decoded as UTF-8.
        return QString::fromUtf8(bytes);
    }

private:
    void Restore()
    {
        // A saved_ of -1 means the stream has already been restored, so Take followed by the
        // destructor restores only once.
        if (saved_ < 0)
            return;
        // Writes still buffered are flushed into the temporary file before the swap back;
        // otherwise they would reach the real stream later.
        std::fflush(stream_);
        ::dup2(saved_, fd_);
        ::close(saved_);
        saved_ = -1;
    }

    int fd_;
    std::FILE* stream_;
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file_;
    int saved_ = -1;
};

} // namespace

CliRun RunCliInProcess(const QStringList& args)
{
    CaughtOutput out(STDOUT_FILENO, stdout);
    CaughtOutput err(STDERR_FILENO, stderr);
    // The program's name is put first, as RunCli expects.
    const int code = cli::RunCli(cli::AllCommands(), QStringList{QStringLiteral("rekol-cli")} + args);
    return {code, out.Take(), err.Take()};
}

} // namespace rekol::test
