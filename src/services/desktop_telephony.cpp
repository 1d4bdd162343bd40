/*
 * Picks the telephony service the settings name. For the desktop service, it first asks xdg-mime
 * whether any program takes tel: links, then opens a tel: link through QDesktopServices.
 */
#include "services/desktop_telephony.h"

#include "settings/profile_file.h"
#include "services/command_telephony.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace rekol {
namespace {

constexpr int kQueryTimeoutMs = 5000;

// True when xdg-mime names the program that takes links of `scheme`, as
// xdg-open would find it, and when xdg-mime cannot be asked at all.
bool MayHaveHandler(const QString& scheme)
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/") + scheme});
    // A query that cannot start, or that does not finish in time, counts as "maybe", so the link
    // is still handed over. Each wait is bounded by five seconds.
    if (!query.waitForStarted(kQueryTimeoutMs))
        return true;
    if (!query.waitForFinished(kQueryTimeoutMs)) {
        // The query is killed and waited on again, so it has ended before the QProcess goes away.
        query.kill();
        query.waitForFinished(kQueryTimeoutMs);
        return true;
    }
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
           !query.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

CallRequest DesktopTelephony::RequestMakeCall(const QString& destAddress, const QString&)
{
    if (!MayHaveHandler(QStringLiteral("tel")))
        return CallRequest::NotAvailable;
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    // DecodedMode takes the number as literal text, so a '%' in it is encoded rather than read as
    // an escape.
    url.setPath(destAddress, QUrl::DecodedMode);
    return QDesktopServices::openUrl(url) ? CallRequest::Requested : CallRequest::NotAvailable;
}

std::unique_ptr<Telephony> ConfiguredTelephony(const QString& settingsPath)
{
    // Trimming makes a command of only whitespace count as none, so the desktop service is used.
    const QString command =
        ProfileFile(settingsPath).ReadString(QStringLiteral("Phone"), QStringLiteral("Command")).trimmed();
    if (!command.isEmpty())
        return std::make_unique<CommandTelephony>(command);
    return std::make_unique<DesktopTelephony>();
}

} // namespace rekol
