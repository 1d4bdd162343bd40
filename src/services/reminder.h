#pragma once

#include "data/group_data.h"
#include "mail/mail_transport.h"
#include "services/message_sink.h"

#include <QDate>
#include <QString>

#include <optional>

namespace rekol {

// The reminder's text for the report month: "Por favor envíe su informe de
// Marzo. \nGracias."; with `replyHint` (replies are read from a mailbox),
// followed by a line on how to answer with the figures.
QString ReminderBody(const GroupData& group, bool replyHint = false);

// How a reminder is sent and remembered.
struct ReminderOptions {
    int publisher = 0;      // the record reminded; 0: the reminder is not remembered
    QDate today;            // the date that decides the report month's year
    bool replyHint = false; // the body says how to answer (ReminderBody)
};

// The options of a reminder to record i: the reply line when the settings
// file sets up reading replies (ReadsReplies).
ReminderOptions ReminderOptionsFor(int i, QDate today, const QString& settingsPath);

// One reminder handed to the mail system, and what became of it.
struct ReminderMailed {
    bool sent = false;
    QString reason;                 // the mail system's words when it failed
    std::optional<Failure> failure; // the message to show when it failed
    QByteArray messageId;           // when sent, as the mail system told it
};

// Builds the reminder with `body` to every address of `addresses` and hands
// it over: the one way the single reminder and the round send it. Shows
// nothing; may run on any thread.
ReminderMailed MailReminder(MailTransport& transport, const QString& addresses, const QString& body);

// Remembers a reminder sent to options.publisher (ReminderLog beside the
// group's journal). Nothing for publisher 0.
std::optional<Failure> RememberReminder(const GroupData& group, const ReminderOptions& options,
                                        const QByteArray& messageId);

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
// publisher's `selectedEmail`) and remembers it. A failure is shown here,
// and a log that cannot be written (the reminder went all the same); a send
// that worked is told by the caller, with the notice.
SendReminderOutcome SendReminder(const GroupData& group, const QByteArray& address, MailTransport& transport,
                                 MessageSink& messages, const ReminderOptions& options = {});

} // namespace rekol
