#pragma once

#include "mail/server_security.h"

namespace rekol {

// What the SMTP transport and the IMAP mailbox share of libcurl.

// Starts libcurl once for the whole program (curl_global_init is neither
// cheap nor safe to run while another thread uses libcurl); every later
// call answers how that went. Safe to call from any thread.
bool CurlReady();
// True when this libcurl speaks `protocol` ("smtps", "imap", ...).
bool CurlSpeaks(const char* protocol);
// The CURLOPT_USE_SSL value for a server protected as `security` says.
long CurlUseSsl(ServerSecurity security);

} // namespace rekol
