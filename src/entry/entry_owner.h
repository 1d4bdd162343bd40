#pragma once

#include <QString>

namespace rekol {

// The window that opens the report entry (the main window): told which
// publisher's report was stored last, and asked to refresh its status lines
// whenever the entry has changed the group: a report stored, or a note kept
// by an entry then cancelled. The main window saves the group then.
class EntryOwner {
public:
    virtual ~EntryOwner() = default;
    virtual void SetLastRegistered(const QString& name) = 0;
    virtual void UpdateStatus() = 0;
};

} // namespace rekol
