// What the open group leaves behind when the program must end without
// saving it, and what an earlier run left, offered when the group opens.
#include "main/changed_publishers.h"
#include "main/recovery_folder.h"
#include "main/group_session.h"
#include "data/code_page.h"
#include "data/report_period.h"
#include "fs/regular_file.h"
#include "res/string_table.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

namespace rekol {
namespace {

QByteArray ReadCopy(const QString& path)
{
    RegularFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void GroupSession::KeepForRecovery()
{
    // A file that still holds the group as it stands loses nothing, though
    // it could not be written again.
    if (file_.OnDisk() == DiskState::Unchanged && FileStamp::Of(GroupFile::Serialize(group_)) == file_.Stamp())
        return;
    endsUnsaved_ = true;
    const QString file = QDir::toNativeSeparators(group_.groupPath);
    // The copy the open group came from is what this one supersedes.
    const QString replace = recoveryCopy_.isEmpty() ? recoveredFrom_ : recoveryCopy_;
    QString why;
    const QString copy =
        RecoveryFolder(group_.groupPath).WriteCopy(group_, file_.Stamp(), QDateTime::currentDateTime(), replace, &why);
    if (copy.isEmpty()) {
        notices_ << FormatMessage(LoadResString(IDS_RECOVERY_FAILED), file, why);
        return;
    }
    recoveryCopy_ = copy;
    if (recoveredFrom_ == copy)
        recoveredFrom_.clear();
    notices_ << FormatMessage(LoadResString(IDS_RECOVERY_WRITTEN), file, QDir::toNativeSeparators(copy));
}

void GroupSession::ForgetRecoveryCopies()
{
    for (QString* copy : {&recoveryCopy_, &recoveredFrom_}) {
        if (!copy->isEmpty())
            RecoveryFolder::RemoveCopy(*copy);
        copy->clear();
    }
    endsUnsaved_ = false;
}

bool GroupSession::OfferRecoveryCopy(Questions& ask)
{
    if (!SavesBack())
        return false;
    for (const RecoveryCopy& copy : RecoveryFolder(group_.groupPath).Copies()) {
        if (copy.path == recoveryCopy_ || copy.path == recoveredFrom_)
            continue;
        const QByteArray bytes = ReadCopy(copy.path);
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        // Only offered when it reads: why it does not goes nowhere.
        GroupData recovered;
        if (bytes.isEmpty() || GroupFile::Read(buffer, copy.path).ApplyTo(recovered, clock_()) != LoadStatus::Loaded ||
            recovered.publisherCount == 0)
            continue;
        const int changed = ChangedPublishers(recovered, group_);
        if (changed == 0) {
            RecoveryFolder::RemoveCopy(copy.path);
            continue;
        }
        const QString text = FormatMessage(LoadResString(changed == 1 ? IDS_RECOVERED_ONE : IDS_RECOVERED_MANY),
                                           QString::number(changed), QDir::toNativeSeparators(copy.path)) +
                             QStringLiteral("\n\n") + LoadResString(IDS_RECOVERY_CHOICES);
        switch (ask.Choose(text, {LoadResString(IDS_OPEN_RECOVERY), LoadResString(IDS_DISCARD_RECOVERY),
                                  LoadResString(IDS_KEEP_RECOVERY)})) {
        case 0:
            if (!TakeRecoveredGroup(bytes, copy.path, copy.stamp))
                return false;
            SaveOpenGroup(&ask);
            return true;
        case 1:
            RecoveryFolder::RemoveCopy(copy.path);
            break;
        default:
            // The others wait with it.
            return false;
        }
    }
    return false;
}

bool GroupSession::TakeRecoveredGroup(const QByteArray& bytes, const QString& path, const FileStamp& stamp)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // Read as the group of its file: a read that fails leaves the group as
    // it was.
    GroupRead read = GroupFile::Read(buffer, group_.groupPath);
    if (read.failure)
        messages_.Show(*read.failure);
    if (std::move(read).ApplyTo(group_, clock_()) != LoadStatus::Loaded)
        return false;
    // A change to the file since the copy was written is asked about at
    // the next save, as any change behind the program's back.
    if (stamp.IsTaken())
        file_.SetStamp(stamp);
    recoveredFrom_ = path;
    unsaved_ = true;
    return true;
}

} // namespace rekol
