#pragma once

#include "mail/server_security.h"

#include <QString>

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
// Why libcurl's transfer failed with `result` (a CURLcode), in the program's
// language: Rekol's own words where it has them (no STARTTLS, no answer in
// time), else libcurl's (`errorText` when it holds any) after a lead of ours.
QString CurlFailureWords(int result, const char* errorText);
// A server's own words after a lead of ours.
QString ServerReplied(const QString& words);

} // namespace rekol
