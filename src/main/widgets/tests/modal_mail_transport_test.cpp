/*
 * Checks that CModalMailTransport disables its owner window and sets a wait cursor only for the
 * duration of the inner transport's SendMail, then restores both and passes the inner result
 * through unchanged. WatchingTransport samples that state from inside SendMail before delegating
 * to the fake.
 */
#include "main/widgets/modal_mail_transport.h"
#include "testing/fake_transport.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

using namespace rekol;

namespace {

// Records the state of the program's window while the message is sent.
class WatchingTransport : public rekol::test::FakeTransport {
public:
    SendResult SendMail(const MailMessage& message, std::uint32_t flags) override
    {
        ownerEnabled = owner->isEnabled();
        // overrideCursor() is null when no cursor is overridden, so it is tested before reading
        // its shape.
        cursorOverridden = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        return FakeTransport::SendMail(message, flags);
    }
    QWidget* owner = nullptr;
    bool ownerEnabled = true;
    bool cursorOverridden = false;
};

TEST(ModalMailTransportTest, WindowIsDisabledWithTheWaitCursorWhileSending)
{
    QWidget window;
    WatchingTransport inner;
    inner.owner = &window;
    // A failing status shows that the window and cursor are restored after a failed send too.
    inner.status = MAPI_E_FAILURE;
    inner.reason = QStringLiteral("554 5.7.1 Message refused");
    CModalMailTransport modal(inner, &window);
    // Open is called on the wrapper before SendMail.
    EXPECT_EQ(modal.Open().state, MailOk);
    const SendResult sent = modal.SendMail(MailMessage{}, 0);
    EXPECT_EQ(sent.status, MAPI_E_FAILURE);
    EXPECT_EQ(sent.reason, inner.reason) << "the reason passes through";
    EXPECT_FALSE(inner.ownerEnabled);
    EXPECT_TRUE(inner.cursorOverridden);
    // After the call the window is enabled again and no override cursor is left.
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
