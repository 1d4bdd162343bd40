#pragma once

#include "res/failure.h"

#include <QString>

namespace rekol {

// SendCancel asks before a message is sent: "Enviar" answers Send,
// "Cancelar" (and Escape) Cancel. Escape answers No to a Yes/No question.
enum class MessageButtons { Ok, YesNo, SendCancel };
enum class MessageAnswer { Ok, Yes, No, Send, Cancel };

// Where the program shows what a user must know at once. The desktop program
// shows a message box captioned with the application's title; the command
// line tool writes to stderr; tests record and answer.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual MessageAnswer ShowMessage(const QString& text, MessageButtons buttons = MessageButtons::Ok,
                                      MessageIcon icon = MessageIcon::None) = 0;
    // A failure: the program's message with an OK button and, under it, the
    // reason in the words of whoever failed (a server's reply, a library's
    // error text). A sink that cannot set the reason apart shows it after an
    // empty line.
    virtual void ShowFailure(const QString& text, const QString& reason)
    {
        ShowMessage(reason.isEmpty() ? text : text + QStringLiteral("\n\n") + reason, MessageButtons::Ok,
                    MessageIcon::Warning);
    }
};

} // namespace rekol
