// Saving the open group as reports are entered, at leaving and before
// another group is opened, and what the user chooses when it cannot be
// saved as it stands.
#include "main/group_session.h"
#include "data/results_path.h"
#include "fs/regular_file.h"
#include "fs/same_file.h"
#include "res/string_table.h"

#include <QDir>
#include <QFileInfo>

namespace rekol {

SaveOutcome GroupSession::SaveAfterStore(Questions& ask) { return SaveOpenGroup(&ask); }

SaveOutcome GroupSession::SaveOpenGroup(Questions* ask, const UndoStep* step)
{
    // What happens from here on, a report stored after the user chose to
    // leave without saving too, is decided again at leaving.
    leaveDecided_ = false;
    if (!SavesBack())
        return SaveOutcome::Saved;
    // A failure retried at every store is said once, by Note.
    const SaveResult saved =
        WriteFile(file_, step ? Write{Write::Kind::Step, ChangedFile::Refuse, step, {}} : Write{});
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

SaveResult GroupSession::WriteFile(GroupFile& file, const Write& write)
{
    SaveResult saved;
    switch (write.kind) {
    case Write::Kind::Changes:
        saved = recorder_.Save(file, group_, write.whenChanged);
        break;
    case Write::Kind::Step:
        saved = recorder_.SaveStep(file, group_, *write.step);
        break;
    case Write::Kind::Restore:
        saved = recorder_.Restore(file, group_, write.copy, clock_());
        break;
    case Write::Kind::NewFile:
        saved = file.Save(group_, write.whenChanged);
        break;
    }
    if (saved.outcome == SaveBack::Saved)
        Held();
    // A journal or a copy that could not be written never stops the save:
    // said once each, never in place of the save's own outcome.
    while (const std::optional<Failure> notice = recorder_.TakeNotice())
        messages_.Show(*notice);
    return saved;
}

SaveOutcome GroupSession::Note(SaveOutcome outcome, const std::optional<Failure>& failure)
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

SaveOutcome GroupSession::KeepOrLoadTheirs(Questions* ask)
{
    // No one to ask: both are kept, the other program's file as it is and
    // this group beside it.
    if (!ask) {
        if (SaveAsCopyAt(CopyPathBeside()))
            return Note(SaveOutcome::Saved);
        failureShown_ = true; // the copy's own failure has been shown
        return Note(SaveOutcome::Failed);
    }
    const QString text = FormatMessage(LoadResString(IDS_CHANGED_ON_DISK), QDir::toNativeSeparators(group_.groupPath));
    switch (ask->Choose(text, {LoadResString(IDS_KEEP_MINE_AS_COPY), LoadResString(IDS_LOAD_THEIRS),
                               LoadResString(IDS_CANCEL)})) {
    case 0:
        return Note(SaveAsCopy(*ask) ? SaveOutcome::Saved : SaveOutcome::PutOff);
    case 1: {
        // A file that can no longer be read would leave the window empty:
        // this group stays instead.
        RegularFile theirs(group_.groupPath);
        if (!theirs.open(QIODevice::ReadOnly)) {
            messages_.ShowMessage(FormatMessage(LoadResString(IDS_READ_FILE_ERROR),
                                                QDir::toNativeSeparators(group_.groupPath), theirs.errorString()),
                                  MessageButtons::Ok, MessageIcon::Warning);
            return Note(SaveOutcome::PutOff);
        }
        theirs.close();
        // A file outside the format, or one that fails while it is read,
        // leaves this group as it was, with the program's message.
        if (ReadGroup(file_) != LoadStatus::Loaded)
            return Note(SaveOutcome::PutOff);
        Held();
        return Note(SaveOutcome::Reloaded);
    }
    default:
        return Note(SaveOutcome::PutOff);
    }
}

bool GroupSession::SaveAsCopy(Questions& ask)
{
    const QString path = ask.ChooseCopyPath(CopyPathBeside());
    return !path.isEmpty() && SaveAsCopyAt(path);
}

bool GroupSession::SaveAsCopyAt(QString path)
{
    // The copy is the group's file from now on, saved back like any other.
    if (!HasGroupExtension(path))
        path += QStringLiteral(".k09");
    path = QFileInfo(path).absoluteFilePath();
    const QString before = group_.groupPath;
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
    group_.groupPath = path;
    const SaveResult saved = WriteFile(copy, {Write::Kind::NewFile, ChangedFile::Replace, nullptr, {}});
    if (saved.outcome != SaveBack::Saved) {
        group_.groupPath = before;
        if (ownFile) {
            file_ = std::move(copy);
            file_.Rename(before);
        }
        messages_.Show(*saved.failure);
        return false;
    }
    file_ = std::move(copy);
    return true;
}

QString GroupSession::CopyPathBeside() const
{
    const QFileInfo file(group_.groupPath);
    const QString base = file.dir().filePath(file.completeBaseName());
    const QString extension = group_.groupPath.right(4); // ".k09" as the file has it
    QString path = FormatMessage(LoadResString(IDS_COPY_NAME), base) + extension;
    for (int n = 2; KindOfFile(path) != FileKind::Missing; ++n)
        path = FormatMessage(LoadResString(IDS_COPY_NAME_NTH), base, QString::number(n)) + extension;
    return path;
}

bool GroupSession::ReadyToLeave(Questions* ask)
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

bool GroupSession::GoOnUnsaved(Questions& ask, int question, int goOnWithout)
{
    const QString text = FormatMessage(LoadResString(question), QDir::toNativeSeparators(group_.groupPath));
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

} // namespace rekol
