#pragma once

#include "data/group_data.h"
#include "data/group_file.h"
#include "main/questions.h"
#include "services/message_sink.h"
#include "settings/group_backups.h"
#include "settings/group_recorder.h"
#include "settings/journal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace rekol {

// How saving the open group went.
enum class SaveOutcome {
    Saved,    // the file holds the group now, or there was nothing to save
    Reloaded, // the user chose the file another program wrote: it was read again
    Failed,   // the file could not be written: the group is only in memory
    PutOff,   // the user put off the question about a changed file: nothing written
};

// The one group of the run and its file: opening the file (the lock, the
// read), saving the group back as reports are entered, at leaving and before
// another group is opened, and what the user chooses when it cannot be saved.
//
// The group is saved back in place after every stored report, at leaving
// and before another group is opened, when its file is a group list file
// (".k09" in any case) and it holds more than one publisher. A save that
// fails says so once (message 1231) until one succeeds; meanwhile the title
// shows that the file is not saved, and every report stays in memory. A file
// that another program replaced since it was read is never written over
// without asking: the user keeps this group as a copy, loads the other
// file, or puts the question off. A group whose file another program holds,
// or whose file cannot be locked at all (ReadOnlyReason), is only read: it
// takes no reports and is never saved.
//
// Every save journals what it changes and the first keeps a copy of the file
// as it was opened (GroupRecorder): a change can be undone and redone, across
// restarts, and a copy put back.
//
// When the program must end with no one to ask (a signal, the end of the
// desktop session) and the group cannot be saved, it goes to a recovery copy
// in the user's data folder (RecoveryFolder) instead, said on stderr; the
// next time the group is opened the copy is offered.
//
// Every write of the group into its own file goes through WriteFile, and
// every point where the group becomes what its file holds (read, saved,
// read again, saved as a copy that is its file from then on, a copy put
// back) through Held.
class GroupSession {
public:
    explicit GroupSession(MessageSink& messages);

    GroupData& Group() { return group_; }
    const GroupData& Group() const { return group_; }

    // The local date: the report period at start-up, the year of a January
    // file read, the service year. Replaced in tests.
    QDate Today() const { return clock_(); }
    void SetClock(std::function<QDate()> clock) { clock_ = std::move(clock); }
    // How a group file is opened for reading, when not as GroupFile opens
    // it: in tests, a device that fails.
    void SetOpenFile(std::function<std::unique_ptr<QIODevice>(const QString& path)> openFile)
    {
        openFile_ = std::move(openFile);
    }

    // Start-up: locks and reads the file the group's path names; the load's
    // status. A file not found is told by TellAboutOpenedGroup.
    LoadStatus OpenAtStart();
    // Says once what the user must know about the group just opened (at
    // start-up or by OpenGroup): that the file named was not found, with the
    // choice to open another one (true when the user takes it), or that
    // another program holds it and it is only read.
    bool TellAboutOpenedGroup(Questions& ask);

    // After the entry dialog stored a report: saves the group back at once.
    SaveOutcome SaveAfterStore(Questions& ask);
    // Before leaving: saves the group; when it cannot be saved, asks whether
    // to save a copy, to leave without saving or to stay. False when the
    // user stays. With no one to ask (the program ends by a signal, or the
    // desktop session ends without letting it ask), a changed file is kept
    // as it is and this group is saved beside it as a copy, and a group that
    // cannot be saved at all goes to a recovery copy (TakeNotices says
    // where), unless its file still holds it as it stands.
    bool ReadyToLeave(Questions* ask);
    // Leaving: saves the group unless ReadyToLeave has decided already, then
    // releases it and its lock.
    void Close();

    // Opens another group file. The open group is saved back first; when it
    // cannot be saved, asks whether to save a copy first, to open without
    // saving (its unsaved reports are dropped) or to cancel. A file that
    // fails while it is read leaves the open group as it was. The lock moves
    // to the new file. True when the open group is another one now, or its
    // own group read again from its file.
    bool OpenGroup(const QString& path, Questions& ask);

    // What an earlier run left for the group just opened (at start-up or by
    // OpenGroup), offered once the window shows it. A recovery copy holding
    // publishers the group file holds otherwise is offered, the newest
    // first: opened (the copy's group becomes the group of its file and is
    // saved at once, by the usual rules; the copy goes once it is saved),
    // discarded, or kept for later. A copy that holds nothing the file lacks
    // is removed. True when the open group is another one now.
    bool OfferRecoveryCopy(Questions& ask);

    // Undoes the newest change still in effect in the group, as the journal
    // of its file says, after asking with what it puts back, and saves at
    // once by the usual rules; Redo writes the newest change undone again.
    // Reports the file does not hold yet are saved first, so that they are
    // the newest change. Nothing to undo, or a change that cannot be undone
    // (another program wrote over it since), is said with the reason. True
    // when the group changed.
    bool Undo(Questions& ask);
    bool Redo(Questions& ask);
    // The journal of the group's file as it stands.
    JournalRead Changes() const;
    // The copies kept of the group's file before sessions changed it,
    // newest first.
    std::vector<GroupCopy> Copies() const;
    // Puts the kept copy at `copyPath` back in place of the group's file,
    // after asking: the file as it stands is kept as one more copy, and the
    // copy's group becomes the open group, saved at once. Reports the file
    // does not hold yet are saved first; while they cannot be, nothing is put
    // back. True when the group changed.
    bool RestoreCopy(const QString& copyPath, Questions& ask);

    // The group is saved back to its file: it came from a group list file,
    // holds more than one publisher and is not only read.
    bool SavesBack() const;
    // False, after saying why, while the group is only read.
    bool AllowsEntry();
    // Why the open group is only read and never saved: another program had
    // its file open for writing when it was opened (GroupFileLock names it),
    // or there was no way to keep other programs out. Empty while the group
    // is saved as usual.
    const QString& ReadOnlyReason() const { return readOnlyReason_; }
    // The group holds reports that its file does not: a save failed or was
    // put off.
    bool Unsaved() const { return unsaved_; }
    // What the user must read on stderr since the last call: where a
    // recovery copy went, or why nothing could be kept.
    QStringList TakeNotices() { return std::exchange(notices_, {}); }
    // The program ends with reports its group file does not hold (they are
    // in a recovery copy, or lost): it exits with a failure status.
    bool EndsUnsaved() const { return endsUnsaved_; }

private:
    // Saves the open group back to its file (see the class comment), with
    // `step` written into it first when given. `ask` null: no one can be
    // asked.
    SaveOutcome SaveOpenGroup(Questions* ask, const UndoStep* step = nullptr);
    // What one write of the group into a file is.
    struct Write {
        enum class Kind {
            Changes, // the changes since the group was held, journalled
            Step,    // `step` written into the group first, journalled
            Restore, // the kept copy `copy` replaces the group, journalled
            NewFile, // a file the group goes on with: its journal starts after it
        };
        Kind kind = Kind::Changes;
        ChangedFile whenChanged = ChangedFile::Refuse;
        const UndoStep* step = nullptr;
        QString copy;
    };
    // Writes the open group into `file`, its own file or the one it goes on
    // with: the one way the group is saved.
    SaveResult WriteFile(GroupFile& file, const Write& write);
    // Undo (`undo`) or redo, as Undo says.
    bool Step(Questions& ask, bool undo);
    // Asks `text`, Yes or No; true for Yes.
    bool Confirm(Questions& ask, const QString& text);
    // The open group is what its file holds now.
    void Held();
    // What to do with a file that another program has replaced.
    SaveOutcome KeepOrLoadTheirs(Questions* ask);
    // The open group cannot be saved: asks (text `question`) whether to save
    // a copy, to go on without saving (button `goOnWithout`) or to stay.
    // True when the user goes on.
    bool GoOnUnsaved(Questions& ask, int question, int goOnWithout);
    // Asks where and saves the group there; it goes on with that file.
    bool SaveAsCopy(Questions& ask);
    bool SaveAsCopyAt(QString path);
    // A name for a copy beside the group file that names no file yet.
    QString CopyPathBeside() const;
    // Notes how the last save went: the title mark and the one message.
    SaveOutcome Note(SaveOutcome outcome, const std::optional<Failure>& failure = std::nullopt);
    // No one can be asked and the group cannot be saved: it goes to a
    // recovery copy (over the one this run wrote before).
    void KeepForRecovery();
    // The group is in a file now: the recovery copies of this run, and the
    // one it was opened from, are needed no more.
    void ForgetRecoveryCopies();
    // The recovered group in the copy at `path` becomes the open group of
    // its file, with the stamp of the file as the copy knew it.
    bool TakeRecoveredGroup(const QByteArray& bytes, const QString& path, const FileStamp& stamp);
    // A group file at `path`, read as this session reads them.
    GroupFile FileAt(const QString& path) const;
    // Takes the lock on `file`, the file of the group about to be read, or
    // lets go of it when it is no group list file.
    void LockGroupFile(GroupFile& file);
    // Reads `file` into the open group, saying what failed; the load's status.
    LoadStatus ReadGroup(GroupFile& file);

    MessageSink& messages_;
    GroupData group_;
    // The file of the open group (its groupPath), with its lock and stamp.
    GroupFile file_;
    std::function<QDate()> clock_ = [] { return QDate::currentDate(); };
    std::function<std::unique_ptr<QIODevice>(const QString& path)> openFile_;
    GroupRecorder recorder_{QStringLiteral("rekol")};
    QString readOnlyReason_;
    bool unsaved_ = false;
    bool failureShown_ = false;  // message 1231 of the failures since the last save
    bool leaveDecided_ = false;  // ReadyToLeave has saved, or the user chose to drop
    QString notFound_;           // a file opened but not found, still to be told
    bool tellReadOnly_ = false;  // the read-only group is still to be told
    QString recoveryCopy_;       // the recovery copy this run wrote
    QString recoveredFrom_;      // the recovery copy the open group came from
    QStringList notices_;
    bool endsUnsaved_ = false;
};

} // namespace rekol
