#pragma once

#include "mail/mail_transport.h"

#include <QPointer>
#include <QWidget>

namespace rekol {

// Sends through another transport on a worker thread while a progress dialog
// (CSendProgressDlg) stays over `owner`: the program's windows keep
// repainting but take no command, and Cancel asks the transport to give up.
// The call returns when the send has ended, so that callers keep their order
// of events; opening the transport and every message stay on the calling
// thread.
class CBackgroundMailTransport : public MailTransport {
public:
    CBackgroundMailTransport(MailTransport& inner, QWidget* owner);
    OpenResult Open() override;
    SendResult SendMail(const MailMessage& message, std::uint32_t flags) override;
    void Cancel() override;

private:
    MailTransport* inner_;
    QPointer<QWidget> owner_;
};

} // namespace rekol
