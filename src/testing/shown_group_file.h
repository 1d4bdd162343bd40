#pragma once

#include "data/group_data.h"
#include "data/group_file.h"
#include "services/message_sink.h"

#include <QDate>
#include <QIODevice>
#include <QString>

#include <optional>
#include <utility>

namespace rekol::test {

// A group read and saved the way the window and rekol-cli do it: the read
// applied to the open group, and what fails shown through `sink`.
class ShownGroupFile {
public:
    ShownGroupFile(GroupData& group, MessageSink& sink) : group_(group), sink_(sink) {}

    // Reads `path` into the group; the file keeps its lock and stamp while
    // the path stays the same.
    LoadStatus Load(const QString& path)
    {
        if (file.Path() != path) {
            GroupFile other(path);
            other.openFile = file.openFile;
            file = std::move(other);
        }
        return Apply(file.Read());
    }
    LoadStatus LoadFrom(QIODevice& device, const QString& path) { return Apply(GroupFile::Read(device, path)); }

    // Writes the group to `path` (the results file, a copy).
    bool SaveAs(const QString& path) const
    {
        const std::optional<Failure> failed = GroupFile::SaveAs(group_, path);
        if (failed)
            sink_.Show(*failed);
        return !failed;
    }
    // Saves the group back into the file last loaded.
    SaveBack Save(ChangedFile whenChanged)
    {
        const SaveResult saved = file.Save(group_, whenChanged);
        if (saved.failure)
            sink_.Show(*saved.failure);
        return saved.outcome;
    }

    // Why the last read loaded nothing; empty after one that loaded.
    const QString& errorString() const { return reason_; }

    GroupFile file;
    // The local date a read goes by (the January rule).
    QDate today = QDate::currentDate();

private:
    LoadStatus Apply(GroupRead read)
    {
        if (read.failure)
            sink_.Show(*read.failure);
        reason_ = read.reason;
        return std::move(read).ApplyTo(group_, today);
    }

    GroupData& group_;
    MessageSink& sink_;
    QString reason_;
};

} // namespace rekol::test
