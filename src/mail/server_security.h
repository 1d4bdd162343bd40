#pragma once

#include "mail/mail_settings.h"
#include "mail/mail_transport.h"

#include <QString>

namespace rekol {

// How the connection to the mail server is protected.
enum class ServerSecurity {
    ImplicitTls,      // smtps://: TLS from the first byte
    RequiredStartTls, // smtp://: upgraded with STARTTLS, and nothing is sent without it
    OptionalStartTls, // smtp:// to this computer, no log-on: STARTTLS when the server offers it
    None,             // smtp:// with Security=none: in clear
};

// What keeps a server from being used.
enum class ServerProblem {
    None,
    NoServer,    // "Server" is empty
    NotSmtpUrl,  // not an smtp:// or smtps:// URL with a host
    Credentials, // a user or password written in the URL
    BadSecurity, // "Security" is neither empty nor "none"
};

// Whether the server of the mail settings can be used as written, how the
// connection to it is protected and, when it cannot be used, why.
struct ServerCheck {
    MailState state = MailOk; // MailNoLibrary without a server, MailBadLibrary when it cannot be used
    QString reason;           // empty with MailOk
    ServerSecurity security = ServerSecurity::RequiredStartTls;
    ServerProblem problem = ServerProblem::None;
};

// The rules for "Server" and "Security": an smtp:// or smtps:// URL with a
// host and no user or password in it (those belong in "User" and
// "Password"); "Security" empty or "none". TLS is required for every server
// that is not on the loopback address, and wherever a password is sent,
// unless "Security" is "none". A reason never shows a user or password
// written into "Server", whatever else is wrong with it.
ServerCheck CheckServer(const MailSettings& settings);

// True for a host on this computer as a URL names it: "localhost" (any
// case), an IPv4 address of 127.0.0.0/8, the IPv6 address ::1 (with or
// without a zone, "::1%lo") and an IPv4-mapped ::ffff:127.x.x.x. Nothing is
// looked up: any other name is not.
bool IsLoopbackHost(const QString& host);

} // namespace rekol
