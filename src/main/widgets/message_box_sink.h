#pragma once

#include "data/message_sink.h"

namespace rekol {

// Shows each message in a modal message box over the active window,
// captioned with the application's title (the program file's base name); the
// reason of a failure is the box's informative text, under the message. Enter
// takes Yes or "Enviar", Escape No or "Cancelar". A box that ends unanswered,
// as when the program ends on a signal, leaves its text on stderr and is
// answered No or Cancel.
class MessageBoxSink : public MessageSink {
public:
    MessageAnswer ShowMessage(const QString& text, MessageButtons buttons = MessageButtons::Ok,
                              MessageIcon icon = MessageIcon::None) override;
    void ShowFailure(const QString& text, const QString& reason) override;

private:
    MessageAnswer Show(const QString& text, const QString& reason, MessageButtons buttons, MessageIcon icon);
};

} // namespace rekol
