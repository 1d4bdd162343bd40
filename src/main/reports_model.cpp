/*
 * Holds the main window's state apart from its widgets. Start reads the settings and opens the
 * group named on the command line or the one remembered. FillList builds the visible lines through
 * the filters, and UpdateSelection, Status and RecordForEntry turn a row into what the window
 * shows or the record to enter. lines_ maps list rows to publisher records and must be refilled
 * after the group or the filters change. Exit closes the session, drops the lines and writes the
 * settings back.
 */
#include "main/reports_model.h"
#include "entry/credit_rule.h"
#include "main/window_size.h"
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

// Keys of the settings file: the Last section holds the group path and the last registered post,
// and the Window section holds the window size.
const QString kSection = QStringLiteral("Last");
const QString kLoadPath = QStringLiteral("LoadPath");
const QString kPost = QStringLiteral("Post");
const QString kWindowSection = QStringLiteral("Window");
const QString kWindowSize = QStringLiteral("Size");

} // namespace

ReportsModel::ReportsModel(MessageSink& messages, QString settingsPath)
    : messages_(messages)
    , settingsPath_(std::move(settingsPath))
    , session_(messages)
{
}

// Group text is held as bytes in a code page and decoded with the group's language.
QString ReportsModel::Decode(const QByteArray& bytes) const { return DecodeAnsi(bytes, Group().language); }

bool ReportsModel::Start(const QString& commandLine)
{
    const ProfileFile settings(settingsPath_);
    QString path = commandLine;
    // Quotes are stripped, so a quoted command-line path is used as it stands.
    path.remove(QLatin1Char('"'));
    if (HasGroupExtension(path)) {
        // A relative path would name another file once the program starts
        // elsewhere, and it is remembered in the settings.
        path = QFileInfo(path).absoluteFilePath();
    }
    rememberedPath_ = settings.ReadString(kSection, kLoadPath);
    // A first start is one with no command line and no remembered group path.
    firstStart_ = commandLine.trimmed().isEmpty() && !HasGroupExtension(rememberedPath_);
    // A command line naming no group file falls back to the remembered path, which may itself name
    // none.
    if (!HasGroupExtension(path))
        path = rememberedPath_;
    GroupData& group = Group();
    group.groupPath = path;
    lastRegistered_ = settings.ReadString(kSection, kPost);
    windowSize_ = ParseWindowSize(settings.ReadString(kWindowSection, kWindowSize));
    group.isAllocated = false;
    startDirectory_ = QDir::currentPath();
    group.language = LoadResString(IDS_LANGUAGE);
    group.DeriveReportPeriod(session_.Today());
    filterNotReported_ = false;
    filterIrregular_ = false;
    // Without a group path nothing is opened and Start reports false; the defaults set above still
    // hold.
    if (!HasGroupExtension(group.groupPath))
        return false;
    const LoadStatus status = session_.OpenAtStart();
    // Only a file found missing is recorded, so that WriteSettings can keep the path remembered
    // before.
    if (status == LoadStatus::NotOpened && KindOfFile(group.groupPath) == FileKind::Missing)
        missingAtStart_ = group.groupPath;
    // Only running out of memory fails the start; a group that did not open still lets the window
    // come up.
    return status != LoadStatus::LowMemory;
}

void ReportsModel::Exit()
{
    session_.Close();
    lines_.clear();
    WriteSettings();
}

void ReportsModel::WriteSettings()
{
    const GroupData& group = Group();
    QString loadPath = group.groupPath;
    // A file named but not there is not remembered in place of the one
    // remembered before, which stays, even when it is the one not found: a
    // USB stick not plugged in at this start may be at the next.
    if (!missingAtStart_.isEmpty() && group.groupPath == missingAtStart_)
        loadPath = rememberedPath_;
    ProfileFile settings(settingsPath_);
    settings.WriteString(kSection, kLoadPath, loadPath);
    settings.WriteString(kSection, kPost, lastRegistered_);
    // The size is written only when one is known.
    if (windowSize_)
        settings.WriteString(kWindowSection, kWindowSize, FormatWindowSize(*windowSize_));
    settings.Save();
}

const std::vector<PublisherLine>& ReportsModel::FillList()
{
    const GroupData& group = Group();
    lines_.clear();
    const QDate today = session_.Today();
    for (int i = 1; i <= group.publisherCount; ++i) {
        // The filters combine: a publisher is listed only when it passes every filter that is on.
        if (filterNotReported_ && !group.IsNotReported(i, group.reportMonth, group.yearSlot))
            continue;
        if (filterIrregular_ && PublisherActivity(group, i, today) == Activity::Active)
            continue;
        lines_.push_back({Decode(group.GetDisplayName(i, true)), i});
    }
    // A selection beyond the new list falls back to the first row; with an empty list the bound is
    // -1, so any selection of 0 or above resets to 0.
    if (selectedIndex_ > static_cast<int>(lines_.size()) - 1)
        selectedIndex_ = 0;
    return lines_;
}

int ReportsModel::RecordAt(int row) const
{
    // Rows outside the list give record 0, which callers read as no publisher.
    return row >= 0 && row < static_cast<int>(lines_.size()) ? lines_[static_cast<std::size_t>(row)].record : 0;
}

std::optional<SelectionView> ReportsModel::UpdateSelection(int row)
{
    const GroupData& group = Group();
    // With fewer than two publishers or an empty list, no selection details are shown.
    if (group.publisherCount < 2 || lines_.empty())
        return std::nullopt;
    // The row is remembered even when it maps to no record.
    selectedIndex_ = row;
    const int r = RecordAt(row);
    if (r == 0)
        return std::nullopt;

    SelectionView view;
    view.okText = FormatMessage(LoadResString(IDS_ENTER_REPORT), Decode(group.GetDisplayName(r, false)));
    view.reminderVisible = OffersReminder(group, r, contacts_); // refreshes the contact cache
    view.phoneVisible = contacts_.phoneCount > 0;
    // phoneCursor picks which of the contact's numbers is shown; the next-phone button shows only
    // from two numbers up.
    if (view.phoneVisible)
        view.phoneNumber = Decode(contacts_.phones[contacts_.phoneCursor]);
    view.nextPhoneVisible = contacts_.phoneCount >= 2;
    if (view.reminderVisible)
        view.reminderText = FormatMessage(LoadResString(IDS_REMINDER_BUTTON), Decode(contacts_.selectedEmail));
    return view;
}

StatusView ReportsModel::Status() const
{
    const GroupData& group = Group();
    const QString month = GetMonthName(group.reportMonth, false, group.language);
    const QString caption = QStringLiteral("%1 %2").arg(LoadResString(IDS_GROUP), QString::number(group.groupNumber));
    StatusView view;
    view.title = QStringLiteral("%1 - %2 ").arg(FormatMessage(LoadResString(IDS_REPORTS_OF), month), caption);
    // A read-only group says so in the title in place of the unsaved mark, so the title never
    // shows both.
    if (!session_.ReadOnlyReason().isEmpty())
        view.title += LoadResString(IDS_TITLE_READ_ONLY);
    else if (session_.Unsaved())
        view.title += LoadResString(IDS_TITLE_UNSAVED);
    view.notReportedLine =
        QStringLiteral("%1 = %2").arg(FormatMessage(LoadResString(IDS_NOT_REPORTED_IN), month),
                                      QString::number(group.CountNotReported(group.reportMonth, group.yearSlot)));
    view.totalLine =
        QStringLiteral("%1 = %2").arg(LoadResString(IDS_TOTAL_PUBLISHERS), QString::number(group.publisherCount));
    view.lastRegistered = lastRegistered_;
    view.sendVisible = !lines_.empty();
    view.filterVisible = group.publisherCount != 0;
    return view;
}

std::optional<int> ReportsModel::RecordForEntry(int row)
{
    if (lines_.empty())
        return std::nullopt;
    selectedIndex_ = row;
    // A negative row still updates the selection but names no record.
    if (row < 0)
        return std::nullopt;
    const int r = RecordAt(row);
    return r == 0 ? std::nullopt : std::optional<int>(r);
}

QString ReportsModel::OpenDialogDirectory() const
{
    const QString& path = Group().groupPath;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // The group's folder is offered when the path is longer than eight characters, has a slash
    // past its first two, and the file opens for reading; otherwise the start directory is
    // offered.
    if (path.size() > 8 && slash > 1) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            return path.left(slash);
    }
    return startDirectory_;
}

bool ReportsModel::OpenGroup(const QString& path, Questions& ask)
{
    if (!session_.OpenGroup(path, ask))
        return false;
    // A newly opened group starts with no last registered post.
    lastRegistered_.clear();
    return true;
}

QString ReportsModel::HelpText() const
{
    QString text;
    for (int id = IDS_HELP_FIRST; id <= IDS_HELP_LAST; ++id) {
        text += LoadResString(id);
        // After the notes, where the credit hours are typed.
        if (id == IDS_HELP_NOTES)
            text += CreditRuleHelp();
    }
    return text;
}

} // namespace rekol
