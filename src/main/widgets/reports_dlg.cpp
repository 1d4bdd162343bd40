#include "main/widgets/reports_dlg.h"
#include "data/results_path.h"
#include "entry/entry_logic.h"
#include "main/reports_ids.h"
#include "main/widgets/about_dlg.h"
#include "main/widgets/file_dlg.h"
#include "res/string_table.h"
#include "res/widgets/announcement.h"
#include "res/widgets/app_icon.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <new>
#include <utility>

namespace rekol {

CReportsDlg::CReportsDlg(MessageSink& messages, const QString& settingsPath, QWidget* parent)
    : CTemplateDialog(IDD_REKOL_DIALOG, parent)
    , model_(messages, settingsPath)
    , questions_(*this)
    , list_(Item<QListWidget>(IDC_PUBLISHER_LIST))
    , announcement_(new CAnnouncement(this))
    , nameSearch_(QApplication::keyboardInputInterval())
{
    AddMenuBar();
    ConnectControls();
    list_->installEventFilter(this);
}

CReportsDlg::~CReportsDlg()
{
    // The list outlives the model while the widgets are torn down: its last
    // signals must not reach it.
    list_->blockSignals(true);
}

void CReportsDlg::ConnectControls()
{
    auto onClick = [this](int id, auto action) { connect(Button(id), &QPushButton::clicked, this, action); };
    onClick(IDOK, [this] { EnterReport(); });
    onClick(IDCANCEL, [this] { ExitApplication(); });
    onClick(IDC_OPEN_GROUP, [this] { OpenGroupFile(); });
    onClick(IDC_SEND_RESULTS, [this] {
        SendResults();
        FocusList();
    });
    onClick(IDC_VIEW_FORM, [this] {
        ViewCollectionForm();
        FocusList();
    });
    onClick(IDC_DIAL, [this] {
        DialSelected();
        FocusList();
    });
    onClick(IDC_NEXT_PHONE, [this] {
        NextPhone();
        FocusList();
    });
    onClick(IDC_HELP, [this] {
        ShowHelp();
        FocusList();
    });
    // Back on the list, sent or not: the next Enter or name typed is meant
    // for the list, never for the button, which would send again.
    onClick(IDC_SEND_REMINDER, [this] {
        SendReminder();
        FocusList();
    });
    onClick(IDC_PREVIEW_REMINDER, [this] {
        PreviewReminder();
        FocusList();
    });
    // On every change of the tick, not only a click: a screen reader's
    // toggle action changes it without one.
    connect(Item<QCheckBox>(IDC_FILTER_NOT_REPORTED), &QCheckBox::toggled, this, [this] { ToggleFilter(); });
    connect(Item<QCheckBox>(IDC_FILTER_IRREGULAR), &QCheckBox::toggled, this, [this] { ToggleFilter(); });
    connect(list_, &QListWidget::currentRowChanged, this, [this] { UpdateSelection(); });
    connect(list_, &QListWidget::doubleClicked, this, [this] { EnterReport(); });
}

void CReportsDlg::AddAboutItem()
{
    // The window manager's menu cannot take items: the About item lives in
    // the window's context menu.
    const QString text = LoadResString(IDS_ABOUT_MENU);
    if (text.isEmpty())
        return;
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    auto* about = new QAction(text, this);
    connect(about, &QAction::triggered, this, [this] { OnSysCommand(IDM_ABOUTBOX); });
    auto* mail = new QAction(LoadResString(IDS_MAIL_SETTINGS_MENU), this);
    mail->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    connect(mail, &QAction::triggered, this, [this] { OpenMailSettings(); });
    addAction(separator);
    addAction(about);
    addAction(mail);
    helpMenu_->addAction(about);
    mailMenu_->addSeparator();
    mailMenu_->addAction(mail);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void CReportsDlg::AddMenuAction(QMenu* menu, int textId, const QKeySequence& keys, void (CReportsDlg::*run)())
{
    auto* action = new QAction(LoadResString(textId), this);
    action->setShortcut(keys);
    action->setShortcutVisibleInContextMenu(true);
    connect(action, &QAction::triggered, this, run);
    addAction(action);
    menu->addAction(action);
}

void CReportsDlg::OnInitDialog(const QString& commandLine)
{
    Item<QCheckBox>(IDC_FILTER_NOT_REPORTED)->setChecked(model_.FilterNotReported());
    Item<QCheckBox>(IDC_FILTER_IRREGULAR)->setChecked(model_.FilterIrregular());
    AddButtonItems();
    AddGroupViews();
    AddReminderRound();
    AddChangeActions();
    AddAboutItem();
    AddExitItem();
    setWindowIcon(AppIcon());
    const bool loaded = model_.Start(commandLine);
    ShowItem(IDC_SEND_RESULTS, false);
    ShowItem(IDC_VIEW_FORM, false);
    ShowItem(IDC_FILTER_NOT_REPORTED, false);
    ShowItem(IDC_FILTER_IRREGULAR, false);
    if (loaded) {
        FillPublisherList();
        UpdateStatus();
    }
    ResizeAtStart();
    FocusList();
}

void CReportsDlg::showEvent(QShowEvent* event)
{
    CTemplateDialog::showEvent(event);
    // Once the window is on screen, so that the message stands over it.
    if (!std::exchange(told_, true))
        QTimer::singleShot(0, this, [this] {
            if (!OfferFirstStart())
                TellAboutOpenedGroup();
        });
}

void CReportsDlg::TellAboutOpenedGroup()
{
    if (model_.Session().TellAboutOpenedGroup(questions_)) {
        OpenGroupFile();
        return;
    }
    if (model_.Session().OfferRecoveryCopy(questions_)) {
        FillPublisherList();
        UpdateStatus();
    }
    if (const std::optional<EntryDraft> draft = model_.OfferDraft(questions_)) {
        for (int row = 0; row < list_->count(); ++row)
            if (model_.RecordAt(row) == draft->record)
                list_->setCurrentRow(row);
        EnterRecord(draft->record, &*draft);
    }
}

void CReportsDlg::SayNotices()
{
    for (const QString& notice : model_.TakeNotices())
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(notice));
}

void CReportsDlg::FocusList() { list_->setFocus(Qt::OtherFocusReason); }

void CReportsDlg::FillPublisherList()
{
    {
        // The selection is set here; UpdateSelection runs once, below.
        const QSignalBlocker blocker(list_);
        list_->clear();
        for (const PublisherLine& line : model_.FillList())
            list_->addItem(line.text);
        list_->setCurrentRow(model_.SelectedIndex());
        UpdateListMarks();
        ArrangeListColumns();
    }
    FocusList();
    UpdateSelection();
}

void CReportsDlg::UpdateSelection()
{
    const std::optional<SelectionView> view = model_.UpdateSelection(list_->currentRow());
    if (!view)
        return;
    Button(IDOK)->setText(view->okText);
    SetDlgItemText(IDC_PHONE_NUMBER, view->phoneNumber);
    ShowItem(IDC_PHONE_NUMBER, view->phoneVisible);
    ShowItem(IDC_DIAL, view->phoneVisible);
    ShowItem(IDC_NEXT_PHONE, view->nextPhoneVisible);
    if (view->reminderVisible)
        SetDlgItemText(IDC_SEND_REMINDER, view->reminderText);
    ShowItem(IDC_SEND_REMINDER, view->reminderVisible);
    ShowItem(IDC_PREVIEW_REMINDER, view->reminderVisible);
}

void CReportsDlg::UpdateStatus()
{
    const StatusView view = model_.Status();
    setWindowTitle(view.title);
    const bool countChanged = view.notReportedLine != GetDlgItemText(IDC_NOT_REPORTED_LINE);
    SetDlgItemText(IDC_NOT_REPORTED_LINE, view.notReportedLine);
    // Heard wherever the focus is, in the entry dialog too.
    if (countChanged && isVisible())
        announcement_->Announce(view.notReportedLine);
    SetDlgItemText(IDC_TOTAL_LINE, view.totalLine);
    SetDlgItemText(IDC_LAST_REGISTERED, view.lastRegistered);
    ShowItem(IDC_SEND_RESULTS, view.sendVisible);
    ShowItem(IDC_VIEW_FORM, view.sendVisible);
    ShowItem(IDC_FILTER_NOT_REPORTED, view.filterVisible);
    ShowItem(IDC_FILTER_IRREGULAR, view.filterVisible);
}

void CReportsDlg::EnterReport()
{
    if (const std::optional<int> record = model_.RecordForEntry(list_->currentRow()))
        EnterRecord(*record, nullptr);
}

void CReportsDlg::EnterRecord(int recordIndex, const EntryDraft* draft)
{
    if (!model_.Session().AllowsEntry()) {
        FocusList();
        return;
    }
    try {
        RunEntryDialog(recordIndex, draft);
    } catch (const std::bad_alloc&) {
        // Without memory for the dialog the reports typed so far are saved
        // and the program closes.
        ExitApplication();
        return;
    }
    // The report stored, and a late one for a month the activity looks at,
    // change the marks, and so what a filter keeps.
    UpdateListMarks();
    if (model_.FilterNotReported() || model_.FilterIrregular() || std::exchange(listStale_, false))
        FillPublisherList();
    else
        FocusList();
}

void CReportsDlg::SaveAfterStore()
{
    if (model_.Session().SaveAfterStore(questions_) == SaveOutcome::Reloaded)
        listStale_ = true;
    UpdateStatus();
}

void CReportsDlg::OpenGroupFile()
{
    CFileDlg dialog(this, LoadResString(IDS_OPEN_TITLE), model_.OpenDialogDirectory(),
                    QStringLiteral("%1 (*.k09)").arg(LoadResString(IDS_OPEN_FILTER)));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The filter's text names the extension already.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // The folder must exist, the file need not.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        QDir::setCurrent(model_.StartDirectory());
        FocusList();
        return;
    }
    const QString path = dialog.selectedFiles().constFirst();
    // Any other ending is ignored without a word.
    if (!HasGroupExtension(path))
        return;
    OpenGroupPath(path);
    QDir::setCurrent(model_.StartDirectory());
}

void CReportsDlg::OpenGroupPath(const QString& path)
{
    // Not opened: the open group stays, perhaps now marked unsaved.
    if (model_.OpenGroup(path, questions_))
        FillPublisherList();
    UpdateStatus();
    FocusList();
    TellAboutOpenedGroup();
}

void CReportsDlg::ToggleFilter()
{
    model_.SetFilterNotReported(Item<QCheckBox>(IDC_FILTER_NOT_REPORTED)->isChecked());
    model_.SetFilterIrregular(Item<QCheckBox>(IDC_FILTER_IRREGULAR)->isChecked());
    FillPublisherList();
}

void CReportsDlg::ShowHelp() { Messages().ShowMessage(model_.HelpText(), MessageButtons::Ok, MessageIcon::Information); }

void CReportsDlg::OnSysCommand(int command)
{
    if ((command & 0xFFF0) != IDM_ABOUTBOX)
        return;
    CAboutDlg about(this);
    about.exec();
}

void CReportsDlg::ExitApplication()
{
    if (!model_.Session().ReadyToLeave(&questions_)) {
        UpdateStatus();
        FocusList();
        return;
    }
    model_.Exit();
    exited_ = true;
    QDialog::done(QDialog::Rejected);
}

bool CReportsDlg::CommitData(bool mayAsk)
{
    // The session may end the program before the dialog closes.
    if (openEntry_)
        if (const std::optional<EntryDraft> draft = openEntry_->Unfinished())
            model_.KeepDraft(*draft);
    const bool leaving = model_.Session().ReadyToLeave(mayAsk ? &questions_ : nullptr);
    SayNotices();
    if (leaving)
        model_.WriteSettings();
    // The group may have been read again or gone to a copy.
    if (Group().isAllocated) {
        FillPublisherList();
        UpdateStatus();
    }
    return leaving;
}

void CReportsDlg::ExitWithoutQuestions()
{
    if (std::exchange(exited_, true))
        return;
    model_.Exit();
    SayNotices();
}

void CReportsDlg::reject() { ExitApplication(); }

bool CReportsDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::FocusOut)
        nameSearch_.Reset();
    if (watched != list_ || event->type() != QEvent::KeyPress)
        return CTemplateDialog::eventFilter(watched, event);
    // The keys the list's own search would take: text without Ctrl, Alt or
    // Meta. Enter, Escape and the arrows carry no printable text.
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    const bool typed = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); }) &&
                       !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!typed) {
        nameSearch_.Reset();
        return CTemplateDialog::eventFilter(watched, event);
    }
    QStringList names;
    for (const PublisherLine& line : model_.Lines())
        names << line.text;
    if (const std::optional<int> row = nameSearch_.Type(text, names, list_->currentRow()))
        list_->setCurrentRow(*row);
    return true;
}

} // namespace rekol
