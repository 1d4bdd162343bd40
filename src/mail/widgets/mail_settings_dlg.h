#pragma once

#include "mail/mail_settings.h"
#include "mail/smtp_timeouts.h"

#include <QDialog>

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
// the file has it.
class CMailSettingsDlg : public QDialog {
    Q_OBJECT

public:
    CMailSettingsDlg(QString settingsPath, PasswordStore* keyring, QWidget* parent = nullptr);

    // The settings as the fields hold them.
    MailSettings Settings() const;
    // How long a send may wait; the program's defaults unless changed.
    void SetTimeouts(SmtpTimeouts timeouts) { timeouts_ = timeouts; }

    QLineEdit* serverEdit;
    QLineEdit* fromEdit;
    QLineEdit* userEdit;
    QLineEdit* passwordEdit;
    QPushButton* testButton;
    QLabel* securityLabel;
    QLabel* statusLabel;

public slots:
    void accept() override;
    void SendTestMessage();

private:
    // A text that says what is wrong with the fields, or empty.
    QString CheckFields() const;
    // Shows how the server in the fields is reached.
    void ShowSecurity();

    QString settingsPath_;
    PasswordStore* keyring_;
    SmtpTimeouts timeouts_;
    QString security_; // "Security" as the file has it
};

} // namespace rekol
