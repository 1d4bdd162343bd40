#include "mail/widgets/desktop_mail_transport.h"
#include "mail/widgets/mail_settings_dlg.h"
#include "mail/widgets/send_progress_dlg.h"
#include "res/string_table.h"
#include "settings/profile_file.h"
#include "testing/modal_watcher.h"
#include "testing/message_box_seen.h"
#include "testing/smtp_test_server.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace rekol;

namespace {

MailMessage ToSecretary()
{
    MailMessage m;
    m.originator.name = QStringLiteral("Rek");
    m.recips = {{MAPI_TO, QStringLiteral("secretario@example.org"), QStringLiteral("SMTP:secretario@example.org")}};
    m.subject = QStringLiteral("Report");
    return m;
}

class DesktopMailTransportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProfileFile last(path);
        last.WriteString(QStringLiteral("Last"), QStringLiteral("Post"), QStringLiteral("Ruiz, Ana"));
        ASSERT_TRUE(last.Save());
    }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("rekol.ini"));
};

TEST_F(DesktopMailTransportTest, WithoutAServerOffersTheSettingsAndSendsWithWhatIsSaved)
{
    rekol::test::SmtpTestServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Log().toStdString();
    CDesktopMailTransport transport(path, nullptr);
    OpenResult opened;
    test::BoxSeen asked;
    test::RunModal<CMailSettingsDlg>(
        [&] { asked = test::AnswerBox([&] { opened = transport.Open(); }, QMessageBox::Yes); },
        [&](CMailSettingsDlg& settings) {
            settings.serverEdit->setText(server.Url());
            settings.fromEdit->setText(QStringLiteral("rek@example.org"));
            settings.accept();
        });
    EXPECT_EQ(asked.text, LoadResString(IDS_CONFIGURE_MAIL));
    EXPECT_EQ(asked.icon, QMessageBox::Question);
    ASSERT_EQ(opened.state, MailOk) << opened.reason.toStdString();

    SendResult sent;
    test::RunModal<CSendProgressDlg>([&] { sent = transport.SendMail(ToSecretary(), 0); },
                                     [](CSendProgressDlg& progress) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !progress.isVisible(); }, 10000));
    });
    EXPECT_EQ(sent.status, SUCCESS_SUCCESS) << sent.reason.toStdString();
    const auto arrived = server.Messages();
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0][QStringLiteral("rcpt_tos")].toArray(), QJsonArray({QStringLiteral("secretario@example.org")}));
}

TEST_F(DesktopMailTransportTest, DecliningOrCancellingLeavesNoMailSystem)
{
    CDesktopMailTransport declined(path, nullptr);
    OpenResult opened;
    // Declined: the question, and no settings dialog after it.
    const test::BoxSeen first = test::AnswerBox([&] { opened = declined.Open(); }, QMessageBox::No);
    EXPECT_EQ(first.text, LoadResString(IDS_CONFIGURE_MAIL));
    EXPECT_EQ(opened.state, MailNoLibrary);
    EXPECT_FALSE(opened.reason.isEmpty());

    CDesktopMailTransport cancelled(path, nullptr);
    test::BoxSeen second;
    test::RunModal<CMailSettingsDlg>(
        [&] { second = test::AnswerBox([&] { opened = cancelled.Open(); }, QMessageBox::Yes); },
        [](CMailSettingsDlg& settings) { settings.reject(); });
    EXPECT_EQ(opened.state, MailNoLibrary);
    EXPECT_EQ(second.text, LoadResString(IDS_CONFIGURE_MAIL)) << "asked each time";
}

TEST_F(DesktopMailTransportTest, AConfiguredServerIsUsedWithoutAsking)
{
    ProfileFile mail(path);
    mail.WriteString(QStringLiteral("Mail"), QStringLiteral("Server"),
                     QStringLiteral("smtp://bob:s3cret@127.0.0.1:25"));
    mail.WriteString(QStringLiteral("Mail"), QStringLiteral("From"), QStringLiteral("rek@example.org"));
    ASSERT_TRUE(mail.Save());
    CDesktopMailTransport transport(path, nullptr);
    OpenResult opened;
    EXPECT_TRUE(test::OpensNoModal([&] { opened = transport.Open(); }));
    EXPECT_EQ(opened.state, MailBadLibrary);
    EXPECT_EQ(opened.reason,
              FormatMessage(LoadResString(IDS_SERVER_CREDENTIALS), QStringLiteral("smtp://127.0.0.1:25")));
}

} // namespace
