#pragma once

#include <chrono>

namespace rekol {

// How long a send may take. No send lasts longer than `total`, whatever the
// server does: the greeting, every command, the upload, the server's answer
// to the message and the closing of the connection all count.
struct SmtpTimeouts {
    std::chrono::milliseconds connect{15000}; // name lookup, TLS and the server's greeting
    std::chrono::milliseconds total{60000};   // the whole send
    std::chrono::seconds stall{30};           // the longest the server may stay silent
};

} // namespace rekol
