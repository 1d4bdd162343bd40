#pragma once

#include "data/journal_entry.h"
#include "res/failure.h"

#include <QString>

#include <sys/types.h>

#include <optional>
#include <vector>

namespace rekol {

// Where the journal of a group file lives: "journal.jsonl" in its
// GroupDataFolder.
QString JournalPath(const QString& groupPath);

// What reading a journal found.
struct JournalRead {
    std::vector<JournalEntry> entries; // oldest first
    int ignored = 0; // lines cut short or changed since: never taken for a change
    std::optional<Failure> failure; // the file is there and could not be read
    std::optional<Failure> notice;  // says how many lines were ignored, when any were
};

// The journal of the changes Rekol stored into one group file: one line per
// entry (data/journal_line.h), only ever appended to. Whoever appends holds
// the group's lock (GroupFileLock), so two programs never append at once.
class Journal {
public:
    explicit Journal(QString path);
    const QString& Path() const { return path_; }

    // Every entry; a journal not yet written has none.
    JournalRead Read() const;

    // Numbers `entries` after the newest entry in the file and appends them, a
    // line each, in one write; then syncs the file, so that the journal is on
    // disk before the group file is renamed into place. Makes the folder, the
    // user's alone, where it is missing. Only a regular file of the user's
    // with one name is written: anything else at the name (a link, a FIFO, a
    // folder) is a failure, never followed or waited on. On failure the file
    // keeps nothing of the write.
    std::optional<Failure> Append(std::vector<JournalEntry>& entries);

private:
    // The file as the last append left it: while it stays so (the group's
    // lock held all along), the next append need not read it again.
    struct Known {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        int seq = 0;
    };

    QString path_;
    std::optional<Known> known_;
};

} // namespace rekol
