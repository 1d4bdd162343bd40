#pragma once

#include "data/group_data.h"
#include "entry/entry_draft.h"
#include "fs/file_stamp.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace rekol {

// A copy of a group that its file could not take, as the recovery folder
// keeps it.
struct RecoveryCopy {
    QString path;    // a group file
    FileStamp stamp; // the group file as the group last read or saved it; none when not known
};

// What the program keeps of one group file when it must end without writing
// it, in GroupDataFolder(groupPath)/recovery: copies of the group that the
// file could not take ("NAME yyyy-MM-dd HH.mm.ss.k09", a group file that
// any group list reader opens, with "….ini" beside it holding the group
// file's path and stamp), and the draft of a report left unfinished
// ("draft.ini"). Files are written with WriteFileSafely; the folders made
// for them are the user's alone.
class RecoveryFolder {
public:
    explicit RecoveryFolder(const QString& groupPath);
    const QString& Path() const { return path_; }

    // Writes `group` as a save would, named after its file and `when`, or
    // over `replace` when that is a copy already, with `stamp`, what the
    // group's file held when the group last read or saved it. The copy's
    // path; empty, with the reason in `error`, when it could not be written.
    QString WriteCopy(const GroupData& group, const FileStamp& stamp, const QDateTime& when, const QString& replace,
                      QString* error) const;
    // The copies, newest first.
    std::vector<RecoveryCopy> Copies() const;
    // Removes the copy at `path` and what is kept beside it.
    static void RemoveCopy(const QString& path);

    bool WriteDraft(const EntryDraft& draft, QString* error) const;
    // The draft kept, if there is one and it can be read.
    std::optional<EntryDraft> Draft() const;
    QString DraftPath() const;

private:
    QString groupPath_;
    QString path_;
};

} // namespace rekol
