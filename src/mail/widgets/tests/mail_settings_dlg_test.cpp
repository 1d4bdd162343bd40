#include "mail/password_store.h"
#include "mail/widgets/mail_settings_dlg.h"
#include "mail/widgets/mailbox_progress_dlg.h"
#include "mail/widgets/send_progress_dlg.h"
#include "res/string_table.h"
#include "settings/profile_file.h"
#include "testing/modal_watcher.h"
#include "testing/message_box_seen.h"
#include "testing/imap_test_server.h"
#include "testing/read_all.h"
#include "testing/smtp_test_server.h"

#include <QFile>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QJsonArray>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace rekol;

namespace {

class MailSettingsDlgTest : public ::testing::Test {
protected:
    // Clicks the test button, which sends in the background, and waits for
    // the send to end.
    void SendTest(CMailSettingsDlg& dlg)
    {
        test::RunModal<CSendProgressDlg>([&] { QTest::mouseClick(dlg.testButton, Qt::LeftButton); },
                                         [](CSendProgressDlg& progress) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !progress.isVisible(); }, 15000));
        });
    }

    void Fill(CMailSettingsDlg& dlg, const QString& server, const QString& from)
    {
        dlg.serverEdit->setText(server);
        dlg.fromEdit->setText(from);
    }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("rekol.ini"));
};

TEST_F(MailSettingsDlgTest, TestButtonMailsTheSenderWithTheFieldsAsTyped)
{
    rekol::test::SmtpTestServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Log().toStdString();
    CMailSettingsDlg dlg(path, nullptr);
    Fill(dlg, server.Url(), QStringLiteral("rek@example.org"));
    SendTest(dlg); // a message box would fail it: none is awaited

    const auto arrived = server.Messages();
    ASSERT_EQ(arrived.size(), 1u) << dlg.statusLabel->text().toStdString();
    EXPECT_EQ(arrived[0][QStringLiteral("rcpt_tos")].toArray().at(0).toString(), QStringLiteral("rek@example.org"));
    EXPECT_EQ(arrived[0][QStringLiteral("from")].toString(), QStringLiteral("Rek <rek@example.org>"));
    EXPECT_TRUE(dlg.statusLabel->text().contains(QStringLiteral("enviado")));
    EXPECT_FALSE(QFile::exists(path)) << "testing stores nothing";
}

TEST_F(MailSettingsDlgTest, FailedTestSaysWhy)
{
    CMailSettingsDlg dlg(path, nullptr);
    dlg.SetTimeouts({std::chrono::milliseconds(2000), std::chrono::milliseconds(4000)});
    Fill(dlg, QStringLiteral("smtp://127.0.0.1:%1").arg(rekol::test::FreeLoopbackPort()), QStringLiteral("rek@example.org"));
    const test::BoxSeen box = test::AnswerBox([&] { SendTest(dlg); });
    EXPECT_EQ(box.text, QStringLiteral("No se pudo enviar el mensaje."));
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_TRUE(box.reason.contains(QStringLiteral("Couldn't connect to server"))) << box.reason.toStdString();
    EXPECT_TRUE(dlg.statusLabel->text().startsWith(QStringLiteral("No se pudo enviar")));
    EXPECT_TRUE(dlg.statusLabel->text().contains(box.reason));
    EXPECT_TRUE(dlg.isEnabled());
}

TEST_F(MailSettingsDlgTest, SaysHowTheServerIsReached)
{
    struct Case {
        QString server;
        QString user;
        QString security; // as the file has it
        int text;         // 0: nothing shown
    };
    const Case cases[] = {
        {QStringLiteral("smtps://smtp.example.org:465"), {}, {}, IDS_SECURITY_TLS},
        {QStringLiteral("smtps://smtp.example.org:465"), {}, QStringLiteral("none"), IDS_SECURITY_TLS},
        {QStringLiteral("smtp://smtp.example.org:587"), {}, {}, IDS_SECURITY_STARTTLS},
        {QStringLiteral("smtp://127.0.0.1:25"), {}, {}, IDS_SECURITY_LOCAL},
        {QStringLiteral("smtp://127.0.0.1:25"), QStringLiteral("rek"), {}, IDS_SECURITY_STARTTLS},
        {QStringLiteral("smtp://smtp.example.org:25"), QStringLiteral("rek"), QStringLiteral("none"),
         IDS_SECURITY_NONE},
        {QStringLiteral("smtp.example.org"), {}, {}, 0},
        {QString(), {}, {}, 0},
    };
    for (const Case& c : cases) {
        ProfileFile file(path);
        file.WriteString(QStringLiteral("Mail"), QStringLiteral("Security"), c.security);
        ASSERT_TRUE(file.Save());
        CMailSettingsDlg dlg(path, nullptr);
        dlg.serverEdit->setText(c.server);
        dlg.userEdit->setText(c.user);
        EXPECT_EQ(dlg.securityLabel->text(), c.text ? LoadResString(c.text) : QString())
            << c.server.toStdString() << " " << c.user.toStdString() << " " << c.security.toStdString();
    }
}

TEST_F(MailSettingsDlgTest, ACredentialInTheServerAddressIsRefusedWithoutShowingIt)
{
    CMailSettingsDlg dlg(path, nullptr);
    Fill(dlg, QStringLiteral("smtp://bob:s3cret@smtp.example.org:587"), QStringLiteral("rek@example.org"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(dlg.statusLabel->text(),
              FormatMessage(LoadResString(IDS_SERVER_CREDENTIALS), QStringLiteral("smtp://smtp.example.org:587")));
    EXPECT_TRUE(test::OpensNoModal([&] { QTest::mouseClick(dlg.testButton, Qt::LeftButton); })) << "nothing is sent";
    EXPECT_FALSE(dlg.statusLabel->text().contains(QStringLiteral("s3cret")));
    EXPECT_FALSE(QFile::exists(path));
}

// A server address that is wrong in more than one way shows no password
// either, on OK or on the test button.
TEST_F(MailSettingsDlgTest, AServerAddressWrongInOtherWaysShowsNoPassword)
{
    for (const char* server : {"http://bob:s3cret@smtp.example.org", "smtp://bob:s3cret@smtp.example.org:99999",
                               "bob:s3cret@smtp.example.org", "smtp://bob:s3cret@"}) {
        SCOPED_TRACE(server);
        CMailSettingsDlg dlg(path, nullptr);
        Fill(dlg, QString::fromUtf8(server), QStringLiteral("rek@example.org"));
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_FALSE(dlg.statusLabel->text().isEmpty());
        EXPECT_TRUE(test::OpensNoModal([&] { QTest::mouseClick(dlg.testButton, Qt::LeftButton); }));
        for (const QLabel* label : dlg.findChildren<QLabel*>())
            EXPECT_FALSE(label->text().contains(QStringLiteral("s3cret"))) << label->text().toStdString();
    }
    EXPECT_FALSE(QFile::exists(path));
}

// A keyring that cannot be reached.
class LockedKeyring : public PasswordStore {
public:
    std::optional<QString> ReadPassword(const QString&) override { return std::nullopt; }
    bool WritePassword(const QString&, const QString&) override { return false; }
    void DeletePassword(const QString&) override {}
};

TEST_F(MailSettingsDlgTest, APasswordThatGoesIntoTheFileIsToldOnce)
{
    LockedKeyring keyring;
    QStringList told;
    for (int save = 0; save < 2; ++save) {
        CMailSettingsDlg dlg(path, &keyring);
        Fill(dlg, QStringLiteral("smtps://smtp.example.org:465"), QStringLiteral("rek@example.org"));
        dlg.userEdit->setText(QStringLiteral("rek"));
        dlg.passwordEdit->setText(QStringLiteral("clave"));
        if (save == 0) {
            const test::BoxSeen box = test::AnswerBox([&] { dlg.accept(); });
            told << box.text;
            EXPECT_EQ(box.icon, QMessageBox::Information);
        } else {
            EXPECT_TRUE(test::OpensNoModal([&] { dlg.accept(); })) << "told once";
        }
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(told, QStringList{FormatMessage(LoadResString(IDS_PASSWORD_IN_FILE), path)});
    EXPECT_EQ(ProfileFile(path).ReadString(QStringLiteral("Mail"), QStringLiteral("Password")),
              QStringLiteral("clave"));
    EXPECT_EQ(QFile(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

TEST_F(MailSettingsDlgTest, OkStoresTheFieldsAndRefusesWhatCannotWork)
{
    ProfileFile last(path);
    last.WriteString(QStringLiteral("Last"), QStringLiteral("Post"), QStringLiteral("Ruiz, Ana"));
    ASSERT_TRUE(last.Save());
    CMailSettingsDlg dlg(path, nullptr);
    Fill(dlg, QStringLiteral("smtp.example.org"), QStringLiteral("rek@example.org"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Rejected) << "a server without smtp:// is refused";
    EXPECT_FALSE(dlg.statusLabel->text().isEmpty());

    Fill(dlg, QStringLiteral("smtps://smtp.example.org:465"), QStringLiteral("Rek"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Rejected) << "a sender that is not an address is refused";

    Fill(dlg, QStringLiteral(" smtps://smtp.example.org:465 "), QStringLiteral("rek@example.org"));
    dlg.userEdit->setText(QStringLiteral("rek"));
    dlg.passwordEdit->setText(QStringLiteral("clave"));
    // Without a keyring the password goes into the file, and the user is told.
    EXPECT_EQ(test::AnswerBox([&] { dlg.accept(); }).text, FormatMessage(LoadResString(IDS_PASSWORD_IN_FILE), path));
    EXPECT_EQ(dlg.result(), QDialog::Accepted);

    const MailSettings stored = ReadMailSettings(path, nullptr);
    EXPECT_EQ(stored.server, QStringLiteral("smtps://smtp.example.org:465"));
    EXPECT_EQ(stored.from, QStringLiteral("rek@example.org"));
    EXPECT_EQ(stored.user, QStringLiteral("rek"));
    EXPECT_EQ(stored.password, QStringLiteral("clave"));
    EXPECT_EQ(ProfileFile(path).ReadString(QStringLiteral("Last"), QStringLiteral("Post")), QStringLiteral("Ruiz, Ana"));

    CMailSettingsDlg again(path, nullptr);
    EXPECT_EQ(again.serverEdit->text(), stored.server) << "the dialog opens on what is stored";
    EXPECT_EQ(again.passwordEdit->text(), QStringLiteral("clave"));
    EXPECT_EQ(again.passwordEdit->echoMode(), QLineEdit::Password);
}

} // namespace

namespace {

// Clicks "Probar", which logs in on a worker thread, and waits for it to end.
void TestMailbox(CMailSettingsDlg& dlg)
{
    test::RunModal<CMailboxProgressDlg>([&] { QTest::mouseClick(dlg.imapTestButton, Qt::LeftButton); },
                                        [](CMailboxProgressDlg& progress) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !progress.isVisible(); }, 30000));
    });
}

void FillMailbox(CMailSettingsDlg& dlg, const QString& server, const QString& password, bool inClear)
{
    dlg.imapServerEdit->setText(server);
    dlg.imapUserEdit->setText(test::ImapTestServer::User());
    dlg.imapPasswordEdit->setText(password);
    dlg.imapInClearBox->setChecked(inClear);
}

} // namespace

TEST_F(MailSettingsDlgTest, ProbarCountsTheMessagesOfTheFolderOrSaysWhyNot)
{
    test::ImapTestServer imap;
    ASSERT_TRUE(imap.IsRunning()) << imap.Log().toStdString();
    ASSERT_NE(imap.Save("From: a@ejemplo.org\r\nSubject: 1\r\n\r\nHoras: 3\r\n"), 0u);
    ASSERT_NE(imap.Save("From: b@ejemplo.org\r\nSubject: 2\r\n\r\nHoras: 4\r\n"), 0u);
    struct Case {
        QString password;
        bool inClear;
        QString says; // what the line under the button begins with
        QString why;  // and holds
    };
    const Case cases[] = {
        {test::ImapTestServer::Password(), true, QStringLiteral("El buzón tiene 2 mensajes."), {}},
        {QStringLiteral("wrong"), true, QStringLiteral("No se pudo abrir el buzón: "), QStringLiteral("uthenticat")},
        // A password over a connection without TLS only when asked.
        {test::ImapTestServer::Password(), false, QStringLiteral("No se pudo abrir el buzón: "), QStringLiteral("TLS")},
    };
    for (const Case& c : cases) {
        CMailSettingsDlg dlg(path, nullptr);
        FillMailbox(dlg, imap.Url(), c.password, c.inClear);
        TestMailbox(dlg);
        const QString said = dlg.imapStatusLabel->text();
        EXPECT_TRUE(said.startsWith(c.says)) << said.toStdString();
        EXPECT_TRUE(said.contains(c.why)) << said.toStdString();
        EXPECT_FALSE(said.contains(c.password)) << "never echoed";
    }
    // Nothing marked read (\Recent is the server's own).
    for (const auto& [uid, flags] : imap.Flags())
        EXPECT_FALSE(flags.contains(QStringLiteral("\\Seen"))) << uid << ' ' << flags.toStdString();
    EXPECT_FALSE(QFile::exists(path)) << "testing stores nothing";
}

TEST_F(MailSettingsDlgTest, ProbarCanBeCancelledWhileTheServerIsSilent)
{
    // A port that takes connections (the kernel's backlog) and never greets.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(silent, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(::listen(silent, 4), 0);
    ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
    CMailSettingsDlg dlg(path, nullptr);
    FillMailbox(dlg, QStringLiteral("imap://127.0.0.1:%1/INBOX").arg(ntohs(address.sin_port)), QStringLiteral("x"), true);
    QElapsedTimer clock;
    clock.start();
    test::RunModal<CMailboxProgressDlg>([&] { QTest::mouseClick(dlg.imapTestButton, Qt::LeftButton); },
                                        [](CMailboxProgressDlg& progress) {
        QTest::qWait(300);
        EXPECT_TRUE(progress.isVisible()) << "the window is not left frozen without a word";
        QTest::keyClick(&progress, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !progress.isVisible(); }, 10000));
    });
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(dlg.imapStatusLabel->text(), QStringLiteral("No se pudo abrir el buzón: se canceló"));
    ::close(silent);
}

TEST_F(MailSettingsDlgTest, OkStoresTheMailboxInItsOwnSection)
{
    {
        CMailSettingsDlg dlg(path, nullptr);
        Fill(dlg, QStringLiteral("smtps://mail.example.org"), QStringLiteral("rek@example.org"));
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_FALSE(test::ReadAll(path).contains("[Imap]")) << "no mailbox, no section";
    {
        CMailSettingsDlg dlg(path, nullptr);
        FillMailbox(dlg, QStringLiteral("imap://127.0.0.1:1143/Respuestas"), QStringLiteral("clave"), true);
        test::AnswerBox([&] { dlg.accept(); }); // the password goes into the file: said once
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    const MailSettings read = ReadMailSettings(path, nullptr, MailSection::Imap);
    EXPECT_EQ(read.server, QStringLiteral("imap://127.0.0.1:1143/Respuestas"));
    EXPECT_EQ(read.user, test::ImapTestServer::User());
    EXPECT_EQ(read.password, QStringLiteral("clave"));
    EXPECT_EQ(read.security, QStringLiteral("none"));
    EXPECT_EQ(ReadMailSettings(path, nullptr).server, QStringLiteral("smtps://mail.example.org"));
    CMailSettingsDlg again(path, nullptr);
    EXPECT_EQ(again.imapServerEdit->text(), read.server);
    EXPECT_TRUE(again.imapInClearBox->isChecked());
    again.imapInClearBox->setChecked(false);
    again.accept();
    EXPECT_EQ(ReadMailSettings(path, nullptr, MailSection::Imap).security, QString());
}
