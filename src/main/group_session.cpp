// Opening the group file of the session, reading it, and letting it go.
#include "main/group_session.h"
#include "data/results_path.h"
#include "fs/regular_file.h"
#include "res/string_table.h"

#include <QDir>

namespace rekol {

GroupSession::GroupSession(MessageSink& messages) : messages_(messages) {}

LoadStatus GroupSession::OpenAtStart()
{
    file_ = FileAt(group_.groupPath);
    LockGroupFile(file_);
    const LoadStatus status = ReadGroup(file_);
    if (status == LoadStatus::Loaded)
        Held();
    // Nothing is loaded and nothing is made, but the user is told.
    if (status == LoadStatus::NotOpened && KindOfFile(group_.groupPath) == FileKind::Missing)
        notFound_ = group_.groupPath;
    return status;
}

GroupFile GroupSession::FileAt(const QString& path) const
{
    GroupFile file(path);
    if (openFile_)
        file.openFile = openFile_;
    return file;
}

void GroupSession::LockGroupFile(GroupFile& file)
{
    readOnlyReason_.clear();
    tellReadOnly_ = false;
    if (!HasGroupExtension(file.Path())) {
        file.Unlock();
        return;
    }
    // Taken before the file is read, so that what is read is not being
    // rewritten by another program at that moment.
    if (const std::optional<Failure> busy = file.Lock(LockWait())) {
        readOnlyReason_ = busy->Text();
        tellReadOnly_ = true;
    }
}

LoadStatus GroupSession::ReadGroup(GroupFile& file)
{
    GroupRead read = file.Read();
    if (read.failure)
        messages_.Show(*read.failure);
    return std::move(read).ApplyTo(group_, clock_());
}

void GroupSession::Held()
{
    unsaved_ = false;
    recorder_.Track(group_);
}

bool GroupSession::SavesBack() const
{
    // The extension in any case: a group opened as ".K09" is saved too.
    return HasGroupExtension(group_.groupPath) && group_.publisherCount > 1 && group_.isAllocated &&
           readOnlyReason_.isEmpty();
}

bool GroupSession::AllowsEntry()
{
    if (readOnlyReason_.isEmpty())
        return true;
    const StringId text = file_.LockUnavailable() ? IDS_READ_ONLY_UNLOCKED : IDS_READ_ONLY_ENTRY;
    messages_.ShowMessage(FormatMessage(LoadResString(text), readOnlyReason_), MessageButtons::Ok,
                          MessageIcon::Warning);
    return false;
}

void GroupSession::Close()
{
    if (!leaveDecided_)
        ReadyToLeave(nullptr);
    file_.Unlock();
    readOnlyReason_.clear();
    if (group_.isAllocated)
        group_.FreeGroupBuffers();
    // Nothing may read the released records any more.
    group_.publisherCount = 0;
    group_.noteCount = 0;
}

bool GroupSession::OpenGroup(const QString& path, Questions& ask)
{
    // The reports typed into the open group are kept before it is replaced.
    switch (SaveOpenGroup(&ask)) {
    case SaveOutcome::Saved:
    case SaveOutcome::Reloaded:
        break;
    case SaveOutcome::PutOff:
        return false;
    case SaveOutcome::Failed:
        if (!GoOnUnsaved(ask, IDS_UNSAVED_BEFORE_OPEN, IDS_OPEN_WITHOUT_SAVING))
            return false;
        break;
    }
    LoadStatus status = LoadStatus::Loaded;
    bool read = false; // the open group is what `path` holds
    if (path == file_.Path()) {
        // The group's own file, read again.
        LockGroupFile(file_);
        status = ReadGroup(file_);
        read = status == LoadStatus::Loaded;
    } else {
        // The lock goes first: `path` may be another name of the group's file.
        file_.Unlock();
        GroupFile other = FileAt(path);
        LockGroupFile(other);
        status = ReadGroup(other);
        if (group_.groupPath == path) {
            file_ = std::move(other);
            read = status == LoadStatus::Loaded;
        } else {
            // A file that was refused or holds no publishers leaves the open
            // group on its own file, and the lock goes back there; one that
            // could not be opened has emptied the group, which has no file
            // contents left to compare.
            other.Unlock();
            LockGroupFile(file_);
            if (status == LoadStatus::NotOpened)
                file_.SetStamp(FileStamp());
        }
    }
    if (read)
        Held();
    if (status == LoadStatus::NotOpened && KindOfFile(path) == FileKind::Missing)
        notFound_ = path;
    // A refused file leaves the open group, saved or not, as it was.
    if (status == LoadStatus::Loaded || status == LoadStatus::NotOpened || status == LoadStatus::LowMemory) {
        unsaved_ = false;
        failureShown_ = false;
        // What was kept for the group before stays for the next time it opens.
        recoveryCopy_.clear();
        recoveredFrom_.clear();
        endsUnsaved_ = false;
    }
    return true;
}

bool GroupSession::TellAboutOpenedGroup(Questions& ask)
{
    if (tellReadOnly_) {
        tellReadOnly_ = false;
        const StringId text = file_.LockUnavailable() ? IDS_READ_ONLY_UNLOCKED : IDS_READ_ONLY_OPENED;
        messages_.ShowMessage(FormatMessage(LoadResString(text), readOnlyReason_), MessageButtons::Ok,
                              MessageIcon::Warning);
    }
    if (notFound_.isEmpty())
        return false;
    const QString text = FormatMessage(LoadResString(IDS_NOT_FOUND), QDir::toNativeSeparators(notFound_));
    notFound_.clear();
    return ask.Choose(text, {LoadResString(IDS_OPEN_ANOTHER), LoadResString(IDS_CLOSE)}) == 0;
}

} // namespace rekol
