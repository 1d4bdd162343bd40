#include "main/widgets/message_box_sink.h"
#include "testing/modal_watcher.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

using namespace rekol;

namespace {

// What a message box showed and what the sink answered.
struct Shown {
    QString caption;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    MessageAnswer answer = MessageAnswer::Ok;
};

// Runs `show`, which shows a message through the sink, and clicks `button` in
// the box.
Shown ClickInBox(const std::function<MessageAnswer()>& show, QMessageBox::StandardButton button)
{
    Shown shown;
    test::RunModal<QMessageBox>([&] { shown.answer = show(); }, [&](QMessageBox& box) {
        shown.caption = box.windowTitle();
        shown.text = box.text();
        shown.buttons = box.standardButtons();
        shown.icon = box.icon();
        QAbstractButton* answer = box.button(button);
        ASSERT_NE(answer, nullptr);
        answer->click();
    });
    return shown;
}

} // namespace

TEST(MessageBoxSink, CaptionIsTheApplicationsTitleAndAnswersComeBack)
{
    MessageBoxSink sink;
    const Shown ok = ClickInBox([&] { return sink.ShowMessage("Group has less than 3 publishers"); }, QMessageBox::Ok);
    EXPECT_EQ(ok.answer, MessageAnswer::Ok);
    EXPECT_EQ(ok.caption, QCoreApplication::applicationName());
    EXPECT_EQ(ok.text, QString("Group has less than 3 publishers"));
    EXPECT_EQ(ok.buttons, QMessageBox::Ok);

    const Shown no = ClickInBox(
        [&] { return sink.ShowMessage("<b>¿Enviar?</b>", MessageButtons::YesNo, MessageIcon::Question); },
        QMessageBox::No);
    EXPECT_EQ(no.answer, MessageAnswer::No);
    EXPECT_EQ(no.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(no.icon, QMessageBox::Question);

    const Shown yes = ClickInBox(
        [&] { return sink.ShowMessage("x", MessageButtons::YesNo, MessageIcon::Warning); }, QMessageBox::Yes);
    EXPECT_EQ(yes.answer, MessageAnswer::Yes);
    EXPECT_EQ(yes.icon, QMessageBox::Warning);
}

// A box that ends without an answer (the program ending on a signal ends
// every loop) was never read: its text is left on stderr, and a question
// is answered No.
TEST(MessageBoxSink, AnUnansweredBoxLeavesItsTextOnStderr)
{
    MessageBoxSink sink;
    MessageAnswer answer = MessageAnswer::Yes;
    ::testing::internal::CaptureStderr();
    test::RunModal<QMessageBox>(
        [&] { answer = sink.ShowMessage(QString::fromUtf8("¿Enviar?"), MessageButtons::YesNo); },
        [](QMessageBox& box) { box.hide(); });
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, MessageAnswer::No);
    EXPECT_NE(err.find(QString::fromUtf8("¿Enviar?").toStdString()), std::string::npos) << err;

    ::testing::internal::CaptureStderr();
    ClickInBox([&] { return sink.ShowMessage("visto"); }, QMessageBox::Ok);
    EXPECT_EQ(::testing::internal::GetCapturedStderr().find("visto"), std::string::npos);
}
