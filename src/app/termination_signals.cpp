/*
 * Turns SIGTERM, SIGHUP and SIGINT into the Received signal through a pipe. The handler and the
 * object share only the writeEnd global. The constructor sets writeEnd before it installs the
 * handlers. The destructor restores the default handling before it clears writeEnd and closes the
 * pipe.
 */
#include "app/termination_signals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace rekol {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe's writing end, for the handler.
volatile std::sig_atomic_t writeEnd = -1;

void OnSignal(int signal)
{
    // The write may change errno, and the interrupted code must find its own value again.
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    // A full pipe holds enough signals already.
    if (::write(writeEnd, &byte, 1) < 0) {
    }
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    // On failure no handler is installed and notifier_ stays null, so the destructor does nothing.
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    writeEnd = pipe_[1];
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::Read);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // A system call interrupted by the signal goes on.
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    if (notifier_ == nullptr)
        return;
    for (int signal : kSignals)
        std::signal(signal, SIG_DFL);
    // Defaults are restored first, so no handler writes to the ends closed below.
    writeEnd = -1;
    delete notifier_;
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void TerminationSignals::Read()
{
    unsigned char byte = 0;
    // The reading end does not block, so this drains every queued byte and stops once the pipe is
    // empty.
    while (::read(pipe_[0], &byte, 1) == 1)
        emit Received(byte);
}

} // namespace rekol
