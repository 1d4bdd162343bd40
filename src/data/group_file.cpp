#include "data/group_data.h"
#include "fs/regular_file.h"
#include "fs/safe_write.h"
#include "res/string_table.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>
#include <new>
#include <utility>

namespace rekol {
namespace {

// Reads up to `size` bytes into `target`, in as many reads as the device
// needs; bytes the device does not have stay as they are (zero in freshly
// cleared buffers). False when the device fails: that is not a short file.
bool ReadInto(QIODevice& device, std::uint8_t* target, std::size_t size)
{
    const auto wanted = static_cast<qint64>(size);
    qint64 done = 0;
    while (done < wanted) {
        const qint64 got = device.read(reinterpret_cast<char*>(target) + done, wanted - done);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        done += got;
    }
    return true;
}

// What a load replaces in the open group, set aside until the new group has
// been read in full.
struct OpenGroup {
    std::vector<PublisherRecord> records;
    std::vector<NoteEntry> notes;
    std::uint16_t publisherCount;
    std::uint16_t noteCount;
    std::uint8_t reportMonth;
    std::uint8_t yearSlot;
    std::uint8_t groupNumber;
    bool isAllocated;
};

OpenGroup SetAside(GroupData& group)
{
    OpenGroup kept{std::move(group.records), std::move(group.notes), group.publisherCount, group.noteCount,
                   group.reportMonth,        group.yearSlot,         group.groupNumber,    group.isAllocated};
    group.FreeGroupBuffers();
    group.publisherCount = 0;
    group.noteCount = 0;
    return kept;
}

void PutBack(GroupData& group, OpenGroup&& kept)
{
    group.records = std::move(kept.records);
    group.notes = std::move(kept.notes);
    group.publisherCount = kept.publisherCount;
    group.noteCount = kept.noteCount;
    group.reportMonth = kept.reportMonth;
    group.yearSlot = kept.yearSlot;
    group.groupNumber = kept.groupNumber;
    group.isAllocated = kept.isAllocated;
}

} // namespace

LoadStatus GroupData::LoadGroupFile(const QString& path)
{
    // Refused before anything changes, so the group open before stays.
    if (const QString refusal = NotRegularFileMessage(path); !refusal.isEmpty()) {
        loadError_ = refusal;
        Show(refusal, MessageButtons::Ok, MessageIcon::Warning);
        return LoadStatus::NotRegularFile;
    }
    const std::unique_ptr<QIODevice> file = openFile(path);
    if (!file->open(QIODevice::ReadOnly)) {
        loadError_ = file->errorString();
        groupFileStamp = FileStamp();
        publisherCount = 0;
        noteCount = 0;
        if (isAllocated)
            FreeGroupBuffers();
        return LoadStatus::NotOpened;
    }
    const LoadStatus status = LoadGroupFrom(*file, path);
    if (status == LoadStatus::Loaded && publisherCount != 0)
        groupFileStamp = FileStamp::Of(*file);
    return status;
}

LoadStatus GroupData::LoadGroupFrom(QIODevice& device, const QString& path)
{
    const QDate today = clock();
    loadError_.clear();

    PublisherRecord header;
    if (!ReadInto(device, header.bytes.data(), layout::RecordSize))
        return RefuseUnreadable(device, path);
    const auto countByte = static_cast<std::int8_t>(header.bytes[layout::HeaderPublisherCount]);
    const std::uint8_t month = header.bytes[layout::HeaderReportMonth];
    // Refused before anything changes, so the group open before stays.
    if (countByte < 0 || month > 11) {
        loadError_ = countByte < 0 ? FormatMessage(LoadResString(IDS_BAD_PUBLISHER_COUNT), QDir::toNativeSeparators(path),
                                                   QString::number(header.bytes[layout::HeaderPublisherCount]))
                                   : FormatMessage(LoadResString(IDS_BAD_REPORT_MONTH), QDir::toNativeSeparators(path),
                                                   QString::number(month));
        Show(loadError_, MessageButtons::Ok, MessageIcon::Warning);
        return LoadStatus::OutsideFormat;
    }

    // Not released yet: a device that fails half-way gets it back unchanged,
    // so a truncated group can never be saved over its file.
    OpenGroup before = SetAside(*this);

    publisherCount = static_cast<std::uint16_t>(countByte);
    groupNumber = header.bytes[layout::HeaderGroupNumber];
    noteCount = header.Word(layout::HeaderNoteCount);
    reportMonth = month;
    if (reportMonth == 0 && startMonth == 11)
        yearSlot = static_cast<std::uint8_t>(today.year() % 2);

    if (!AllocGroupBuffers()) {
        publisherCount = 0;
        noteCount = 0;
        loadError_ = LoadResString(IDS_LOW_MEMORY);
        return LoadStatus::LowMemory;
    }

    records[0] = header;
    bool read = true;
    for (int i = 1; read && i <= publisherCount && !device.atEnd(); ++i)
        read = ReadInto(device, Record(i).bytes.data(), layout::RecordSize);
    for (int k = 1; read && k <= noteCount && !device.atEnd(); ++k)
        read = ReadInto(device, Note(k).data(), layout::NoteSize);
    if (!read) {
        PutBack(*this, std::move(before));
        return RefuseUnreadable(device, path);
    }

    if (publisherCount != 0) {
        ScrambleRecords(-1);
        groupPath = path;
    }
    return LoadStatus::Loaded;
}

LoadStatus GroupData::RefuseUnreadable(const QIODevice& device, const QString& path)
{
    loadError_ = device.errorString();
    Show(FormatMessage(LoadResString(IDS_READ_FILE_ERROR), QDir::toNativeSeparators(path), loadError_),
         MessageButtons::Ok, MessageIcon::Warning);
    return LoadStatus::ReadError;
}

QByteArray GroupData::SerializeGroup() const
{
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(records.size() * layout::RecordSize + noteCount * layout::NoteSize));
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The copy is scrambled, so the texts in memory stay plain.
        PublisherRecord stored = records[i];
        if (i == 0)
            stored.SetWord(layout::HeaderNoteCount, noteCount);
        else if (i <= publisherCount)
            ScrambleRecord(+1, stored);
        bytes.append(reinterpret_cast<const char*>(stored.bytes.data()), layout::RecordSize);
    }
    for (std::size_t k = 0; k < noteCount; ++k)
        bytes.append(reinterpret_cast<const char*>(notes[k].data()), layout::NoteSize);
    return bytes;
}

bool GroupData::SaveGroupFile(const QString& path, QString* why) const
{
    return WriteGroup(path, SerializeGroup(), why, SaveMessage::Show);
}

bool GroupData::WriteGroup(const QString& path, const QByteArray& bytes, QString* why, SaveMessage message) const
{
    const bool show = message == SaveMessage::Show;
    if (publisherCount < 2) {
        if (show)
            Show(LoadResString(IDS_GROUP_TOO_SMALL));
        if (why)
            *why = LoadResString(IDS_GROUP_TOO_SMALL);
        return false;
    }
    QString reason;
    const bool ok = WriteFileSafely(path, bytes, &reason);
    if (why)
        *why = reason;
    if (!ok && show)
        ReportCreateFileError(path, reason);
    return ok;
}

SaveBack GroupData::SaveGroupBack(ChangedFile whenChanged, QString* why, SaveMessage message)
{
    if (whenChanged == ChangedFile::Refuse && GroupFileOnDisk() == DiskState::Changed)
        return SaveBack::ChangedOnDisk;
    const QByteArray bytes = SerializeGroup();
    if (!WriteGroup(groupPath, bytes, why, message))
        return SaveBack::NotSaved;
    groupFileStamp = FileStamp::Of(bytes);
    return SaveBack::Saved;
}

bool GroupData::AllocGroupBuffers()
{
    isAllocated = false;
    try {
        records.assign(static_cast<std::size_t>(publisherCount) + 1, PublisherRecord{});
        notes.assign(static_cast<std::size_t>(noteCount) + 100, NoteEntry{});
    } catch (const std::bad_alloc&) {
        FreeGroupBuffers();
        Show(LoadResString(IDS_LOW_MEMORY));
        return false;
    }
    isAllocated = true;
    return true;
}

void GroupData::FreeGroupBuffers()
{
    std::vector<PublisherRecord>().swap(records);
    std::vector<NoteEntry>().swap(notes);
    isAllocated = false;
}

void GroupData::ReportCreateFileError(const QString& path, const QString& reason) const
{
    const QString full = QFileInfo(path).isAbsolute() ? path : QDir::currentPath() + QLatin1Char('/') + path;
    const QString text = FormatMessage(LoadResString(IDS_CREATE_FILE_ERROR), QDir::toNativeSeparators(full));
    if (reason.isEmpty())
        Show(text);
    else
        messages_->ShowFailure(text, reason);
}

} // namespace rekol
