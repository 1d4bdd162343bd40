#pragma once

#include "data/group_data.h"
#include "mail/mail_transport.h"
#include "services/message_sink.h"

namespace rekol {

// How a send of the results ended.
enum class SendOutcome {
    NotGroupFile,    // the open file is not a group list file: nothing happened
    NotSaved,        // the results file could not be written or is the group file (already reported)
    SavedNoAddress,  // written; the group file holds no secretary's address
    SavedDeclined,   // written; the user chose to send it later
    MailUnavailable, // written; no usable mail system (already reported)
    MailFailed,      // written; the mail system refused the message (already reported)
    Mailed,          // written and handed to the mail system
};

// How a send of the results ended and, when the mail system failed, why.
struct SendResultsOutcome {
    SendOutcome outcome;
    QString reason; // the mail system's words with MailUnavailable and MailFailed, else empty
    QString notice; // with Mailed: "Resultados enviados a <address>.", for the caller to show
};

// How many publishers have not reported the report month, out of how many:
// "Faltan 13 de 25 informes."; empty when every one has.
QString MissingReportsText(const GroupData& group);

// Button 4 "Enviar informes al Secretario": writes the group into the results
// file beside the group list file (".k19"), says where it is and, when the
// header holds the secretary's address and the user agrees, mails it there;
// while reports are missing, the question says so first.
// Whatever happens to the mail, the results file stays written. A failure is
// shown here; a send that worked is told by the caller, with the notice.
SendResultsOutcome SendResults(const GroupData& group, MailTransport& transport, MessageSink& messages);

} // namespace rekol
