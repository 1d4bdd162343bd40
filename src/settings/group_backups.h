#pragma once

#include "res/failure.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace rekol {

// A copy of a group file kept before a session changed it.
struct GroupCopy {
    QString path;
    QDateTime time;      // when it was kept, from its name
    int publishers = -1; // -1: the copy is not a group file that can be read
    int reported = -1;   // publishers reported in its report month
};

// The copies of one group file kept before sessions changed it, in
// GroupDataFolder(groupPath)/backups: "NAME yyyy-MM-dd HH.mm.ss.k09" (with
// " (2)" and on for a second copy of the same second), each the file's bytes
// as the session opened it, so that any group list reader opens it. The ten
// newest are kept.
class GroupBackups {
public:
    static constexpr int kKept = 10;

    explicit GroupBackups(const QString& groupPath);
    const QString& Path() const { return path_; }

    // What keeping a copy did.
    struct Kept {
        QString path; // the copy; empty when it could not be written
        std::optional<Failure> failure;
    };

    // Keeps `bytes`, the group file as a session opened it, as the copy of
    // `when`, in a folder the user's alone; then removes all but the kKept
    // newest copies.
    Kept Keep(const QByteArray& bytes, const QDateTime& when) const;

    // The copies, newest first, each with its count of publishers reported
    // in its report month, as loading it on the day it was kept counts them.
    std::vector<GroupCopy> Copies() const;

private:
    QString groupPath_;
    QString path_;
};

} // namespace rekol
