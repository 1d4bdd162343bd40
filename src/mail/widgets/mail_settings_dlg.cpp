/*
 * Edits the SMTP and IMAP mail settings kept at settingsPath_, with passwords handled through the
 * keyring. It checks the settings, saves them on OK, and can send a test message or open the
 * mailbox as a trial. Settings and ImapSettings read the edits back into MailSettings. CheckFields
 * and ShowSecurity both judge the SMTP part through CheckServer: the former before saving or
 * testing, the latter whenever the server or user edit changes. The SMTP security value is never
 * edited here; it is read from the file and written back unchanged.
 */
#include "mail/widgets/mail_settings_dlg.h"

#include "mail/cmapi_mail.h"
#include "mail/mail_headers.h"
#include "mail/mail_system.h"
#include "mail/server_security.h"
#include "mail/widgets/background_mail_transport.h"
#include "mail/widgets/mailbox_progress_dlg.h"
#include "res/string_table.h"
#include "res/widgets/message_box.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QUrl>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rekol {

CMailSettingsDlg::CMailSettingsDlg(QString settingsPath, PasswordStore* keyring, QWidget* parent)
    : QDialog(parent), settingsPath_(std::move(settingsPath)), keyring_(keyring)
{
    setWindowTitle(LoadResString(IDS_MAIL_TITLE));
    const MailSettings settings = ReadMailSettings(settingsPath_, keyring_);
    // Kept from the file and carried through Settings, so saving never changes the security
    // setting.
    security_ = settings.security;

    serverEdit = new QLineEdit(settings.server, this);
    serverEdit->setPlaceholderText(LoadResString(IDS_MAIL_SERVER_EXAMPLE));
    fromEdit = new QLineEdit(settings.from, this);
    fromEdit->setPlaceholderText(LoadResString(IDS_MAIL_FROM_EXAMPLE));
    userEdit = new QLineEdit(settings.user, this);
    passwordEdit = new QLineEdit(settings.password, this);
    passwordEdit->setEchoMode(QLineEdit::Password);

    auto* form = new QFormLayout;
    form->addRow(LoadResString(IDS_MAIL_SERVER_LABEL), serverEdit);
    form->addRow(LoadResString(IDS_MAIL_FROM_LABEL), fromEdit);
    form->addRow(LoadResString(IDS_MAIL_USER_LABEL), userEdit);
    form->addRow(LoadResString(IDS_MAIL_PASSWORD_LABEL), passwordEdit);

    auto* hint = new QLabel(LoadResString(IDS_MAIL_HINT), this);
    hint->setWordWrap(true);
    securityLabel = new QLabel(this);
    securityLabel->setWordWrap(true);
    statusLabel = new QLabel(this);
    statusLabel->setWordWrap(true);

    testButton = new QPushButton(LoadResString(IDS_MAIL_TEST_BUTTON), this);
    // Never becomes the default button, so Enter keeps going to OK rather than starting a test
    // send.
    testButton->setAutoDefault(false);
    connect(testButton, &QPushButton::clicked, this, &CMailSettingsDlg::SendTestMessage);

    // The IMAP section is read separately, and its fields fill the mailbox group.
    const MailSettings imap = ReadMailSettings(settingsPath_, keyring_, MailSection::Imap);
    imapServerEdit = new QLineEdit(imap.server, this);
    imapServerEdit->setPlaceholderText(LoadResString(IDS_IMAP_SERVER_EXAMPLE));
    imapUserEdit = new QLineEdit(imap.user, this);
    imapPasswordEdit = new QLineEdit(imap.password, this);
    imapPasswordEdit->setEchoMode(QLineEdit::Password);
    imapInClearBox = new QCheckBox(LoadResString(IDS_IMAP_SECURITY), this);
    // Checked only when the file's IMAP security is exactly none. ImapSettings writes none back
    // when the box is checked and an empty value otherwise.
    imapInClearBox->setChecked(imap.security == QLatin1String("none"));
    imapTestButton = new QPushButton(LoadResString(IDS_IMAP_TEST_BUTTON), this);
    imapTestButton->setAutoDefault(false);
    connect(imapTestButton, &QPushButton::clicked, this, &CMailSettingsDlg::TestMailbox);
    imapStatusLabel = new QLabel(this);
    imapStatusLabel->setWordWrap(true);
    auto* imapBox = new QGroupBox(LoadResString(IDS_IMAP_GROUP), this);
    auto* imapForm = new QFormLayout(imapBox);
    imapForm->addRow(LoadResString(IDS_IMAP_SERVER_LABEL), imapServerEdit);
    imapForm->addRow(LoadResString(IDS_IMAP_USER_LABEL), imapUserEdit);
    imapForm->addRow(LoadResString(IDS_IMAP_PASSWORD_LABEL), imapPasswordEdit);
    imapForm->addRow(imapInClearBox);
    imapForm->addRow(imapTestButton, imapStatusLabel);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(LoadResString(IDS_OK));
    buttons->button(QDialogButtonBox::Cancel)->setText(LoadResString(IDS_CANCEL));
    buttons->addButton(testButton, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CMailSettingsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CMailSettingsDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addLayout(form);
    layout->addWidget(securityLabel);
    layout->addWidget(statusLabel);
    layout->addWidget(imapBox);
    layout->addWidget(buttons);
    setMinimumWidth(440);

    // The security line follows both the server and the user edits, and is filled once now for the
    // loaded values.
    connect(serverEdit, &QLineEdit::textChanged, this, &CMailSettingsDlg::ShowSecurity);
    connect(userEdit, &QLineEdit::textChanged, this, &CMailSettingsDlg::ShowSecurity);
    ShowSecurity();
}

MailSettings CMailSettingsDlg::Settings() const
{
    // Everything is trimmed except the password, whose spaces are kept.
    return {serverEdit->text().trimmed(), fromEdit->text().trimmed(), userEdit->text().trimmed(),
            passwordEdit->text(), security_};
}

MailSettings CMailSettingsDlg::ImapSettings() const
{
    return {imapServerEdit->text().trimmed(), {}, imapUserEdit->text().trimmed(), imapPasswordEdit->text(),
            imapInClearBox->isChecked() ? QStringLiteral("none") : QString()};
}

QString CMailSettingsDlg::CheckFields() const
{
    const MailSettings settings = Settings();
    const ServerCheck server = CheckServer(settings);
    switch (server.problem) {
    case ServerProblem::NoServer:
        // A missing server is not a problem here: settings may be saved without one, and the test
        // send reports the missing server itself.
        return {};
    case ServerProblem::NotSmtpUrl:
        return LoadResString(IDS_MAIL_BAD_SERVER);
    case ServerProblem::Credentials:
    case ServerProblem::BadSecurity:
        return server.reason;
    case ServerProblem::None:
        break;
    }
    // The sender is checked only once the server is usable, and must be a plain address.
    if (!IsPlainAddress(settings.from))
        return LoadResString(IDS_MAIL_BAD_FROM);
    return {};
}

void CMailSettingsDlg::ShowSecurity()
{
    const ServerCheck server = CheckServer(Settings());
    // Any server problem leaves the security line empty. CheckFields reports such problems when
    // the user saves or tests.
    if (server.state != MailOk) {
        securityLabel->clear();
        return;
    }
    switch (server.security) {
    case ServerSecurity::ImplicitTls:
        securityLabel->setText(LoadResString(IDS_SECURITY_TLS));
        break;
    case ServerSecurity::RequiredStartTls:
        securityLabel->setText(LoadResString(IDS_SECURITY_STARTTLS));
        break;
    case ServerSecurity::OptionalStartTls:
        securityLabel->setText(LoadResString(IDS_SECURITY_LOCAL));
        break;
    case ServerSecurity::None:
        securityLabel->setText(LoadResString(IDS_SECURITY_NONE));
        break;
    }
}

void CMailSettingsDlg::accept()
{
    if (const QString problem = CheckFields(); !problem.isEmpty()) {
        statusLabel->setText(problem);
        return;
    }
    QString error;
    const MailSettings settings = Settings();
    const MailSettings imap = ImapSettings();
    // Read before saving, so it can be told afterwards whether a password has newly landed in the
    // file.
    const bool passwordWasInFile = PasswordInSettingsFile(settingsPath_);
    const bool imapPasswordWasInFile = PasswordInSettingsFile(settingsPath_, MailSection::Imap);
    // A settings file without a mailbox gets no empty section for one.
    const bool keepImap = !imap.server.isEmpty() || !ReadMailSettings(settingsPath_, nullptr, MailSection::Imap).server.isEmpty();
    // SMTP is saved first. If that fails, the IMAP section is not attempted, and either failure
    // keeps the dialog open with the error.
    if (!SaveMailSettings(settingsPath_, settings, keyring_, &error) ||
        (keepImap && !SaveMailSettings(settingsPath_, imap, keyring_, &error, MailSection::Imap))) {
        statusLabel->setText(FormatMessage(LoadResString(IDS_MAIL_NOT_SAVED), error));
        return;
    }
    // Said when a password first lands in the file, not at every save.
    const bool smtpLanded = !settings.password.isEmpty() && !passwordWasInFile && PasswordInSettingsFile(settingsPath_);
    const bool imapLanded = !imap.password.isEmpty() && !imapPasswordWasInFile &&
                            PasswordInSettingsFile(settingsPath_, MailSection::Imap);
    if (smtpLanded || imapLanded)
        ShowMessageBox(FormatMessage(LoadResString(IDS_PASSWORD_IN_FILE), settingsPath_), MessageButtons::Ok,
                       MessageIcon::Information);
    QDialog::accept();
}

void CMailSettingsDlg::SendTestMessage()
{
    if (const QString problem = CheckFields(); !problem.isEmpty()) {
        statusLabel->setText(problem);
        return;
    }
    const MailSettings settings = Settings();
    statusLabel->setText(LoadResString(IDS_MAIL_TESTING));
    // The test uses the dialog's timeouts and the same background wrapper as real sends, so it
    // runs under a progress dialog that offers Cancel.
    const std::unique_ptr<MailTransport> configured = ConfiguredMailTransport(settings, timeouts_);
    CBackgroundMailTransport transport(*configured, this);
    bool sent = false;
    QString reason;
    {
        CMapiMail mail(transport);
        if (mail.TakeError() == MailOk) {
            mail.SetOriginatorName(QStringLiteral("Rek"));
            // The test message goes to the sender's own address.
            mail.AddRecipients(settings.from);
            mail.SetSubject(LoadResString(IDS_MAIL_TEST_SUBJECT));
            mail.SetNoteText(LoadResString(IDS_MAIL_TEST_TEXT));
            sent = mail.Send(0);
        }
        if (!sent)
            ShowFailureBox(*mail.Failed());
        reason = mail.FailureReason();
    }
    // With no server, the failure says so instead of giving the transport's reason.
    if (sent)
        statusLabel->setText(FormatMessage(LoadResString(IDS_MAIL_TEST_SENT), settings.from));
    else if (settings.server.isEmpty())
        statusLabel->setText(LoadResString(IDS_MAIL_NO_SERVER));
    else
        statusLabel->setText(FormatMessage(LoadResString(IDS_MAIL_TEST_FAILED), reason));
}

void CMailSettingsDlg::TestMailbox()
{
    const MailSettings settings = ImapSettings();
    if (settings.server.isEmpty()) {
        imapStatusLabel->setText(LoadResString(IDS_IMAP_NO_SERVER));
        return;
    }
    CMailboxProgressDlg progress(
        FormatMessage(LoadResString(IDS_IMAP_OPENING), QUrl(settings.server).toString(QUrl::RemoveUserInfo)), this);
    ImapResult opened;
    quint32 count = 0;
    // The reader is created and used inside Run with the dialog's cancel flag. The results are
    // written through the captured references and read only after Run returns.
    progress.Run([&](const CMailboxProgressDlg::Progress&) {
        const std::unique_ptr<ReplyReader> reader = ConfiguredReplyReader(settings, imapTimeouts_, progress.CancelFlag());
        opened = reader->Open();
        count = reader->MessageCount();
    });
    // A cancelled open gets its own text instead of the reader's reason.
    if (opened.ok())
        imapStatusLabel->setText(FormatMessage(LoadResString(IDS_IMAP_TEST_OK), QString::number(count)));
    else
        imapStatusLabel->setText(FormatMessage(
            LoadResString(IDS_IMAP_TEST_FAILED),
            opened.outcome == ImapOutcome::Cancelled ? LoadResString(IDS_IMAP_CANCELLED) : opened.reason));
}

} // namespace rekol
