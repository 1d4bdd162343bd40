/*
 * Reads and writes the mail server settings of one section of a profile file, keeping the password
 * either in the system keyring, keyed by user and server, or in the file itself. A file is
 * restricted to its owner before it holds a password, and saving removes the keyring entry of a
 * replaced server and user.
 */
#include "mail/mail_settings.h"

#include "mail/password_store.h"
#include "res/string_table.h"
#include "settings/profile_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rekol {
namespace {

QString SectionName(MailSection section)
{
    return section == MailSection::Imap ? QStringLiteral("Imap") : QStringLiteral("Mail");
}
const QString kPassword = QStringLiteral("Password");
const QString kSecurity = QStringLiteral("Security");
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                             QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                             QFileDevice::WriteOther | QFileDevice::ExeOther;

QString KeyringKey(const QString& server, const QString& user)
{
    return user + QLatin1Char(' ') + server;
}

// Makes the file readable and writable by its owner only, creating it empty
// when it does not exist, so that a password is never written into a file
// others can read.
bool RestrictToOwner(const QString& path)
{
    QFile file(path);
    // Opening for writing creates a missing file empty; an existing file is left untouched.
    if (!file.exists() && !file.open(QIODevice::WriteOnly))
        return false;
    file.close();
    // Permissions are changed only when a group or other bit is set; an owner-only file counts as
    // success as it is.
    return !(file.permissions() & kOthers) || file.setPermissions(kOwnerOnly);
}

} // namespace

MailSettings ReadMailSettings(const QString& settingsPath, PasswordStore* keyring, MailSection section)
{
    const QString sectionName = SectionName(section);
    const ProfileFile file(settingsPath);
    MailSettings settings;
    settings.server = file.ReadString(sectionName, QStringLiteral("Server"));
    settings.from = file.ReadString(sectionName, QStringLiteral("From"));
    settings.user = file.ReadString(sectionName, QStringLiteral("User"));
    settings.password = file.ReadString(sectionName, kPassword);
    settings.security = file.ReadString(sectionName, kSecurity);
    // A password in the file wins and the keyring is not asked; with no user name no entry is
    // looked up, and a missing entry leaves the password empty.
    if (!settings.password.isEmpty())
        RestrictToOwner(settingsPath);
    else if (!settings.user.isEmpty() && keyring)
        settings.password = keyring->ReadPassword(KeyringKey(settings.server, settings.user)).value_or(QString());
    return settings;
}

bool ReadsReplies(const QString& settingsPath)
{
    return !ProfileFile(settingsPath).ReadString(QStringLiteral("Imap"), QStringLiteral("Server")).trimmed().isEmpty();
}

bool SaveMailSettings(const QString& settingsPath, const MailSettings& settings, PasswordStore* keyring,
                      QString* error, MailSection section)
{
    const QString sectionName = SectionName(section);
    ProfileFile file(settingsPath);
    const QString oldKey = KeyringKey(file.ReadString(sectionName, QStringLiteral("Server")),
                                      file.ReadString(sectionName, QStringLiteral("User")));
    const QString key = KeyringKey(settings.server, settings.user);
    std::optional<QString> filePassword;
    // When server or user changed, the old pair's entry is removed so the keyring keeps no
    // password for settings that are gone.
    if (keyring && oldKey != key)
        keyring->DeletePassword(oldKey);
    // An empty password clears the keyring entry; no keyring, or one that refuses the write,
    // leaves the password for the file.
    if (settings.password.isEmpty()) {
        if (keyring)
            keyring->DeletePassword(key);
    } else if (!keyring || !keyring->WritePassword(key, settings.password)) {
        filePassword = settings.password;
    }

    const QFileInfo info(settingsPath);
    // The folder must exist before RestrictToOwner can create the file, which is made private
    // before the password is written into it.
    if (!QDir().mkpath(info.absolutePath())) {
        if (error)
            *error = FormatMessage(LoadResString(IDS_FOLDER_NOT_MADE), info.absolutePath());
        return false;
    }
    if (filePassword && !RestrictToOwner(settingsPath)) {
        if (error)
            *error = FormatMessage(LoadResString(IDS_NOT_MADE_PRIVATE), settingsPath);
        return false;
    }
    file.WriteString(sectionName, QStringLiteral("Server"), settings.server);
    // Only the SMTP section stores a sender address.
    if (section == MailSection::Smtp)
        file.WriteString(sectionName, QStringLiteral("From"), settings.from);
    file.WriteString(sectionName, QStringLiteral("User"), settings.user);
    if (filePassword)
        file.WriteString(sectionName, kPassword, *filePassword);
    else
        file.RemoveKey(sectionName, kPassword);
    if (settings.security.trimmed().isEmpty())
        file.RemoveKey(sectionName, kSecurity);
    else
        file.WriteString(sectionName, kSecurity, settings.security.trimmed());
    if (!file.Save()) {
        if (error)
            *error = FormatMessage(LoadResString(IDS_NOT_WRITTEN), settingsPath);
        return false;
    }
    return true;
}

bool PasswordInSettingsFile(const QString& settingsPath, MailSection section)
{
    const QString sectionName = SectionName(section);
    return !ProfileFile(settingsPath).ReadString(sectionName, kPassword).isEmpty();
}

} // namespace rekol
