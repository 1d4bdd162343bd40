#include "mail/widgets/background_mail_transport.h"

#include "mail/widgets/send_progress_dlg.h"
#include "res/string_table.h"

#include <QStringList>
#include <QThread>

#include <atomic>
#include <memory>

namespace rekol {

CBackgroundMailTransport::CBackgroundMailTransport(MailTransport& inner, QWidget* owner)
    : inner_(&inner), owner_(owner)
{
}

OpenResult CBackgroundMailTransport::Open()
{
    return inner_->Open();
}

SendResult CBackgroundMailTransport::SendMail(const MailMessage& message, std::uint32_t flags)
{
    QStringList recipients;
    for (const MailRecipient& recipient : message.recips)
        recipients << recipient.name;
    CSendProgressDlg progress(recipients.join(QStringLiteral("; ")), owner_);

    // Not sent unless the worker says otherwise, also when it never starts.
    SendResult sent{MAPI_E_FAILURE, LoadResString(IDS_MAIL_CANCELLED), {}};
    std::atomic<bool> ended{false};
    const std::unique_ptr<QThread> worker(QThread::create([&] {
        sent = inner_->SendMail(message, flags);
        ended = true;
    }));
    QObject::connect(worker.get(), &QThread::finished, &progress, &CSendProgressDlg::Finish);
    QObject::connect(&progress, &CSendProgressDlg::CancelRequested, &progress, [this] { inner_->Cancel(); });
    // The send begins once the dialog is up, so that it cannot end before
    // the dialog's own loop runs; and only once.
    QObject::connect(&progress, &CSendProgressDlg::Shown, worker.get(), [&worker] { worker->start(); },
                     static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    progress.exec();
    // The dialog's loop also ends when the application quits: the worker
    // still uses the message, so it is stopped and waited for.
    if (!ended)
        inner_->Cancel();
    worker->wait();
    return sent;
}

void CBackgroundMailTransport::Cancel()
{
    inner_->Cancel();
}

} // namespace rekol
