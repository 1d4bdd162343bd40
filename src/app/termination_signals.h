#pragma once

#include <QObject>

class QSocketNotifier;

namespace rekol {

// SIGTERM, SIGHUP and SIGINT (the system shutting down, the terminal
// closing, Ctrl+C) as a Qt signal on the thread that made this object: the
// handler only writes the signal's number into a pipe, whose reading end a
// QSocketNotifier watches, so the program ends through its own exit path
// and never from inside the handler. One object at a time; the signals get
// their default handling back when it is destroyed.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void Received(int signal);

private:
    void Read();

    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace rekol
