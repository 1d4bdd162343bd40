#include "main/widgets/round_in_background.h"

#include "mail/widgets/send_progress_dlg.h"
#include "res/string_table.h"

#include <QPointer>
#include <QThread>

#include <atomic>
#include <memory>

namespace rekol {

ReminderRoundResult SendRoundInBackground(ReminderRound& round, const std::vector<RoundPublisher>& publishers,
                                          MailTransport& transport, QWidget* owner)
{
    CSendProgressDlg progress(publishers.empty() ? QString() : RoundList({publishers.front()}), owner);
    ReminderRoundResult result;
    std::atomic<bool> stop{false};
    std::atomic<bool> ended{false};
    const auto next = [&progress](const RoundPublisher& publisher) {
        const QString label = FormatMessage(LoadResString(IDS_SENDING), RoundList({publisher}));
        QMetaObject::invokeMethod(
            &progress,
            [dialog = QPointer<CSendProgressDlg>(&progress), label] {
                if (dialog && !dialog->CancelWasRequested())
                    dialog->setLabelText(label);
            },
            Qt::QueuedConnection);
    };
    const std::unique_ptr<QThread> worker(QThread::create([&] {
        result = round.Send(publishers, transport, next, [&stop] { return stop.load(); });
        ended = true;
    }));
    QObject::connect(worker.get(), &QThread::finished, &progress, &CSendProgressDlg::Finish);
    QObject::connect(&progress, &CSendProgressDlg::CancelRequested, &progress, [&] {
        stop = true;
        transport.Cancel();
    });
    // The round begins once the dialog is up, so that it cannot end before
    // the dialog's own loop runs; and only once.
    QObject::connect(&progress, &CSendProgressDlg::Shown, worker.get(), [&worker] { worker->start(); },
                     static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    progress.exec();
    // The dialog's loop also ends when the application quits: the worker
    // still sends, so it is stopped and waited for.
    if (!ended) {
        stop = true;
        transport.Cancel();
    }
    worker->wait();
    return result;
}

} // namespace rekol
