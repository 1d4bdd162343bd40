#pragma once

#include "data/journal_entry.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <vector>

// The journal's text: JSON Lines, one entry a line, UTF-8, readable without
// Rekol. Each line is one JSON object whose last member is its checksum:
//
//   {…,"sum":"<64 hex digits>"}
//
// the SHA-256, in lowercase hex, of the line's bytes before `,"sum":"`. A
// line cut short by a crash, or changed since, fails it and is no entry.
// The members (the README describes each): seq, time (ISO 8601 local
// time with its offset), program, kind ("store", "undo", "redo", "restore",
// "unsaved"), of; publisher, name, months (month, yearSlot, before and after
// as participated, hours, studies, note and reported), record (before and
// after: the 816-byte record in Base64), notes (entry, before and after: 48
// bytes in Base64), noteCount (before, after); copy and kept.
namespace rekol {

// `entry` as one journal line, without its line break.
QByteArray JournalLine(const JournalEntry& entry);

// The entry a line holds; nothing when the line is torn, its checksum does
// not match, or it does not hold a whole entry of a known kind.
std::optional<JournalEntry> ReadJournalLine(QByteArrayView line);

struct JournalText {
    std::vector<JournalEntry> entries; // oldest first, seq rising
    int ignored = 0; // lines that are not entries, or whose seq does not rise
};

// The entries of a journal's text. An empty line is nothing; every other line
// that is not an entry is counted, never taken for a change.
JournalText ReadJournalText(const QByteArray& text);

} // namespace rekol
