#pragma once

#include "res/failure.h"
#include "res/message_buttons.h"

#include <QString>

namespace rekol {

// Shows `text` in a modal message box over the active window, captioned with
// the application's title (the program file's base name); `reason`, a
// failure's reason, is the box's informative text, under the message, as it
// stands. Enter takes Yes or "Enviar", Escape No or "Cancelar". A box that
// ends unanswered, as when the program ends on a signal, leaves its text on
// stderr and is answered No or Cancel. What a widget tells the user itself
// is shown here; code without widgets hands it to a MessageSink.
MessageAnswer ShowMessageBox(const QString& text, MessageButtons buttons = MessageButtons::Ok,
                             MessageIcon icon = MessageIcon::None, const QString& reason = {});

// Shows `failure`: its text with its icon or, with a reason, as a warning
// with the reason under it.
void ShowFailureBox(const Failure& failure);

} // namespace rekol
