#pragma once

#include "services/message_sink.h"

#include <QStringList>

#include <deque>

namespace rekol::test {

// Records every message shown and answers with queued answers (Ok, Yes or
// Send when none is queued); the reasons of failures apart.
class RecordingSink : public MessageSink {
public:
    MessageAnswer ShowMessage(const QString& text, MessageButtons buttons, MessageIcon icon) override
    {
        messages.append(text);
        lastIcon = icon;
        lastButtons = buttons;
        if (!answers.empty()) {
            const MessageAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        switch (buttons) {
        case MessageButtons::Ok:
            break;
        case MessageButtons::YesNo:
            return MessageAnswer::Yes;
        case MessageButtons::SendCancel:
            return MessageAnswer::Send;
        }
        return MessageAnswer::Ok;
    }
    // The text goes with the other messages, the reason into `reasons`.
    void ShowFailure(const QString& text, const QString& reason) override
    {
        ShowMessage(text, MessageButtons::Ok, MessageIcon::Warning);
        reasons.append(reason);
    }

    QStringList messages;
    QStringList reasons; // of the failures, in order
    MessageIcon lastIcon = MessageIcon::None;
    MessageButtons lastButtons = MessageButtons::Ok;
    std::deque<MessageAnswer> answers;
};

} // namespace rekol::test
