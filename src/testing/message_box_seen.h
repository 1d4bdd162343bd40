#pragma once

#include "testing/modal_watcher.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QString>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

#include <functional>

namespace rekol::test {

// What a message box showed: its text, the reason under it (plain) and its
// icon.
struct BoxSeen {
    QString text;
    QString reason;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Runs `action`, which shows one message box, answers it with `answer` and
// returns what the box showed.
inline BoxSeen AnswerBox(const std::function<void()>& action,
                         QMessageBox::StandardButton answer = QMessageBox::Ok)
{
    BoxSeen seen;
    RunModal<QMessageBox>(action, [&](QMessageBox& box) {
        seen.text = box.text();
        seen.reason = QTextDocumentFragment::fromHtml(box.informativeText()).toPlainText();
        seen.icon = box.icon();
        QAbstractButton* button = box.button(answer);
        ASSERT_NE(button, nullptr);
        button->click();
    });
    return seen;
}

} // namespace rekol::test
