#pragma once

#include "services/reminder_round.h"

#include <QWidget>

namespace rekol {

// Sends `round` to `publishers` on a worker thread under the progress
// dialog of the results mail (CSendProgressDlg) over `owner`: its label
// names the publisher whose reminder is on its way, and Cancel stops the
// round (the reminder under way is given up, the rest are not sent).
// Returns when the round has ended.
ReminderRoundResult SendRoundInBackground(ReminderRound& round, const std::vector<RoundPublisher>& publishers,
                                          MailTransport& transport, QWidget* owner);

} // namespace rekol
