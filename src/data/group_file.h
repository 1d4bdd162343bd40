#pragma once

#include "data/group_data.h"
#include "fs/file_stamp.h"
#include "fs/group_lock.h"
#include "fs/safe_write.h"
#include "res/failure.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QIODevice;

namespace rekol {

enum class LoadStatus {
    Loaded,         // the file was read (possibly shorter than its counts promise)
    NotOpened,      // no such file or no permission: the group is now empty
    OutsideFormat,  // refused; the group open before is unchanged
    LowMemory,      // buffers could not be had: the group is now empty
    ReadError,      // the device failed while reading; the group open before is unchanged
    NotRegularFile, // a FIFO, a device, a folder: refused; the group open before is unchanged
};

// What reading a group file gave: the group as the file holds it, or why
// there is none. Nothing is shown: the caller shows `failure` and applies
// the read to its open group with ApplyTo, the one place where a load
// changes a group.
struct GroupRead {
    LoadStatus status = LoadStatus::Loaded;
    // Loaded: the header's values, the records (texts plain) and the notes,
    // and groupPath the path read. LowMemory: the header's values only.
    GroupData group;
    // What the program says about a file it refused or could not read
    // (OutsideFormat, ReadError, NotRegularFile, LowMemory); none after a
    // load, and none for NotOpened, which each caller words itself.
    std::optional<Failure> failure;
    // Why nothing was loaded in the words of whoever failed (the system, the
    // device), or the program's message for a refused file; empty after a
    // load.
    QString reason;

    // Makes the read the open `group`, as loading a group file always has:
    // a file loaded replaces the records, notes, counts, group number and
    // report month, and its path becomes the group's when it holds
    // publishers; a January file read while the program collects December
    // (started in January) takes `today`'s year slot. A file not opened
    // empties the group and keeps its path and period; LowMemory empties it
    // too, with the header's values. A refused file and one that failed
    // while it was read leave the group as it was. Returns `status`.
    LoadStatus ApplyTo(GroupData& open, QDate today) &&;
};

// How saving the group into its own file ended.
enum class SaveBack {
    Saved,
    NotSaved,      // refused or failed: see the failure
    ChangedOnDisk, // another program has replaced the file since it was read: nothing written
};

// What a save that may have failed says.
struct SaveResult {
    SaveBack outcome = SaveBack::Saved;
    // NotSaved: message 1231 with the path and the system's reason under
    // it, or 1232 for a group too small to save.
    std::optional<Failure> failure;
};

// What saving back does with a file that another program has replaced since
// it was read.
enum class ChangedFile { Refuse, Replace };

// One group file on disk, the way to read and write a group: the lock that
// keeps other programs from writing it while this one does
// (GroupFileLock), and the stamp of what was last read from it or written
// into it (FileStamp), which tells whether another program has replaced it
// since. Only regular files are read (RegularFile); every write goes
// through WriteFileSafely. Nothing here shows anything: failures come back
// as values.
class GroupFile {
public:
    // No file yet: one is named by Rename, or a GroupFile of its own.
    GroupFile() : GroupFile(QString()) {}
    explicit GroupFile(QString path);

    const QString& Path() const { return path_; }
    // The same file under another of its names (NamesSameFile): the lock and
    // the stamp stay.
    void Rename(const QString& path) { path_ = path; }

    // --- the lock ---
    // Takes the lock of the file, waiting up to `wait` for another program
    // that holds it. The failure names the holder, or says why the file
    // cannot be locked at all (LockUnavailable).
    std::optional<Failure> Lock(std::chrono::milliseconds wait);
    void Unlock();
    bool IsLocked() const { return lock_.IsHeld(); }
    // The last Lock found no way to keep other programs out, rather than
    // another program holding the file.
    bool LockUnavailable() const { return lock_.IsUnavailable(); }

    // --- reading ---
    // Reads the group from the file (through `openFile`); a group with
    // publishers read in full becomes the stamp, a file not opened leaves
    // none.
    GroupRead Read();
    // Reads a group from an open device; `path` names it in messages and
    // becomes the group's path.
    static GroupRead Read(QIODevice& device, const QString& path);

    // --- writing ---
    // Saves `group` into this file and stamps what it wrote. Before that it
    // looks whether the file is still the one read (OnDisk): one that
    // another program has replaced is written over only with
    // ChangedFile::Replace; one that was deleted is written again.
    // `beforeReplace` is handed on to WriteFileSafely.
    SaveResult Save(const GroupData& group, ChangedFile whenChanged, const BeforeReplace& beforeReplace = {});
    // Writes `group` to another file: the results file, a copy. Message 1231
    // with the reason, or 1232 for a group too small to save.
    static std::optional<Failure> SaveAs(const GroupData& group, const QString& path);
    // The bytes a save writes; the group itself is left as it is.
    static QByteArray Serialize(const GroupData& group);

    // --- the stamp ---
    const FileStamp& Stamp() const { return stamp_; }
    void SetStamp(const FileStamp& stamp) { stamp_ = stamp; }
    // How the file stands against what was read from it or last saved into it.
    DiskState OnDisk() const { return CompareWithDisk(path_, stamp_); }

    // The device the file is read from, not yet open: a RegularFile;
    // replaced in tests by one that fails.
    std::function<std::unique_ptr<QIODevice>(const QString& path)> openFile;

private:
    QString path_;
    GroupFileLock lock_;
    FileStamp stamp_;
};

} // namespace rekol
