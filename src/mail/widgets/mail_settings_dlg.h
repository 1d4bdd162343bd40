#pragma once

#include "mail/imap_result.h"
#include "mail/mail_settings.h"
#include "mail/smtp_timeouts.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rekol {

class PasswordStore;

// The mail settings: server, sender's address, user and password, with a
// line that says how the connection is protected and a button that sends a
// test message to the sender's own address (in the background, with Cancel).
// OK stores them in the settings file (the password in the keyring when there
// is one, and says so when it has to go into the file). "Security" is kept as
// the file has it. Below them, the mailbox the replies are read from (section
// "Imap"): server, user, password, whether to connect without encryption, and
// "Probar", which logs in on a worker thread (with Cancel) and says how many
// messages the folder holds, or why it could not.
class CMailSettingsDlg : public QDialog {
    Q_OBJECT

public:
    CMailSettingsDlg(QString settingsPath, PasswordStore* keyring, QWidget* parent = nullptr);

    // The settings as the fields hold them.
    MailSettings Settings() const;
    MailSettings ImapSettings() const;
    // How long a send may wait; the program's defaults unless changed.
    void SetTimeouts(SmtpTimeouts timeouts) { timeouts_ = timeouts; }
    void SetImapTimeouts(ImapTimeouts timeouts) { imapTimeouts_ = timeouts; }

    QLineEdit* serverEdit;
    QLineEdit* fromEdit;
    QLineEdit* userEdit;
    QLineEdit* passwordEdit;
    QPushButton* testButton;
    QLabel* securityLabel;
    QLabel* statusLabel;
    QLineEdit* imapServerEdit;
    QLineEdit* imapUserEdit;
    QLineEdit* imapPasswordEdit;
    QCheckBox* imapInClearBox;
    QPushButton* imapTestButton;
    QLabel* imapStatusLabel;

public slots:
    void accept() override;
    void SendTestMessage();
    void TestMailbox();

private:
    // A text that says what is wrong with the fields, or empty.
    QString CheckFields() const;
    // Shows how the server in the fields is reached.
    void ShowSecurity();

    QString settingsPath_;
    PasswordStore* keyring_;
    SmtpTimeouts timeouts_;
    QString security_; // "Security" as the file has it
    ImapTimeouts imapTimeouts_;
};

} // namespace rekol
