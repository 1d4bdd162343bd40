/*
 * Wraps another transport so that a send holds the user off. Open and Cancel pass straight
 * through, while SendMail brackets the inner send with a disabled owner and the wait cursor.
 */
#include "main/widgets/modal_mail_transport.h"

#include <QApplication>

namespace rekol {

CModalMailTransport::CModalMailTransport(MailTransport& inner, QWidget* owner) : inner_(&inner), owner_(owner) {}

OpenResult CModalMailTransport::Open()
{
    return inner_->Open();
}

SendResult CModalMailTransport::SendMail(const MailMessage& message, std::uint32_t flags)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Only a window that was enabled beforehand is enabled again; the QPointer reads null if the
    // window is destroyed during the send.
    const bool wasEnabled = owner_ && owner_->isEnabled();
    if (wasEnabled)
        owner_->setEnabled(false);
    SendResult sent = inner_->SendMail(message, flags);
    if (wasEnabled && owner_) {
        owner_->setEnabled(true);
        owner_->activateWindow();
    }
    QApplication::restoreOverrideCursor();
    return sent;
}

} // namespace rekol
