#include "mail/widgets/mail_settings_dlg.h"

#include "mail/cmapi_mail.h"
#include "mail/mail_headers.h"
#include "mail/server_security.h"
#include "mail/widgets/background_mail_transport.h"
#include "res/string_table.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rekol {

CMailSettingsDlg::CMailSettingsDlg(QString settingsPath, MessageSink& messages, PasswordStore* keyring,
                                   QWidget* parent)
    : QDialog(parent), settingsPath_(std::move(settingsPath)), messages_(&messages), keyring_(keyring)
{
    setWindowTitle(QStringLiteral("Correo electrónico"));
    const MailSettings settings = ReadMailSettings(settingsPath_, keyring_);
    security_ = settings.security;

    serverEdit = new QLineEdit(settings.server, this);
    serverEdit->setPlaceholderText(QStringLiteral("smtps://smtp.ejemplo.org:465"));
    fromEdit = new QLineEdit(settings.from, this);
    fromEdit->setPlaceholderText(QStringLiteral("nombre@ejemplo.org"));
    userEdit = new QLineEdit(settings.user, this);
    passwordEdit = new QLineEdit(settings.password, this);
    passwordEdit->setEchoMode(QLineEdit::Password);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Servidor:"), serverEdit);
    form->addRow(QStringLiteral("&Su dirección:"), fromEdit);
    form->addRow(QStringLiteral("&Usuario:"), userEdit);
    form->addRow(QStringLiteral("&Contraseña:"), passwordEdit);

    auto* hint = new QLabel(QStringLiteral("El servidor es el de su proveedor de correo, por ejemplo "
                                           "smtps://smtp.ejemplo.org:465 o smtp://smtp.ejemplo.org:587."),
                            this);
    hint->setWordWrap(true);
    securityLabel = new QLabel(this);
    securityLabel->setWordWrap(true);
    statusLabel = new QLabel(this);
    statusLabel->setWordWrap(true);

    testButton = new QPushButton(QStringLiteral("&Enviar mensaje de prueba"), this);
    testButton->setAutoDefault(false);
    connect(testButton, &QPushButton::clicked, this, &CMailSettingsDlg::SendTestMessage);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    buttons->addButton(testButton, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CMailSettingsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CMailSettingsDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addLayout(form);
    layout->addWidget(securityLabel);
    layout->addWidget(statusLabel);
    layout->addWidget(buttons);
    setMinimumWidth(440);

    connect(serverEdit, &QLineEdit::textChanged, this, &CMailSettingsDlg::ShowSecurity);
    connect(userEdit, &QLineEdit::textChanged, this, &CMailSettingsDlg::ShowSecurity);
    ShowSecurity();
}

MailSettings CMailSettingsDlg::Settings() const
{
    return {serverEdit->text().trimmed(), fromEdit->text().trimmed(), userEdit->text().trimmed(),
            passwordEdit->text(), security_};
}

QString CMailSettingsDlg::CheckFields() const
{
    const MailSettings settings = Settings();
    const ServerCheck server = CheckServer(settings);
    switch (server.problem) {
    case ServerProblem::NoServer:
        return {};
    case ServerProblem::NotSmtpUrl:
        return QStringLiteral("El servidor debe empezar por smtp:// o smtps://, seguido del nombre del servidor.");
    case ServerProblem::Credentials:
    case ServerProblem::BadSecurity:
        return server.reason;
    case ServerProblem::None:
        break;
    }
    if (!IsPlainAddress(settings.from))
        return QStringLiteral("Escriba su dirección de correo electrónico, por ejemplo nombre@ejemplo.org.");
    return {};
}

void CMailSettingsDlg::ShowSecurity()
{
    const ServerCheck server = CheckServer(Settings());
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
    const bool passwordWasInFile = PasswordInSettingsFile(settingsPath_);
    if (!SaveMailSettings(settingsPath_, settings, keyring_, &error)) {
        statusLabel->setText(QStringLiteral("No se pudo guardar la configuración: %1").arg(error));
        return;
    }
    // Said when the password first lands in the file, not at every save.
    if (!settings.password.isEmpty() && !passwordWasInFile && PasswordInSettingsFile(settingsPath_))
        messages_->ShowMessage(FormatMessage(LoadResString(IDS_PASSWORD_IN_FILE), settingsPath_), MessageButtons::Ok,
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
    statusLabel->setText(QStringLiteral("Enviando..."));
    SmtpTransport smtp(settings, timeouts_);
    CBackgroundMailTransport transport(smtp, this);
    bool sent = false;
    QString reason;
    {
        CMapiMail mail(transport, *messages_);
        if (mail.TakeError() == MailOk) {
            mail.SetOriginatorName(QStringLiteral("Rek"));
            mail.AddRecipients(settings.from);
            mail.SetSubject(QStringLiteral("Rekol: mensaje de prueba"));
            mail.SetNoteText(QStringLiteral("Este es un mensaje de prueba de Rekol.\n"
                                            "Si lo recibe, el correo electrónico está bien configurado."));
            sent = mail.Send(0);
        }
        reason = mail.FailureReason();
    }
    if (sent)
        statusLabel->setText(QStringLiteral("Mensaje de prueba enviado a %1.").arg(settings.from));
    else if (settings.server.isEmpty())
        statusLabel->setText(QStringLiteral("Escriba primero el servidor."));
    else
        statusLabel->setText(QStringLiteral("No se pudo enviar el mensaje de prueba: %1").arg(reason));
}

} // namespace rekol
