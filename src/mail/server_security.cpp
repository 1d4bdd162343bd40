#include "mail/server_security.h"

#include "res/string_table.h"

#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>

namespace rekol {
namespace {

bool IsLoopbackV4(const in_addr& address)
{
    return (ntohl(address.s_addr) >> 24) == 127;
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
        return {MailNoLibrary, LoadResString(IDS_NO_MAIL_SERVER), {}, ServerProblem::NoServer};
    const QUrl url(server, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("smtp") && scheme != QLatin1String("smtps")))
        return {MailBadLibrary,
                FormatMessage(LoadResString(IDS_NOT_SMTP_URL), ShownServer(server)),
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
    if (IsLoopbackHost(url.host()) && settings.user.trimmed().isEmpty())
        return {MailOk, {}, ServerSecurity::OptionalStartTls};
    return {MailOk, {}, ServerSecurity::RequiredStartTls};
}

bool IsLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // A character outside Latin-1 becomes '?', which no address holds.
    const QByteArray text = host.toLatin1();
    if (text.contains('\0'))
        return false;
    in_addr v4{};
    if (inet_pton(AF_INET, text.constData(), &v4) == 1)
        return IsLoopbackV4(v4);
    // The zone of an IPv6 address ("%lo") names an interface: the address
    // stays what it is.
    const qsizetype zone = text.indexOf('%');
    const QByteArray address = zone < 0 ? text : text.left(zone);
    in6_addr v6{};
    if (inet_pton(AF_INET6, address.constData(), &v6) != 1)
        return false;
    if (IN6_IS_ADDR_LOOPBACK(&v6))
        return true;
    if (!IN6_IS_ADDR_V4MAPPED(&v6))
        return false;
    std::memcpy(&v4.s_addr, &v6.s6_addr[12], sizeof v4.s_addr);
    return IsLoopbackV4(v4);
}

} // namespace rekol
