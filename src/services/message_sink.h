#pragma once

#include "res/failure.h"
#include "res/message_buttons.h"

#include <QString>

namespace rekol {

// Where the program shows what a user must know at once, and asks what only
// the user can answer. The desktop program shows a message box captioned
// with the application's title; the command line tool writes to stderr;
// tests record and answer. Code below the services shows nothing: it hands
// its failures up as values, and the services, the window and rekol-cli show
// them here.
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

    // Shows `failure`: its text with its icon, or with its reason under it.
    void Show(const Failure& failure)
    {
        if (failure.reason.isEmpty())
            ShowMessage(failure.Text(), MessageButtons::Ok, failure.icon);
        else
            ShowFailure(failure.Text(), failure.reason);
    }
};

} // namespace rekol
