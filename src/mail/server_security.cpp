#include "mail/server_security.h"

#include "res/string_table.h"

#include <QHostAddress>
#include <QUrl>

namespace rekol {
namespace {

bool IsLoopback(const QString& host)
{
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

// The server as a message may show it: a user and password written into it
// (everything before its last "@", after the scheme) are left out, also
// where the text is no URL a parser would take apart.
QString ShownServer(const QString& server)
{
    const qsizetype at = server.lastIndexOf(QLatin1Char('@'));
    if (at < 0)
        return server;
    const qsizetype scheme = server.indexOf(QLatin1String("://"));
    const qsizetype start = scheme >= 0 && scheme < at ? scheme + 3 : 0;
    return server.left(start) + server.mid(at + 1);
}

} // namespace

ServerCheck CheckServer(const MailSettings& settings)
{
    const QString server = settings.server.trimmed();
    if (server.isEmpty())
        return {MailNoLibrary, QStringLiteral("no mail server is set"), {}, ServerProblem::NoServer};
    const QUrl url(server, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("smtp") && scheme != QLatin1String("smtps")))
        return {MailBadLibrary,
                QStringLiteral("the server \"%1\" is not an smtp:// or smtps:// address").arg(ShownServer(server)),
                {}, ServerProblem::NotSmtpUrl};
    // The password must never be shown back, not even in the reason.
    if (!url.userInfo().isEmpty())
        return {MailBadLibrary,
                FormatMessage(LoadResString(IDS_SERVER_CREDENTIALS), url.toString(QUrl::RemoveUserInfo)), {},
                ServerProblem::Credentials};
    const QString security = settings.security.trimmed();
    const bool none = security.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0;
    if (!security.isEmpty() && !none)
        return {MailBadLibrary, FormatMessage(LoadResString(IDS_BAD_SECURITY), security), {},
                ServerProblem::BadSecurity};

    if (scheme == QLatin1String("smtps"))
        return {MailOk, {}, ServerSecurity::ImplicitTls};
    if (none)
        return {MailOk, {}, ServerSecurity::None};
    if (IsLoopback(url.host()) && settings.user.trimmed().isEmpty())
        return {MailOk, {}, ServerSecurity::OptionalStartTls};
    return {MailOk, {}, ServerSecurity::RequiredStartTls};
}

} // namespace rekol
