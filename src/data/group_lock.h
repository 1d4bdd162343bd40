#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>

namespace rekol {

// How long a program waits for a group file that another one has open for
// writing before it gives up: long enough for a rekol-cli command to end.
inline constexpr std::chrono::milliseconds kLockWait{3000};

// The right to write one group file, held by one program at a time: rekol
// while the group is open, rekol-cli for one command. Without it, two
// programs that save the same file at once each write the group they read,
// and one of them loses the other's report.
//
// It is an advisory lock (flock) on a hidden file beside the group file,
// ".NAME.lock", which also names the holder for the message another program
// shows. The system lets go of the lock when its holder ends, so a program
// that crashed holds nothing; the file it leaves is simply reused. In a
// folder where no such file can be made (read-only media, a folder the user
// may not write), the group file itself is locked: every save there writes
// the file in place, so the lock stays on the file each program opens.
// Symbolic links are followed: every path to one file shares its lock.
class GroupFileLock {
public:
    GroupFileLock() = default;
    GroupFileLock(GroupFileLock&& other) noexcept;
    GroupFileLock& operator=(GroupFileLock&& other) noexcept;
    GroupFileLock(const GroupFileLock&) = delete;
    GroupFileLock& operator=(const GroupFileLock&) = delete;
    ~GroupFileLock();

    // Lets go of a lock held before, then takes the one of `path`, waiting up
    // to `wait` while another program holds it. False when that program
    // still holds it: `why` then names the file and the holder. True also
    // when there is nothing to lock (no lock file can be made and the group
    // file cannot be opened): then no save can write it either.
    bool Take(const QString& path, std::chrono::milliseconds wait, QString* why = nullptr);
    void Release();
    bool IsHeld() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    QByteArray lockFile_; // removed on release; empty when the group file itself is locked
};

} // namespace rekol
