#include "mail/widgets/mailbox_progress_dlg.h"

#include "res/string_table.h"

#include <QThread>

namespace rekol {

CMailboxProgressDlg::CMailboxProgressDlg(const QString& label, QWidget* parent) : CSendProgressDlg(QString(), parent)
{
    setLabelText(label);
    connect(this, &CSendProgressDlg::CancelRequested, this, [flag = cancelled_] { *flag = true; });
}

std::function<bool()> CMailboxProgressDlg::CancelFlag() const
{
    return [flag = cancelled_] { return flag->load(); };
}

void CMailboxProgressDlg::ShowCount(int done, int total)
{
    if (CancelWasRequested() || total <= 0)
        return;
    setMaximum(total);
    setValue(done);
    if (!countText_.isEmpty())
        setLabelText(FormatMessage(countText_, QString::number(done), QString::number(total)));
}

void CMailboxProgressDlg::Run(const std::function<void(const Progress&)>& work)
{
    std::atomic<bool> ended{false};
    // Counts reach the dialog through its own thread's queue; those still
    // queued when it is gone are dropped with it.
    const Progress progress = [this](int done, int total) {
        QMetaObject::invokeMethod(this, [this, done, total] { ShowCount(done, total); }, Qt::QueuedConnection);
    };
    const std::unique_ptr<QThread> worker(QThread::create([&] {
        work(progress);
        ended = true;
    }));
    connect(worker.get(), &QThread::finished, this, &CSendProgressDlg::Finish);
    // The work begins once the dialog is up, so that it cannot end before
    // the dialog's own loop runs; and only once.
    connect(this, &CSendProgressDlg::Shown, worker.get(), [&worker] { worker->start(); },
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    exec();
    // The loop also ends when the application quits: the work is asked to
    // stop and waited for, since it uses what the caller holds.
    if (!ended)
        *cancelled_ = true;
    worker->wait();
}

} // namespace rekol
