#pragma once

#include "services/message_sink.h"

namespace rekol {

// Shows each message in a modal message box (ShowMessageBox); the reason of
// a failure is the box's informative text, under the message.
class MessageBoxSink : public MessageSink {
public:
    MessageAnswer ShowMessage(const QString& text, MessageButtons buttons = MessageButtons::Ok,
                              MessageIcon icon = MessageIcon::None) override;
    void ShowFailure(const QString& text, const QString& reason) override;
};

} // namespace rekol
