#pragma once

#include "data/group_data.h"
#include "data/group_file.h"
#include "entry/entry_draft.h"
#include "main/questions.h"
#include "services/message_sink.h"
#include "settings/group_recorder.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace rekol {

// One line of the publisher list: the text shown and the record it stands for.
struct PublisherLine {
    QString text;
    int record = 0;
};

// What the controls that follow the selected publisher show.
struct SelectionView {
    QString okText;          // button IDOK
    QString phoneNumber;     // control 1002, empty when hidden
    bool phoneVisible = false;     // 1002 and "Marcar"
    bool nextPhoneVisible = false; // "> > >"
    QString reminderText;    // button 1006
    bool reminderVisible = false;  // 1006 and 1007
};

// Title, count lines and the controls that depend on the group as a whole.
struct StatusView {
    QString title;
    QString notReportedLine; // control 1000
    QString totalLine;       // control 1001
    QString lastRegistered;  // control 133
    bool sendVisible = false;   // buttons 4 and 5
    bool filterVisible = false; // check boxes 162 and 163
};

// How saving the open group went.
enum class SaveOutcome {
    Saved,    // the file holds the group now, or there was nothing to save
    Reloaded, // the user chose the file another program wrote: it was read again
    Failed,   // the file could not be written: the group is only in memory
    PutOff,   // the user put off the question about a changed file: nothing written
};

// The main window without its widgets: the one group of the run, the
// publisher list with its filter and selection, what the status lines and the
// selection-dependent controls show, start-up and leaving with the settings,
// opening another group file, and saving the group as reports are entered.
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
// When the program must end with no one to ask (a signal, the end of the
// desktop session) and the group cannot be saved, it goes to a recovery copy
// in the user's data folder (RecoveryFolder) instead, said on stderr; the
// next time the group is opened the copy is offered. So is the draft of a
// report the program had to leave unfinished.
class ReportsModel {
public:
    ReportsModel(MessageSink& messages, QString settingsPath);

    // Start-up: the group file named by `commandLine` (double quotes removed)
    // when it ends in ".k09" in any case, else the one remembered in the
    // settings; the last registered publisher; the working folder; the
    // language and report period; the lock on the group file and the first
    // load. True when a group file was named and read (or could not be opened
    // or read, which leaves an empty group that is never saved): the window
    // then shows the list and the status lines.
    bool Start(const QString& commandLine);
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
    // Leaving: saves the group unless ReadyToLeave has decided already,
    // releases it and its lock, and writes the settings.
    void Exit();
    // Remembers the group file and the last registered publisher in the
    // settings. A file that was not found at start-up is not remembered in
    // place of the one remembered before, which stays (a drive not plugged
    // in: the group opens again once it is back).
    void WriteSettings();

    // What an earlier run left for the group just opened (at start-up or by
    // OpenGroup), offered once the window shows it. A recovery copy holding
    // publishers the group file holds otherwise is offered, the newest
    // first: opened (the window goes on with the copy's group as the group
    // of its file and saves it at once, by the usual rules; the copy goes
    // once it is saved), discarded, or kept for later. A copy that holds
    // nothing the file lacks is removed. True when the window shows another
    // group.
    bool OfferRecoveryCopy(Questions& ask);
    // The report left unfinished in this group, when the user wants to go on
    // with it: the window opens the entry on it (record, for a publisher
    // found by the name the draft gives). Discarded, it is removed; put off,
    // it waits for the next start, as does a draft whose publisher the group
    // no longer has, which is not offered.
    std::optional<EntryDraft> OfferDraft(Questions& ask);
    // The entry dialog is closed from outside (the program ending) with
    // `draft` typed: it is kept for the next start, never stored.
    void KeepDraft(const EntryDraft& draft);
    // An entry has ended by the user's hand: the draft kept or offered for
    // it is needed no more.
    void DropDraft();
    // What the user must read on stderr since the last call: where a
    // recovery copy went, or why nothing could be kept.
    QStringList TakeNotices() { return std::exchange(notices_, {}); }
    // The program ends with reports its group file does not hold (they are
    // in a recovery copy, or lost): it exits with a failure status.
    bool EndsUnsaved() const { return endsUnsaved_; }

    // Rebuilds the lines in record order, only the publishers who have not
    // reported while the filter is on; keeps `selectedIndex` unless it lies
    // past the end, then it moves to the first line.
    const std::vector<PublisherLine>& FillList();
    const std::vector<PublisherLine>& Lines() const { return lines_; }
    // The record shown on line `row`, or 0.
    int RecordAt(int row) const;

    // After the selection moved to `row` (-1: none): refreshes the contact
    // cache and says what the selection-dependent controls show. Nothing when
    // they keep their state (a group of one publisher, an empty list, no
    // selection).
    std::optional<SelectionView> UpdateSelection(int row);
    StatusView Status() const;
    // The record whose report is entered from line `row`, if any.
    std::optional<int> RecordForEntry(int row);
    // False, after saying why, while the group is only read.
    bool AllowsEntry();

    // The folder the open dialog starts in: that of the open group file while
    // it exists, else the start-up folder.
    QString OpenDialogDirectory() const;
    // Opens another group file. The open group is saved back first; when it
    // cannot be saved, asks whether to save a copy first, to open without
    // saving (its unsaved reports are dropped) or to cancel. A file that
    // fails while it is read leaves the open group as it was. The lock moves
    // to the new file. True when the window shows another group, or its own
    // group read again from its file.
    bool OpenGroup(const QString& path, Questions& ask);

    // Why the open group is only read and never saved: another program had
    // its file open for writing when it was opened (GroupFileLock names it),
    // or there was no way to keep other programs out. Empty while the group
    // is saved as usual.
    const QString& ReadOnlyReason() const { return readOnlyReason_; }
    // The group holds reports that its file does not: a save failed or was
    // put off.
    bool Unsaved() const { return unsaved_; }

    QString HelpText() const;
    MessageSink& Messages() { return messages_; }
    const QString& SettingsPath() const { return settingsPath_; }

    int filterNotReported = 0;
    // Only the publishers who are irregular or inactive (PublisherActivity on
    // the clock's date); combines with filterNotReported.
    int filterIrregular = 0;
    int selectedIndex = 0;
    QString startDirectory;
    QString lastRegistered;
    GroupData group;
    // The numbers and address of the selected publisher (UpdateSelection).
    ContactCache contacts;
    // The local date: the report period at start-up, the year of a January
    // file read, the service year, the months that decide the activity.
    // Replaced in tests.
    std::function<QDate()> clock = [] { return QDate::currentDate(); };
    // How a group file is opened for reading, when not as GroupFile opens
    // it: in tests, a device that fails.
    std::function<std::unique_ptr<QIODevice>(const QString& path)> openFile;

private:
    // The group is saved back to its file: it came from a group list file,
    // holds more than one publisher and is not only read.
    bool SavesBack() const;
    // Saves the open group back to its file (see the class comment). `ask`
    // null: no one can be asked.
    SaveOutcome SaveOpenGroup(Questions* ask);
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
    // A group file at `path`, read as this model reads them.
    GroupFile FileAt(const QString& path) const;
    // Takes the lock on `file`, the file of the group about to be read, or
    // lets go of it when it is no group list file.
    void LockGroupFile(GroupFile& file);
    // Reads `file` into the open group, saying what failed; the load's status.
    LoadStatus ReadGroup(GroupFile& file);
    QString Decode(const QByteArray& bytes) const;

    MessageSink& messages_;
    QString settingsPath_;
    std::vector<PublisherLine> lines_;
    // The file of the open group (its groupPath), with its lock and stamp.
    GroupFile file_;
    // Journals what each save of the open group into its file changes.
    GroupRecorder recorder_{QStringLiteral("rekol")};
    QString readOnlyReason_;
    bool unsaved_ = false;
    bool failureShown_ = false;  // message 1231 of the failures since the last save
    bool leaveDecided_ = false;  // ReadyToLeave has saved, or the user chose to drop
    QString rememberedPath_;     // "LoadPath" as start-up read it
    QString missingAtStart_;     // the group file start-up did not find
    QString notFound_;           // a file opened but not found, still to be told
    bool tellReadOnly_ = false;  // the read-only group is still to be told
    QString recoveryCopy_;       // the recovery copy this run wrote
    QString recoveredFrom_;      // the recovery copy the open group came from
    QString keptDraft_;          // the draft file of the entry open, or resumed
    QStringList notices_;
    bool endsUnsaved_ = false;
};

} // namespace rekol
