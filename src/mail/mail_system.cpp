/*
 * Loads the mail plugin library on first use and hands out its SMTP transports, reply readers and
 * keyring. When the load failed, the transport and reply reader it gives fail every call with the
 * reason, and the keyring is null. The outcome of that one attempt is kept for the whole run, so a
 * missing plugin is not looked for again.
 */
#include "mail/mail_system.h"

#include "mail/mail_plugin.h"
#include "res/string_table.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

namespace rekol {
namespace {

// The mail plugin, or why it could not be loaded.
struct LoadedPlugin {
    MailPlugin* plugin = nullptr;
    QString reason;
};

QString PluginPath()
{
    // The file lies at a path set at build time relative to the executable's folder; cleanPath
    // resolves any ".." in it.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/" REKOL_MAIL_PLUGIN_FROM_BIN "/" REKOL_MAIL_PLUGIN_FILE));
}

// Loaded once for the whole run: the library stays, and so does the
// plugin's object that every transport and keyring comes from.
const LoadedPlugin& Plugin()
{
    // A function-local static is initialized once, even when first calls race, so the loader runs
    // once and a failure is kept with its reason.
    static const LoadedPlugin loaded = [] {
        const QString path = PluginPath();
        QPluginLoader loader(path);
        QObject* instance = loader.instance();
        if (!instance)
            return LoadedPlugin{nullptr, QStringLiteral("%1: %2").arg(path, loader.errorString())};
        auto* plugin = qobject_cast<MailPlugin*>(instance);
        // A library that loads but does not implement MailPlugin is refused with its path.
        if (!plugin)
            return LoadedPlugin{nullptr, FormatMessage(LoadResString(IDS_NOT_THE_MAIL_PLUGIN), path)};
        return LoadedPlugin{plugin, {}};
    }();
    return loaded;
}

// Where the plugin cannot be loaded: nothing is sent, and opening says why.
class UnavailableMailTransport : public MailTransport {
public:
    explicit UnavailableMailTransport(QString reason) : reason_(std::move(reason)) {}

    OpenResult Open() override { return {MailNoLibrary, reason_}; }
    SendResult SendMail(const MailMessage&, std::uint32_t) override { return {MAPI_E_FAILURE, reason_, {}}; }
    void Cancel() override {}

private:
    QString reason_;
};

// Where the plugin cannot be loaded: nothing is read, and opening says why.
class UnavailableReplyReader : public ReplyReader {
public:
    explicit UnavailableReplyReader(QString reason) : reason_(std::move(reason)) {}

    ImapResult Open() override { return {ImapOutcome::Failed, reason_}; }
    // No folder was opened, so there are no messages to count.
    quint32 MessageCount() const override { return 0; }
    ImapResult ReceivedSince(const QDate&, QList<quint32>&) override { return {ImapOutcome::Failed, reason_}; }
    ImapResult Read(quint32, ReplyMessage&) override { return {ImapOutcome::Failed, reason_}; }

private:
    QString reason_;
};

} // namespace

std::unique_ptr<MailTransport> ConfiguredMailTransport(MailSettings settings, SmtpTimeouts timeouts)
{
    const LoadedPlugin& loaded = Plugin();
    if (!loaded.plugin)
        return std::make_unique<UnavailableMailTransport>(loaded.reason);
    return loaded.plugin->NewSmtpTransport(std::move(settings), timeouts);
}

MailSettings ConfiguredMailSettings(const QString& settingsPath, MailSection section)
{
    // The keyring lives only while the settings are read.
    const std::unique_ptr<PasswordStore> keyring = SystemPasswordStore();
    return ReadMailSettings(settingsPath, keyring.get(), section);
}

std::unique_ptr<ReplyReader> ConfiguredReplyReader(MailSettings settings, ImapTimeouts timeouts,
                                                   std::function<bool()> cancelled)
{
    const LoadedPlugin& loaded = Plugin();
    if (!loaded.plugin)
        return std::make_unique<UnavailableReplyReader>(loaded.reason);
    return loaded.plugin->NewReplyReader(std::move(settings), timeouts, std::move(cancelled));
}

std::unique_ptr<PasswordStore> SystemPasswordStore()
{
    const LoadedPlugin& loaded = Plugin();
    // Null both when the plugin is missing and when it has no keyring; ReadMailSettings and
    // SaveMailSettings accept a null store.
    return loaded.plugin ? loaded.plugin->NewPasswordStore() : nullptr;
}

} // namespace rekol
