#pragma once

#include "data/group_data.h"
#include "entry/entry_draft.h"
#include "main/group_session.h"
#include "main/questions.h"
#include "services/message_sink.h"

#include <QDate>
#include <QSize>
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

// The main window without its widgets: the publisher list of the open group
// with its filter and selection, what the status lines and the
// selection-dependent controls show, start-up and leaving with the settings,
// and opening another group file. The group itself, its file and how it is
// saved are the session's (GroupSession).
//
// The draft of a report the program had to leave unfinished is kept in the
// user's data folder (RecoveryFolder) and offered the next time the group is
// opened.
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
    // Start found no group file named and none remembered: the first start,
    // which offers the demo group or a file of the user's own.
    bool FirstStart() const { return firstStart_; }
    // Leaving: saves the group unless the session's ReadyToLeave has decided
    // already, releases it and its lock, and writes the settings.
    void Exit();
    // Remembers the group file, the last registered publisher and the
    // window's size in the settings. A file that was not found at start-up is not remembered in
    // place of the one remembered before, which stays (a drive not plugged
    // in: the group opens again once it is back).
    void WriteSettings();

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
    // recovery copy went, why nothing could be kept, why a draft was not.
    QStringList TakeNotices() { return session_.TakeNotices() + std::exchange(notices_, {}); }

    // Rebuilds the lines in record order, only the publishers who have not
    // reported while the filter is on; keeps the selected index unless it
    // lies past the end, then it moves to the first line.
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

    // The folder the open dialog starts in: that of the open group file while
    // it exists, else the start-up folder.
    QString OpenDialogDirectory() const;
    // Opens another group file (GroupSession::OpenGroup); the last registered
    // publisher is forgotten then. True when the window shows another group,
    // or its own group read again from its file.
    bool OpenGroup(const QString& path, Questions& ask);

    QString HelpText() const;
    MessageSink& Messages() { return messages_; }
    const QString& SettingsPath() const { return settingsPath_; }

    GroupSession& Session() { return session_; }
    const GroupSession& Session() const { return session_; }
    GroupData& Group() { return session_.Group(); }
    const GroupData& Group() const { return session_.Group(); }
    // The local date (GroupSession::Today); replaced in tests.
    void SetClock(std::function<QDate()> clock) { session_.SetClock(std::move(clock)); }

    // The list shows only the publishers who have not reported.
    bool FilterNotReported() const { return filterNotReported_; }
    void SetFilterNotReported(bool on) { filterNotReported_ = on; }
    // Only the publishers who are irregular or inactive (PublisherActivity on
    // the session's date); combines with the filter above.
    bool FilterIrregular() const { return filterIrregular_; }
    void SetFilterIrregular(bool on) { filterIrregular_ = on; }
    // The line selected, kept while the list is filled again.
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int row) { selectedIndex_ = row; }
    // The working folder at start-up.
    const QString& StartDirectory() const { return startDirectory_; }
    // The name of the publisher whose report was stored last.
    const QString& LastRegistered() const { return lastRegistered_; }
    void SetLastRegistered(const QString& name) { lastRegistered_ = name; }
    // The window's size the settings remember ("[Window] Size"), none when
    // missing or damaged; the size set is written with the other settings.
    const std::optional<QSize>& WindowSize() const { return windowSize_; }
    void SetWindowSize(const QSize& size) { windowSize_ = size; }
    // The numbers and address of the selected publisher (UpdateSelection).
    ContactCache& Contacts() { return contacts_; }
    const ContactCache& Contacts() const { return contacts_; }

private:
    QString Decode(const QByteArray& bytes) const;

    MessageSink& messages_;
    QString settingsPath_;
    GroupSession session_;
    std::vector<PublisherLine> lines_;
    bool filterNotReported_ = false;
    bool filterIrregular_ = false;
    int selectedIndex_ = 0;
    QString startDirectory_;
    QString lastRegistered_;
    std::optional<QSize> windowSize_;
    ContactCache contacts_;
    QString rememberedPath_;     // "LoadPath" as start-up read it
    QString missingAtStart_;     // the group file start-up did not find
    bool firstStart_ = false;
    QString keptDraft_;          // the draft file of the entry open, or resumed
    QStringList notices_;
};

} // namespace rekol
