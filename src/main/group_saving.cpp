// Saving the open group as reports are entered, at leaving and before
// another group is opened, and what the user chooses when it cannot be
// saved as it stands.
#include "main/reports_model.h"
#include "data/results_path.h"
#include "fs/regular_file.h"
#include "fs/same_file.h"
#include "res/string_table.h"

#include <QDir>
#include <QFileInfo>

namespace rekol {

bool ReportsModel::SavesBack() const
{
    // The extension in any case: a group opened as ".K09" is saved too.
    return HasGroupExtension(group.groupPath) && group.publisherCount > 1 && group.isAllocated &&
           readOnlyReason_.isEmpty();
}

SaveOutcome ReportsModel::SaveAfterStore(Questions& ask) { return SaveOpenGroup(&ask); }

SaveOutcome ReportsModel::SaveOpenGroup(Questions* ask)
{
    // What happens from here on, a report stored after the user chose to
    // leave without saving too, is decided again at leaving.
    leaveDecided_ = false;
    if (!SavesBack())
        return SaveOutcome::Saved;
    // A failure retried at every store is said once, by Note.
    const SaveResult saved = recorder_.Save(file_, group, ChangedFile::Refuse);
    // Said once each, never in place of the save's own outcome.
    while (const std::optional<Failure> notice = recorder_.TakeNotice())
        messages_.Show(*notice);
    switch (saved.outcome) {
    case SaveBack::Saved:
        return Note(SaveOutcome::Saved);
    case SaveBack::NotSaved:
        return Note(SaveOutcome::Failed, saved.failure);
    case SaveBack::ChangedOnDisk:
        break;
    }
    return KeepOrLoadTheirs(ask);
}

SaveOutcome ReportsModel::Note(SaveOutcome outcome, const std::optional<Failure>& failure)
{
    unsaved_ = outcome == SaveOutcome::Failed || outcome == SaveOutcome::PutOff;
    if (outcome == SaveOutcome::Saved)
        ForgetRecoveryCopies();
    if (outcome != SaveOutcome::Failed) {
        failureShown_ = false;
    } else if (!failureShown_) {
        if (failure)
            messages_.Show(*failure);
        failureShown_ = true;
    }
    return outcome;
}

SaveOutcome ReportsModel::KeepOrLoadTheirs(Questions* ask)
{
    // No one to ask: both are kept, the other program's file as it is and
    // this group beside it.
    if (!ask) {
        if (SaveAsCopyAt(CopyPathBeside()))
            return Note(SaveOutcome::Saved);
        failureShown_ = true; // the copy's own failure has been shown
        return Note(SaveOutcome::Failed);
    }
    const QString text = FormatMessage(LoadResString(IDS_CHANGED_ON_DISK), QDir::toNativeSeparators(group.groupPath));
    switch (ask->Choose(text, {LoadResString(IDS_KEEP_MINE_AS_COPY), LoadResString(IDS_LOAD_THEIRS),
                               LoadResString(IDS_CANCEL)})) {
    case 0:
        return Note(SaveAsCopy(*ask) ? SaveOutcome::Saved : SaveOutcome::PutOff);
    case 1: {
        // A file that can no longer be read would leave the window empty:
        // this group stays instead.
        RegularFile theirs(group.groupPath);
        if (!theirs.open(QIODevice::ReadOnly)) {
            messages_.ShowMessage(FormatMessage(LoadResString(IDS_READ_FILE_ERROR),
                                                QDir::toNativeSeparators(group.groupPath), theirs.errorString()),
                                  MessageButtons::Ok, MessageIcon::Warning);
            return Note(SaveOutcome::PutOff);
        }
        theirs.close();
        // A file outside the format, or one that fails while it is read,
        // leaves this group as it was, with the program's message.
        if (ReadGroup(file_) != LoadStatus::Loaded)
            return Note(SaveOutcome::PutOff);
        return Note(SaveOutcome::Reloaded);
    }
    default:
        return Note(SaveOutcome::PutOff);
    }
}

bool ReportsModel::SaveAsCopy(Questions& ask)
{
    const QString path = ask.ChooseCopyPath(CopyPathBeside());
    return !path.isEmpty() && SaveAsCopyAt(path);
}

bool ReportsModel::SaveAsCopyAt(QString path)
{
    // The copy is the group's file from now on, saved back like any other.
    if (!HasGroupExtension(path))
        path += QStringLiteral(".k09");
    path = QFileInfo(path).absoluteFilePath();
    const QString before = group.groupPath;
    // The group's own file, chosen in the save dialog under any of its
    // names: written over, as the dialog has asked. Its lock is held already.
    const bool ownFile = NamesSameFile(path, before);
    GroupFile copy = FileAt(path);
    if (ownFile) {
        copy = std::move(file_);
        copy.Rename(path);
    } else if (const std::optional<Failure> busy = copy.Lock(LockWait())) {
        messages_.ShowMessage(FormatMessage(LoadResString(IDS_COPY_IN_USE), busy->Text()), MessageButtons::Ok,
                              MessageIcon::Warning);
        return false;
    }
    group.groupPath = path;
    const SaveResult saved = copy.Save(group, ChangedFile::Replace);
    if (saved.outcome != SaveBack::Saved) {
        group.groupPath = before;
        if (ownFile) {
            file_ = std::move(copy);
            file_.Rename(before);
        }
        messages_.Show(*saved.failure);
        return false;
    }
    file_ = std::move(copy);
    recorder_.Track(group);
    return true;
}

QString ReportsModel::CopyPathBeside() const
{
    const QFileInfo file(group.groupPath);
    const QString base = file.dir().filePath(file.completeBaseName());
    const QString extension = group.groupPath.right(4); // ".k09" as the file has it
    QString path = FormatMessage(LoadResString(IDS_COPY_NAME), base) + extension;
    for (int n = 2; KindOfFile(path) != FileKind::Missing; ++n)
        path = FormatMessage(LoadResString(IDS_COPY_NAME_NTH), base, QString::number(n)) + extension;
    return path;
}

bool ReportsModel::ReadyToLeave(Questions* ask)
{
    switch (SaveOpenGroup(ask)) {
    case SaveOutcome::Saved:
    case SaveOutcome::Reloaded:
        break;
    case SaveOutcome::PutOff:
        return false;
    case SaveOutcome::Failed:
        // Said already; with no one to ask the reports go where they can.
        if (!ask)
            KeepForRecovery();
        else if (!GoOnUnsaved(*ask, IDS_UNSAVED_BEFORE_EXIT, IDS_EXIT_WITHOUT_SAVING))
            return false;
        break;
    }
    leaveDecided_ = true;
    return true;
}

bool ReportsModel::GoOnUnsaved(Questions& ask, int question, int goOnWithout)
{
    const QString text = FormatMessage(LoadResString(question), QDir::toNativeSeparators(group.groupPath));
    const QStringList choices{LoadResString(IDS_SAVE_A_COPY), LoadResString(goOnWithout), LoadResString(IDS_CANCEL)};
    for (;;) {
        switch (ask.Choose(text, choices)) {
        case 0:
            // A copy not saved (the dialog cancelled, the copy refused)
            // leaves the question open.
            if (SaveAsCopy(ask))
                return true;
            break;
        case 1:
            return true;
        default:
            return false;
        }
    }
}

bool ReportsModel::TellAboutOpenedGroup(Questions& ask)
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
