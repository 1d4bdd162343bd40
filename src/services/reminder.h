#pragma once

#include "data/group_data.h"
#include "mail/mail_transport.h"
#include "services/message_sink.h"

#include <QString>

namespace rekol {

// The reminder's text for the report month: "Por favor envíe su informe de
// Marzo. \nGracias."
QString ReminderBody(const GroupData& group);

// Refreshes `contacts` for publisher i as a selection in the main window
// does, and tells whether the reminder buttons (1006, 1007) show: the group
// has two or more publishers and `selectedEmail` is not empty.
bool OffersReminder(const GroupData& group, int i, ContactCache& contacts);

// Button 1007: shows the reminder's text.
void PreviewReminder(const GroupData& group, MessageSink& messages);

// Whether the mail system took a reminder and, when it did not, why.
struct SendReminderOutcome {
    bool sent = false;
    bool declined = false; // the user chose "Cancelar" at the address: nothing was sent
    QString reason;        // the mail system's words when it failed
    QString notice;        // when sent: "Recordatorio enviado a <address>.", for the caller to show
};

// Button 1006: shows the address and asks, with "Enviar" and "Cancelar",
// then mails the reminder to every address in `address` (the selected
// publisher's `selectedEmail`). A failure is shown here; a send that worked
// is told by the caller, with the notice.
SendReminderOutcome SendReminder(const GroupData& group, const QByteArray& address, MailTransport& transport,
                                 MessageSink& messages);

} // namespace rekol
