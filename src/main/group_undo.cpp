// Undoing and redoing the changes stored into the open group, and putting
// back a copy kept before a session.
#include "main/group_session.h"
#include "data/change_words.h"
#include "res/string_table.h"

#include <QDir>
#include <QFileInfo>

namespace rekol {

bool GroupSession::Undo(Questions& ask) { return Step(ask, true); }
bool GroupSession::Redo(Questions& ask) { return Step(ask, false); }

bool GroupSession::Confirm(Questions& ask, const QString& text)
{
    return ask.Choose(text, {LoadResString(IDS_YES), LoadResString(IDS_NO)}) == 0;
}

bool GroupSession::Step(Questions& ask, bool undo)
{
    if (!AllowsEntry())
        return false;
    if (!SavesBack()) {
        messages_.ShowMessage(LoadResString(undo ? IDS_NOTHING_TO_UNDO : IDS_NOTHING_TO_REDO), MessageButtons::Ok,
                              MessageIcon::Information);
        return false;
    }
    // Reports typed since the last save are the newest change: once in the
    // file (and the journal) they are what undo takes.
    if (unsaved_) {
        switch (SaveOpenGroup(&ask)) {
        case SaveOutcome::Reloaded:
            return true;
        case SaveOutcome::PutOff:
            return false;
        case SaveOutcome::Saved:
        case SaveOutcome::Failed:
            break;
        }
    }
    const UndoStep step = undo ? recorder_.PlanUndo(group_) : recorder_.PlanRedo(group_);
    if (step.refusal) {
        messages_.Show(*step.refusal);
        return false;
    }
    if (!Confirm(ask, StepQuestion(step.Entry())))
        return false;
    // Written like a store: a file that another program replaced is asked
    // about, a failure leaves the step in memory, unsaved.
    SaveOpenGroup(&ask, &step);
    return true;
}

JournalRead GroupSession::Changes() const { return Journal(JournalPath(group_.groupPath)).Read(); }

std::vector<GroupCopy> GroupSession::Copies() const { return GroupBackups(group_.groupPath).Copies(); }

bool GroupSession::RestoreCopy(const QString& copyPath, Questions& ask)
{
    if (!AllowsEntry() || !SavesBack())
        return false;
    const QString text = FormatMessage(LoadResString(IDS_RESTORE_QUESTION), QFileInfo(copyPath).completeBaseName(),
                                       QDir::toNativeSeparators(group_.groupPath));
    if (!Confirm(ask, text))
        return false;
    // What the group holds beyond its file goes into the file first, and so
    // into the copy kept of it; without that it would be lost.
    if (unsaved_) {
        const SaveOutcome saved = SaveOpenGroup(&ask);
        if (saved != SaveOutcome::Saved)
            return saved == SaveOutcome::Reloaded;
    }
    leaveDecided_ = false;
    const SaveResult restored = WriteFile(file_, {Write::Kind::Restore, ChangedFile::Replace, nullptr, copyPath});
    if (restored.outcome != SaveBack::Saved) {
        // The group and its file are as they were.
        if (restored.failure)
            messages_.Show(*restored.failure);
        return false;
    }
    Note(SaveOutcome::Saved);
    return true;
}

} // namespace rekol
