#include "main/reports_model.h"
#include "services/reminder.h"
#include "settings/profile_file.h"
#include "data/code_page.h"
#include "data/history.h"
#include "data/report_period.h"
#include "data/results_path.h"
#include "fs/regular_file.h"
#include "res/string_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rekol {
namespace {

const QString kSection = QStringLiteral("Last");
const QString kLoadPath = QStringLiteral("LoadPath");
const QString kPost = QStringLiteral("Post");

} // namespace

ReportsModel::ReportsModel(MessageSink& messages, QString settingsPath)
    : messages_(messages)
    , settingsPath_(std::move(settingsPath))
{
}

QString ReportsModel::Decode(const QByteArray& bytes) const { return DecodeAnsi(bytes, group.language); }

bool ReportsModel::Start(const QString& commandLine)
{
    const ProfileFile settings(settingsPath_);
    QString path = commandLine;
    path.remove(QLatin1Char('"'));
    if (HasGroupExtension(path)) {
        // A relative path would name another file once the program starts
        // elsewhere, and it is remembered in the settings.
        path = QFileInfo(path).absoluteFilePath();
    }
    rememberedPath_ = settings.ReadString(kSection, kLoadPath);
    if (!HasGroupExtension(path))
        path = rememberedPath_;
    group.groupPath = path;
    lastRegistered = settings.ReadString(kSection, kPost);
    group.isAllocated = false;
    startDirectory = QDir::currentPath();
    group.language = LoadResString(IDS_LANGUAGE);
    group.DeriveReportPeriod(clock());
    filterNotReported = 0;
    filterIrregular = 0;
    if (!HasGroupExtension(group.groupPath))
        return false;
    file_ = FileAt(group.groupPath);
    LockGroupFile(file_);
    const LoadStatus status = ReadGroup(file_);
    // Nothing is loaded and nothing is made, but the user is told.
    if (status == LoadStatus::NotOpened && KindOfFile(group.groupPath) == FileKind::Missing) {
        missingAtStart_ = group.groupPath;
        notFound_ = group.groupPath;
    }
    return status != LoadStatus::LowMemory;
}

GroupFile ReportsModel::FileAt(const QString& path) const
{
    GroupFile file(path);
    if (openFile)
        file.openFile = openFile;
    return file;
}

void ReportsModel::LockGroupFile(GroupFile& file)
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

LoadStatus ReportsModel::ReadGroup(GroupFile& file)
{
    GroupRead read = file.Read();
    if (read.failure)
        messages_.Show(*read.failure);
    const LoadStatus status = std::move(read).ApplyTo(group, clock());
    if (status == LoadStatus::Loaded)
        recorder_.Track(group);
    return status;
}

void ReportsModel::Exit()
{
    if (!leaveDecided_)
        ReadyToLeave(nullptr);
    file_.Unlock();
    readOnlyReason_.clear();
    if (group.isAllocated)
        group.FreeGroupBuffers();
    // Nothing may read the released records any more.
    group.publisherCount = 0;
    group.noteCount = 0;
    lines_.clear();
    WriteSettings();
}

void ReportsModel::WriteSettings()
{
    QString loadPath = group.groupPath;
    // A file named but not there is not remembered in place of the one
    // remembered before, which stays, even when it is the one not found: a
    // USB stick not plugged in at this start may be at the next.
    if (!missingAtStart_.isEmpty() && group.groupPath == missingAtStart_)
        loadPath = rememberedPath_;
    ProfileFile settings(settingsPath_);
    settings.WriteString(kSection, kLoadPath, loadPath);
    settings.WriteString(kSection, kPost, lastRegistered);
    settings.Save();
}

const std::vector<PublisherLine>& ReportsModel::FillList()
{
    lines_.clear();
    const QDate today = clock();
    for (int i = 1; i <= group.publisherCount; ++i) {
        if (filterNotReported != 0 && !group.IsNotReported(i, group.reportMonth, group.yearSlot))
            continue;
        if (filterIrregular != 0 && PublisherActivity(group, i, today) == Activity::Active)
            continue;
        lines_.push_back({Decode(group.GetDisplayName(i, true)), i});
    }
    if (selectedIndex > static_cast<int>(lines_.size()) - 1)
        selectedIndex = 0;
    return lines_;
}

int ReportsModel::RecordAt(int row) const
{
    return row >= 0 && row < static_cast<int>(lines_.size()) ? lines_[static_cast<std::size_t>(row)].record : 0;
}

std::optional<SelectionView> ReportsModel::UpdateSelection(int row)
{
    if (group.publisherCount < 2 || lines_.empty())
        return std::nullopt;
    selectedIndex = row;
    const int r = RecordAt(row);
    if (r == 0)
        return std::nullopt;

    SelectionView view;
    view.okText = FormatMessage(LoadResString(IDS_ENTER_REPORT), Decode(group.GetDisplayName(r, false)));
    view.reminderVisible = OffersReminder(group, r, contacts); // refreshes the contact cache
    view.phoneVisible = contacts.phoneCount > 0;
    if (view.phoneVisible)
        view.phoneNumber = Decode(contacts.phones[contacts.phoneCursor]);
    view.nextPhoneVisible = contacts.phoneCount >= 2;
    if (view.reminderVisible)
        view.reminderText = FormatMessage(LoadResString(IDS_REMINDER_BUTTON), Decode(contacts.selectedEmail));
    return view;
}

StatusView ReportsModel::Status() const
{
    const QString month = GetMonthName(group.reportMonth, false, group.language);
    const QString caption = QStringLiteral("%1 %2").arg(LoadResString(IDS_GROUP), QString::number(group.groupNumber));
    StatusView view;
    view.title = QStringLiteral("%1 - %2 ").arg(FormatMessage(LoadResString(IDS_REPORTS_OF), month), caption);
    if (!readOnlyReason_.isEmpty())
        view.title += LoadResString(IDS_TITLE_READ_ONLY);
    else if (unsaved_)
        view.title += LoadResString(IDS_TITLE_UNSAVED);
    view.notReportedLine =
        QStringLiteral("%1 = %2").arg(FormatMessage(LoadResString(IDS_NOT_REPORTED_IN), month),
                                      QString::number(group.CountNotReported(group.reportMonth, group.yearSlot)));
    view.totalLine =
        QStringLiteral("%1 = %2").arg(LoadResString(IDS_TOTAL_PUBLISHERS), QString::number(group.publisherCount));
    view.lastRegistered = lastRegistered;
    view.sendVisible = !lines_.empty();
    view.filterVisible = group.publisherCount != 0;
    return view;
}

std::optional<int> ReportsModel::RecordForEntry(int row)
{
    if (lines_.empty())
        return std::nullopt;
    selectedIndex = row;
    if (row < 0)
        return std::nullopt;
    const int r = RecordAt(row);
    return r == 0 ? std::nullopt : std::optional<int>(r);
}

bool ReportsModel::AllowsEntry()
{
    if (readOnlyReason_.isEmpty())
        return true;
    const StringId text = file_.LockUnavailable() ? IDS_READ_ONLY_UNLOCKED : IDS_READ_ONLY_ENTRY;
    messages_.ShowMessage(FormatMessage(LoadResString(text), readOnlyReason_), MessageButtons::Ok,
                          MessageIcon::Warning);
    return false;
}

QString ReportsModel::OpenDialogDirectory() const
{
    const QString& path = group.groupPath;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (path.size() > 8 && slash > 1) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            return path.left(slash);
    }
    return startDirectory;
}

bool ReportsModel::OpenGroup(const QString& path, Questions& ask)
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
    if (path == file_.Path()) {
        // The group's own file, read again.
        LockGroupFile(file_);
        status = ReadGroup(file_);
    } else {
        // The lock goes first: `path` may be another name of the group's file.
        file_.Unlock();
        GroupFile other = FileAt(path);
        LockGroupFile(other);
        status = ReadGroup(other);
        if (group.groupPath == path) {
            file_ = std::move(other);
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
    lastRegistered.clear();
    return true;
}

QString ReportsModel::HelpText() const
{
    QString text;
    for (int id = IDS_HELP_FIRST; id <= IDS_HELP_LAST; ++id)
        text += LoadResString(id);
    return text;
}

} // namespace rekol
