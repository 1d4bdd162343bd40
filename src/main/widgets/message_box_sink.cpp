/*
 * Forwards each message to the shared ShowMessageBox; a failure always gets an Ok button, a
 * warning icon and its reason as extra text.
 */
#include "main/widgets/message_box_sink.h"
#include "res/widgets/message_box.h"

namespace rekol {

MessageAnswer MessageBoxSink::ShowMessage(const QString& text, MessageButtons buttons, MessageIcon icon)
{
    return ShowMessageBox(text, buttons, icon);
}

void MessageBoxSink::ShowFailure(const QString& text, const QString& reason)
{
    ShowMessageBox(text, MessageButtons::Ok, MessageIcon::Warning, reason);
}

} // namespace rekol
