/*
 * Tests MessageBoxSink by showing real QMessageBox windows through it and driving each one from
 * inside its modal loop. ClickInBox pairs a call that shows a message with a watcher that
 * test::RunModal runs against the open box. The watcher copies the caption, text, buttons, icon
 * and plain informative text into a Shown record and presses one standard button. The shown call's
 * return value becomes the answer once the box closes. The tests check how buttons and keys map
 * back to answers, the Spanish Send/Cancel labels, a failure's reason shown under the message, and
 * that a box closed without an answer writes its text to stderr and answers No.
 */
#include "main/widgets/message_box_sink.h"
#include "testing/modal_watcher.h"

#include <QApplication>
#include <QMessageBox>
#include <QTextDocumentFragment>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace rekol;

namespace {

// What a message box showed and what the sink answered.
struct Shown {
    QString caption;
    QString text;
    QMessageBox::StandardButtons buttons;
    // NoIcon by default, so a box whose icon is never read still compares against a defined value.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Ok by default, which is also what the failure test's lambda returns, since ShowFailure's own
    // result is not used there.
    MessageAnswer answer = MessageAnswer::Ok;
    QString informative; // the text its rich-text label shows
};

// Runs `show`, which shows a message through the sink, and clicks `button` in
// the box.
Shown ClickInBox(const std::function<MessageAnswer()>& show, QMessageBox::StandardButton button)
{
    Shown shown;
    // The first lambda blocks inside the box's modal loop; the second receives that box while it
    // is open and must close it, or the first never returns.
    test::RunModal<QMessageBox>([&] { shown.answer = show(); }, [&](QMessageBox& box) {
        shown.caption = box.windowTitle();
        shown.text = box.text();
        shown.buttons = box.standardButtons();
        shown.icon = box.icon();
        // Converting the HTML to plain text compares what a reader sees; the failure test expects
        // this to equal the reason with its tags and line breaks intact, so the sink must show
        // them literally.
        shown.informative = QTextDocumentFragment::fromHtml(box.informativeText()).toPlainText();
        QAbstractButton* answer = box.button(button);
        // box.button() gives nullptr when the box lacks that standard button, so a wrong button
        // set fails here instead of crashing on the click.
        ASSERT_NE(answer, nullptr);
        answer->click();
    });
    return shown;
}

} // namespace

TEST(MessageBoxSink, CaptionIsTheApplicationsTitleAndAnswersComeBack)
{
    MessageBoxSink sink;
    // With only a text, ShowMessage must give a single Ok button (checked exactly below) and
    // answer Ok.
    const Shown ok = ClickInBox([&] { return sink.ShowMessage("Group has less than 3 publishers"); }, QMessageBox::Ok);
    EXPECT_EQ(ok.answer, MessageAnswer::Ok);
    EXPECT_EQ(ok.caption, QCoreApplication::applicationName());
    EXPECT_EQ(ok.text, QString("Group has less than 3 publishers"));
    EXPECT_EQ(ok.buttons, QMessageBox::Ok);

    // The markup and non-ASCII text are shown but not checked; only the answer, buttons and icon
    // are.
    const Shown no = ClickInBox(
        [&] { return sink.ShowMessage("<b>¿Enviar?</b>", MessageButtons::YesNo, MessageIcon::Question); },
        QMessageBox::No);
    EXPECT_EQ(no.answer, MessageAnswer::No);
    EXPECT_EQ(no.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(no.icon, QMessageBox::Question);

    // A warning icon with Yes/No checks that the icon is chosen independently of the button set.
    const Shown yes = ClickInBox(
        [&] { return sink.ShowMessage("x", MessageButtons::YesNo, MessageIcon::Warning); }, QMessageBox::Yes);
    EXPECT_EQ(yes.answer, MessageAnswer::Yes);
    EXPECT_EQ(yes.icon, QMessageBox::Warning);
}

// The question before a message is sent: "Enviar", the default, and
// "Cancelar"; Escape cancels, as Escape answers No to a Yes/No question.
TEST(MessageBoxSink, KeysAnswerTheQuestionBeforeSending)
{
    MessageBoxSink sink;
    struct Case {
        MessageButtons buttons;
        Qt::Key key;
        MessageAnswer answer;
    };
    // Return presses the box's default button and Escape its escape button, so each row checks
    // which buttons the sink marks for each role.
    const Case cases[] = {
        {MessageButtons::SendCancel, Qt::Key_Escape, MessageAnswer::Cancel},
        {MessageButtons::SendCancel, Qt::Key_Return, MessageAnswer::Send},
        {MessageButtons::YesNo, Qt::Key_Escape, MessageAnswer::No},
        {MessageButtons::YesNo, Qt::Key_Return, MessageAnswer::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        // Ok matches no row's expected answer, so a ShowMessage that never assigns fails the
        // check.
        MessageAnswer answer = MessageAnswer::Ok;
        QStringList texts;
        test::RunModal<QMessageBox>(
            [&] { answer = sink.ShowMessage("ana@ejemplo.org", c.buttons, MessageIcon::Question); },
            [&](QMessageBox& box) {
                // Texts are read before the key closes the box, in the order box.buttons() returns
                // them.
                for (QAbstractButton* button : box.buttons())
                    texts << button->text();
                QTest::keyClick(&box, c.key);
            });
        EXPECT_EQ(answer, c.answer);
        if (c.buttons == MessageButtons::SendCancel) {
            // The list order is compared, so "Enviar" must come before "Cancelar" in the box's
            // button list.
            EXPECT_EQ(texts, QStringList({"Enviar", "Cancelar"}));
        }
    }
}

TEST(MessageBoxSink, AFailureShowsTheReasonUnderTheMessageAsItStands)
{
    MessageBoxSink sink;
    // Two lines and literal markup, both of which must come back unchanged in the plain
    // informative text.
    const QString reason = QStringLiteral("550 5.1.1 <nadie@example.org> User unknown\n550 5.1.1 see <b>policy</b>");
    const Shown failed = ClickInBox(
        [&] {
            // The lambda supplies its own Ok because ClickInBox needs an answer and ShowFailure's
            // result is not used.
            sink.ShowFailure(QStringLiteral("Send Mail failed to send message."), reason);
            return MessageAnswer::Ok;
        },
        QMessageBox::Ok);
    EXPECT_EQ(failed.text, QString("Send Mail failed to send message."));
    EXPECT_EQ(failed.informative, reason);
    EXPECT_EQ(failed.buttons, QMessageBox::Ok);
    EXPECT_EQ(failed.icon, QMessageBox::Warning);
    EXPECT_EQ(failed.caption, QCoreApplication::applicationName());
}

// A box that ends without an answer (the program ending on a signal ends
// every loop) was never read: its text is left on stderr, and a question
// is answered No.
TEST(MessageBoxSink, AnUnansweredBoxLeavesItsTextOnStderr)
{
    MessageBoxSink sink;
    // Starts at Yes so the later check proves the sink itself returned No.
    MessageAnswer answer = MessageAnswer::Yes;
    ::testing::internal::CaptureStderr();
    test::RunModal<QMessageBox>(
        [&] { answer = sink.ShowMessage(QString::fromUtf8("¿Enviar?"), MessageButtons::YesNo); },
        [](QMessageBox& box) { box.hide(); });
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, MessageAnswer::No);
    // Searched as UTF-8 bytes, so the text must reach stderr in that encoding.
    EXPECT_NE(err.find(QString::fromUtf8("¿Enviar?").toStdString()), std::string::npos) << err;

    ::testing::internal::CaptureStderr();
    // A box answered by a click must leave nothing on stderr, so only unanswered boxes are logged.
    ClickInBox([&] { return sink.ShowMessage("visto"); }, QMessageBox::Ok);
    EXPECT_EQ(::testing::internal::GetCapturedStderr().find("visto"), std::string::npos);
}
