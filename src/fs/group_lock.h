#pragma once

#include "res/failure.h"

#include <QByteArray>
#include <QString>

#include <chrono>

namespace rekol {

// How long a program waits for a group file that another one has open for
// writing before it gives up: long enough for a rekol-cli command to end.
inline constexpr std::chrono::milliseconds kLockWait{3000};

// The wait every program uses: kLockWait, or REKOL_LOCK_WAIT_MS milliseconds
// when that variable holds a number (0 or more), so that the tests, which
// hold files on purpose, do not wait seconds for each.
std::chrono::milliseconds LockWait();

// The right to write one group file, held by one program at a time: rekol
// while the group is open, rekol-cli for one command. Without it, two
// programs that save the same file at once each write the group they read,
// and one of them loses the other's report.
//
// It is an advisory lock (flock) on a hidden lock file beside the group file
// (posix::LockFileBeside), which also names the holder for the message
// another program shows, with a shared lock on the folder that holds them.
// The system lets go of both when their holder ends, so a program that
// crashed holds nothing; the lock file it leaves is replaced. Only a regular
// file with one link is used as the lock file, and only one this program
// made is written. Where there is none to use (a folder the user may not
// write, or something else at its name: a folder, a link, a FIFO, another
// user's file he may not read), the folder itself is locked exclusively: a
// save never replaces the folder, so that keeps every other writer out for
// as long as it is held, holders of a lock file in that folder included.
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
    // still holds it, or when neither a lock file nor the folder can be
    // locked (IsUnavailable): `why` then names the file and the holder, or
    // says why it cannot be locked (message 2340). True also when there is
    // nothing to lock (the folder is missing): then no save can write it
    // either.
    bool Take(const QString& path, std::chrono::milliseconds wait, Failure* why = nullptr);
    void Release();
    bool IsHeld() const { return fd_ >= 0 || folderFd_ >= 0; }
    // The last Take found no way to keep other programs out, rather than
    // another program holding the file.
    bool IsUnavailable() const { return unavailable_; }

private:
    int fd_ = -1;       // the lock file; -1 when the folder is held alone
    int folderFd_ = -1; // the folder: exclusive alone, shared beside a lock file
                        // (-1 beside one where the system locks no folders)
    QByteArray lockFile_; // removed on release
    bool unavailable_ = false;
};

} // namespace rekol
