#pragma once

#include "main/name_search.h"
#include "main/reports_model.h"
#include "main/widgets/question_boxes.h"
#include "res/widgets/template_dialog.h"

#include <QRect>

#include <vector>

class QListWidget;
class QMenu;
class QMenuBar;

namespace rekol {

class CAnnouncement;
class EntryLogic;

// The main window (template IDD_REKOL_DIALOG): the publisher list of the
// open group with its filter, the status lines, and the buttons from which
// every other function starts. Its rules live in ReportsModel; this class
// binds them to the controls.
//
// Dialogs opened from here take the main window as their owner and reach
// through it the group (Group()), the last registered publisher
// (SetLastRegistered()), the status lines (UpdateStatus()) and the message
// sink (Messages()).
class CReportsDlg : public CTemplateDialog {
    Q_OBJECT

public:
    CReportsDlg(MessageSink& messages, const QString& settingsPath, QWidget* parent = nullptr);
    ~CReportsDlg() override;

    // Start-up of the window before it is shown: the group file from
    // `commandLine` or the settings, the report period, the first load.
    void OnInitDialog(const QString& commandLine);

    GroupData& Group() { return model_.Group(); }
    MessageSink& Messages() { return model_.Messages(); }
    const QString& LastRegistered() const { return model_.LastRegistered(); }
    void SetLastRegistered(const QString& name) { model_.SetLastRegistered(name); }
    ReportsModel& Model() { return model_; }
    QListWidget* PublisherList() const { return list_; }
    QMenuBar* MenuBar() const { return menuBar_; }

    // Rebuilds the list, keeps the selection at its position, focuses the
    // list and updates the selection-dependent controls.
    void FillPublisherList();
    void UpdateSelection();
    // Title, count lines, last registered publisher, and the controls that
    // need a group. A new count of publishers without a report is announced
    // to a screen reader.
    void UpdateStatus();
    const CAnnouncement& CountAnnouncement() const { return *announcement_; }

    // The actions of the window's controls.
    void EnterReport();           // IDOK, Enter, double click
    void OpenGroupFile();         // 3
    void SendResults();           // 4
    void ViewCollectionForm();    // 5
    void ToggleFilter();          // 162 and 163
    void DialSelected();          // 1003
    void NextPhone();             // 1004
    void ShowHelp();              // 1005
    void SendReminder();          // 1006
    void PreviewReminder();       // 1007
    void OnSysCommand(int command); // the About item
    void OpenMailSettings();        // the mail settings item beside it
    // Views that only read the group (Ctrl+H, Ctrl+R, Ctrl+E and the
    // context menu): the selected publisher's last twelve months, the
    // report month's totals, the report month as CSV.
    void ShowHistory();
    void ShowMonthSummary();
    void ExportMonth();
    // Undo and redo of the changes stored into the group (Ctrl+Z,
    // Ctrl+Shift+Z and the context menu): asked, saved at once, and the list
    // and the status lines shown again.
    void UndoChange();
    void RedoChange();
    // "Cambios" (Ctrl+J and the context menu): the journal of the group;
    // Enter on a line opens that publisher's report, its undo is UndoChange.
    void ShowChanges();
    // "Restaurar una copia anterior…": the copy chosen is put back after a
    // question (GroupSession::RestoreCopy).
    void RestoreEarlierCopy();
    // The context menu's round: one reminder to each publisher still
    // missing, after a question that lists them.
    void RemindAllMissing();
    // Reads the month's replies from the mailbox in the background (Ctrl+L
    // and the context menu), then opens "Respuestas" on them.
    void ReadReplies();
    // Saves the group, writes the settings and closes the window (IDCANCEL,
    // Escape, the window's close button). When the group cannot be saved the
    // user may save a copy, leave without saving, or stay.
    void ExitApplication();
    // The desktop session is ending: saves the group, asking as
    // ExitApplication does when `mayAsk`, and writes the settings; the
    // window stays until the session ends the program. False when the user
    // chose to stay, which asks the session not to end.
    bool CommitData(bool mayAsk);
    // The program ends without the user (a signal, the end of the session):
    // runs what ExitApplication runs, unless it has run, asking nothing.
    // Where reports that could not be saved went is said on stderr.
    void ExitWithoutQuestions();
    // The program ends with reports its group file does not hold.
    bool EndsUnsaved() const { return model_.Session().EndsUnsaved(); }

protected:
    void reject() override;
    // Keys typed into the list go to the type-to-find.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The list grows with the window; the other controls keep their place
    // relative to the nearest edges (AnchoredRect).
    void resizeEvent(QResizeEvent* event) override;

private:
    // Enters the report of record `recordIndex`, going on with `draft` when
    // given, and refreshes the list afterwards.
    void EnterRecord(int recordIndex, const EntryDraft* draft);
    // Runs the report entry of one publisher modally. Closed from outside
    // (the program ending), what is typed is kept as a draft.
    void RunEntryDialog(int recordIndex, const EntryDraft* draft);
    // The entry dialog stored a report: the group is saved at once and the
    // status lines refreshed.
    void SaveAfterStore();
    // What the user must know about the group just opened; may open the
    // file dialog when the file was not found, a recovery copy of the
    // group, or the entry on a report left unfinished.
    void TellAboutOpenedGroup();
    // At the first start (ReportsModel::FirstStart) offers the demo group or
    // a file of the user's own, and opens the one chosen; false when it is
    // not the first start.
    bool OfferFirstStart();
    // Opens the group file `path` in place of the open group, then says
    // what there is to say about it.
    void OpenGroupPath(const QString& path);
    // Says the model's notices on stderr, where a log keeps them.
    void SayNotices();
    void FocusList();
    void ConnectControls();
    void AddAboutItem();
    // An item of `menu` in the menu bar and of the context menu that runs
    // `run`, its shortcut shown beside it.
    void AddMenuAction(QMenu* menu, int textId, const QKeySequence& keys, void (CReportsDlg::*run)());
    // The menu bar over the template's controls, which move down below it.
    // The window may grow from there, never shrink.
    void AddMenuBar();
    // The items of the menu bar that click a button of the window, with
    // each button's tooltip; "Salirse" last.
    void AddButtonItems();
    void AddExitItem();
    QAction* AddButtonItem(QMenu* menu, int buttonId, const QKeySequence& keys);
    void SetButtonTip(int buttonId, int textId, const QAction* item = nullptr);
    // Tab goes through the controls as they are placed, top to bottom and
    // left to right.
    void OrderTabStops();
    // The size the window starts at: the one remembered, or large enough
    // for the whole list of the group opened where the screen allows.
    void ResizeAtStart();
    // Large enough for the whole list of the group open, where the screen
    // allows: at start, and when the first start opens a group.
    void FitToGroup();
    // Resized to `wanted` within the screen and never below the minimum.
    void ResizeWithin(const QSize& wanted);
    // The list in columns where its lines do not fit one and the columns
    // fit the list side by side (ListColumns).
    void ArrangeListColumns();
    // One line of the list with room for the longest name and its marks.
    QSize ListCell() const;
    // The items of the views above and the activity marks of the list.
    void AddGroupViews();
    // The items of undo, redo, the list of changes and the kept copies.
    void AddChangeActions();
    // Enters the report of `record`, asked for in the list of changes.
    void EnterFromChanges(int record);
    // After the session changed the group (`changed`) or only perhaps its
    // saved state: the list and the status lines show it again.
    void ShowSessionChange(bool changed);
    void AddReminderRound();
    // Marks each line irregular or inactive, as its publisher's six months
    // before the report month say, and, in the full list, not reported.
    void UpdateListMarks();

    ReportsModel model_;
    QuestionBoxes questions_;
    QListWidget* list_;
    CAnnouncement* announcement_;
    QMenuBar* menuBar_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* reportsMenu_ = nullptr;
    QMenu* mailMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    std::vector<QRect> places_; // each control's place at the smallest size, as Controls()
    NameSearch nameSearch_;
    bool listStale_ = false; // a save read the group again from its file
    bool told_ = false;      // the group of the start-up has been told about
    bool exited_ = false;
    const EntryLogic* openEntry_ = nullptr; // the entry dialog's, while it is open
};

} // namespace rekol
