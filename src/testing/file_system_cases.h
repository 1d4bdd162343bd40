#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace rekol::test {

// Sets or clears the immutable attribute of a file or folder: nothing can be
// created in an immutable folder, and an immutable file cannot be written or
// replaced, not even by root, for whom permission bits mean nothing.
inline bool SetImmutable(const QString& path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

// A folder in which no file can be made for as long as this lives: immutable
// where the file system allows it, else without write permission (which
// holds for a user, not for root). `made` says whether it worked.
class LockedFolder {
public:
    explicit LockedFolder(QString path)
        : path_(std::move(path))
        , immutable_(SetImmutable(path_, true))
    {
        made = immutable_ || (::geteuid() != 0 && QFile::setPermissions(path_, QFile::ReadOwner | QFile::ExeOwner));
    }
    ~LockedFolder()
    {
        if (immutable_)
            SetImmutable(path_, false);
        else
            QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;

    bool made = false;

private:
    QString path_;
    bool immutable_;
};

// For as long as this lives, the calling thread obeys permission bits even
// when it runs as root: the capabilities that let root read and write any
// file are taken out of its effective set (and put back at the end). `made`
// says whether the bits are obeyed now.
class ObeyPermissionBits {
public:
    ObeyPermissionBits()
    {
        if (::geteuid() != 0) {
            made = true;
            return;
        }
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (::syscall(SYS_capget, &header, saved_) != 0)
            return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        made = changed_ = ::syscall(SYS_capset, &header, lowered) == 0;
    }
    ~ObeyPermissionBits()
    {
        if (!changed_)
            return;
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        ::syscall(SYS_capset, &header, saved_);
    }
    ObeyPermissionBits(const ObeyPermissionBits&) = delete;
    ObeyPermissionBits& operator=(const ObeyPermissionBits&) = delete;

    bool made = false;

private:
    __user_cap_data_struct saved_[2]{};
    bool changed_ = false;
};

} // namespace rekol::test
