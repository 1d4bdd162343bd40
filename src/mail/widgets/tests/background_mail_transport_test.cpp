#include "mail/smtp_transport.h"
#include "mail/widgets/background_mail_transport.h"
#include "mail/widgets/send_progress_dlg.h"
#include "res/string_table.h"
#include "testing/fake_transport.h"
#include "testing/modal_watcher.h"
#include "testing/smtp_test_server.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>

using namespace rekol;

namespace {

// Holds the send on the worker thread until it is released or cancelled.
class HeldTransport : public rekol::test::FakeTransport {
public:
    SendResult SendMail(const MailMessage& message, std::uint32_t flags) override
    {
        onWorker = QThread::currentThread() != qApp->thread();
        const QDeadlineTimer limit(20000);
        while (!released && !cancelled && !limit.hasExpired())
            QThread::msleep(5);
        if (cancelled)
            return {MAPI_E_FAILURE, QStringLiteral("cancelled"), {}};
        return FakeTransport::SendMail(message, flags);
    }
    void Cancel() override
    {
        cancelled = true;
        FakeTransport::Cancel();
    }

    std::atomic<bool> released{false};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> onWorker{false};
};

// A window that counts its paint events.
class Painted : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

MailMessage ToSecretary()
{
    MailMessage m;
    m.recips = {{MAPI_TO, QStringLiteral("secretario@example.org"), QStringLiteral("SMTP:secretario@example.org")}};
    return m;
}

TEST(BackgroundMailTransportTest, TheWindowRepaintsWhileTheMessageIsOnItsWay)
{
    Painted window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, &window, [&] {
        ++ticks;
        window.update();
    });
    ticker.start(20);

    HeldTransport held;
    CBackgroundMailTransport transport(held, &window);
    SendResult sent{MAPI_E_FAILURE, QStringLiteral("not run"), {}};
    test::RunModal<CSendProgressDlg>([&] { sent = transport.SendMail(ToSecretary(), MAPI_LOGON_UI); },
                                     [&](CSendProgressDlg& progress) {
        EXPECT_EQ(QApplication::activeModalWidget(), &progress) << "the window takes no command meanwhile";
        EXPECT_TRUE(window.isEnabled()) << "nor is it greyed out";
        EXPECT_TRUE(progress.labelText().contains(QStringLiteral("secretario@example.org")));
        const int ticksBefore = ticks;
        const int paintsBefore = window.paints;
        EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= ticksBefore + 5 && window.paints > paintsBefore; }, 5000));
        held.released = true;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !progress.isVisible(); }, 5000)) << "closes once the send ends";
    });
    EXPECT_TRUE(held.onWorker);
    EXPECT_EQ(sent.status, SUCCESS_SUCCESS);
    ASSERT_EQ(held.sent.size(), 1u);
    EXPECT_EQ(held.sentFlags[0], MAPI_LOGON_UI);
    EXPECT_EQ(held.cancels, 0);
}

TEST(BackgroundMailTransportTest, CancelAndEscapeAskTheTransportToGiveUp)
{
    for (const bool escape : {false, true}) {
        HeldTransport held;
        CBackgroundMailTransport transport(held, nullptr);
        SendResult sent;
        test::RunModal<CSendProgressDlg>([&] { sent = transport.SendMail(ToSecretary(), 0); },
                                         [&](CSendProgressDlg& progress) {
            if (escape) {
                QTest::keyClick(&progress, Qt::Key_Escape);
            } else {
                auto* cancel = progress.findChild<QPushButton*>();
                ASSERT_NE(cancel, nullptr);
                EXPECT_EQ(cancel->text(), LoadResString(IDS_CANCEL));
                cancel->click();
                EXPECT_FALSE(cancel->isEnabled());
            }
            // The dialog says so and stays until the send has ended.
            EXPECT_TRUE(progress.isVisible());
            EXPECT_TRUE(progress.CancelWasRequested());
            EXPECT_EQ(progress.labelText(), LoadResString(IDS_CANCELLING));
            EXPECT_TRUE(QTest::qWaitFor([&] { return !progress.isVisible(); }, 5000));
        });
        EXPECT_EQ(held.cancels, 1) << "escape " << escape;
        EXPECT_EQ(sent.status, MAPI_E_FAILURE);
        EXPECT_EQ(sent.reason, QStringLiteral("cancelled"));
        EXPECT_TRUE(held.sent.empty());
    }
}

TEST(BackgroundMailTransportTest, CancelEndsASendToAServerThatNeverAnswers)
{
    rekol::test::SilentListener silent;
    ASSERT_NE(silent.Port(), 0);
    SmtpTransport smtp({QStringLiteral("smtp://127.0.0.1:%1").arg(silent.Port()), QStringLiteral("rek@example.org"), {},
                        {}, {}});
    CBackgroundMailTransport transport(smtp, nullptr);
    ASSERT_EQ(transport.Open().state, MailOk);
    SendResult sent;
    QElapsedTimer clock;
    clock.start();
    test::RunModal<CSendProgressDlg>([&] { sent = transport.SendMail(ToSecretary(), 0); },
                                     [&](CSendProgressDlg& progress) {
        QTest::qWait(300);
        progress.findChild<QPushButton*>()->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !progress.isVisible(); }, 10000));
    });
    EXPECT_LT(clock.elapsed(), 5000) << "long before the 60 s limit";
    EXPECT_EQ(sent.status, MAPI_E_FAILURE);
    EXPECT_EQ(sent.reason, LoadResString(IDS_MAIL_CANCELLED));
}

} // namespace
