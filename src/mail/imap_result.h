#pragma once

#include <QString>

#include <chrono>

namespace rekol {

// How long the mailbox may take. No command lasts longer than `command`,
// connecting and logging on included for the first, whatever the server
// does.
struct ImapTimeouts {
    std::chrono::milliseconds connect{15000}; // name lookup, TLS and the server's greeting
    std::chrono::milliseconds command{60000}; // one command and its whole answer
    std::chrono::seconds stall{30};           // the longest the server may stay silent
};

enum class ImapOutcome {
    Ok,
    Refused,   // the settings cannot be used as written (CheckServer's rule)
    Failed,    // the server refused, or the connection failed
    Cancelled, // the cancel callback asked to stop
};

struct ImapResult {
    ImapOutcome outcome = ImapOutcome::Ok;
    QString reason; // empty with Ok: the server's own words when it refused, else libcurl's

    bool ok() const { return outcome == ImapOutcome::Ok; }
};

} // namespace rekol
