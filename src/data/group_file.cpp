/*
 * Reads and writes group files. Read refuses anything but a regular file before opening it, then
 * reads the header record and checks its publisher count and report month. It sizes the buffers
 * from the header counts, reads the records and notes, and unscrambles the texts. The result comes
 * back as a GroupRead, which ApplyTo moves into the open group. A save refuses groups under two
 * publishers, writes a scrambled copy with the live note count through WriteFileSafely, and stamps
 * the written bytes so a later Save can tell whether another program replaced the file.
 */
#include "data/group_file.h"
#include "fs/regular_file.h"
#include "res/string_table.h"

#include <QDir>
#include <QFileInfo>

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
        // A read may return fewer bytes than asked, so each one goes on from the offset already
        // filled.
        const qint64 got = device.read(reinterpret_cast<char*>(target) + done, wanted - done);
        if (got < 0)
            return false;
        // Zero bytes means end of data: the rest of the target keeps its cleared bytes, which is
        // how a short file still loads.
        if (got == 0)
            break;
        done += got;
    }
    return true;
}

Failure Message(int id, QStringList arguments, MessageIcon icon = MessageIcon::Warning)
{
    Failure failure;
    failure.message = id;
    failure.arguments = std::move(arguments);
    failure.icon = icon;
    return failure;
}

GroupRead Unreadable(const QIODevice& device, const QString& path)
{
    GroupRead read;
    read.status = LoadStatus::ReadError;
    read.reason = device.errorString();
    // The device's own error text is kept as the reason and also fills the second argument of the
    // message, after the path.
    read.failure = Message(IDS_READ_FILE_ERROR, {QDir::toNativeSeparators(path), read.reason});
    return read;
}

GroupRead Refused(LoadStatus status, const Failure& failure)
{
    GroupRead read;
    read.status = status;
    read.failure = failure;
    // The reason is the failure's own text, so a caller that shows only the reason still gives the
    // program's message.
    read.reason = failure.Text();
    return read;
}

// Message 1231, the path in full, and the reason under it.
Failure CreateFileFailure(const QString& path, const QString& reason)
{
    // A relative path is completed with the working folder so that the message names the file in
    // full, e.g. "g.dat" opened from /data becomes /data/g.dat.
    const QString full = QFileInfo(path).isAbsolute() ? path : QDir::currentPath() + QLatin1Char('/') + path;
    Failure failure = Message(IDS_CREATE_FILE_ERROR, {QDir::toNativeSeparators(full)},
                              reason.isEmpty() ? MessageIcon::None : MessageIcon::Warning);
    failure.reason = reason;
    return failure;
}

std::optional<Failure> TooSmall(const GroupData& group)
{
    // At least two publishers are needed; a group of 0 or 1 gets the too-small message without an
    // icon.
    if (group.publisherCount >= 2)
        return std::nullopt;
    return Message(IDS_GROUP_TOO_SMALL, {}, MessageIcon::None);
}

} // namespace

LoadStatus GroupRead::ApplyTo(GroupData& open, QDate today) &&
{
    switch (status) {
    // LowMemory takes the read's fields as well: its counts are zero and its buffers released, so
    // the open group ends up empty but keeps the header's group number and month.
    case LoadStatus::Loaded:
    case LoadStatus::LowMemory:
        open.records = std::move(group.records);
        open.notes = std::move(group.notes);
        open.publisherCount = group.publisherCount;
        open.noteCount = group.noteCount;
        open.groupNumber = group.groupNumber;
        open.reportMonth = group.reportMonth;
        open.isAllocated = group.isAllocated;
        // A January file while December is collected: the secretary has
        // moved on to this year's January.
        if (open.reportMonth == 0 && open.startMonth == 11)
            open.yearSlot = static_cast<std::uint8_t>(today.year() % 2);
        // A header-only file with no publishers leaves the open group's previous path in place.
        if (group.publisherCount != 0)
            open.groupPath = group.groupPath;
        break;
    case LoadStatus::NotOpened:
        open.publisherCount = 0;
        open.noteCount = 0;
        // The counts are zeroed either way; the buffers are freed only when they are held.
        if (open.isAllocated)
            open.FreeGroupBuffers();
        break;
    case LoadStatus::OutsideFormat:
    case LoadStatus::ReadError:
    case LoadStatus::NotRegularFile:
        break;
    }
    return status;
}

GroupFile::GroupFile(QString path)
    : openFile([](const QString& name) { return std::make_unique<RegularFile>(name); })
    , path_(std::move(path))
{
}

std::optional<Failure> GroupFile::Lock(std::chrono::milliseconds wait)
{
    Failure why;
    if (lock_.Take(path_, wait, &why))
        return std::nullopt;
    return why;
}

void GroupFile::Unlock() { lock_.Release(); }

GroupRead GroupFile::Read()
{
    // Refused before anything is opened: a FIFO would hold the program.
    if (const std::optional<Failure> refused = NotRegularFile(path_))
        return Refused(LoadStatus::NotRegularFile, *refused);
    const std::unique_ptr<QIODevice> file = openFile(path_);
    // A file that will not open clears the stamp; the group is then emptied once the caller
    // applies the read.
    if (!file->open(QIODevice::ReadOnly)) {
        stamp_ = FileStamp();
        GroupRead read;
        read.status = LoadStatus::NotOpened;
        read.reason = file->errorString();
        return read;
    }
    GroupRead read = Read(*file, path_);
    // Only a full load with publishers becomes the stamp; a header-only file or a failed read
    // leaves the earlier stamp.
    if (read.status == LoadStatus::Loaded && read.group.publisherCount != 0)
        stamp_ = FileStamp::Of(*file);
    return read;
}

GroupRead GroupFile::Read(QIODevice& device, const QString& path)
{
    PublisherRecord header;
    if (!ReadInto(device, header.bytes.data(), layout::RecordSize))
        return Unreadable(device, path);
    // The count byte is taken as signed, so 128 or more comes out negative and is refused (200
    // reads as -56), which caps a group at 127 publishers.
    const auto countByte = static_cast<std::int8_t>(header.bytes[layout::HeaderPublisherCount]);
    const std::uint8_t month = header.bytes[layout::HeaderReportMonth];
    if (countByte < 0)
        return Refused(LoadStatus::OutsideFormat,
                       Message(IDS_BAD_PUBLISHER_COUNT, {QDir::toNativeSeparators(path),
                                                         QString::number(header.bytes[layout::HeaderPublisherCount])}));
    if (month > 11)
        return Refused(LoadStatus::OutsideFormat,
                       Message(IDS_BAD_REPORT_MONTH, {QDir::toNativeSeparators(path), QString::number(month)}));

    GroupRead read;
    GroupData& group = read.group;
    group.publisherCount = static_cast<std::uint16_t>(countByte);
    group.groupNumber = header.bytes[layout::HeaderGroupNumber];
    group.noteCount = header.Word(layout::HeaderNoteCount);
    group.reportMonth = month;
    // The allocation clears every record and note, so whatever a short file lacks stays zero.
    if (std::optional<Failure> lowMemory = group.AllocGroupBuffers()) {
        group.publisherCount = 0;
        group.noteCount = 0;
        read.status = LoadStatus::LowMemory;
        read.reason = lowMemory->Text();
        read.failure = std::move(lowMemory);
        return read;
    }

    group.records[0] = header;
    bool whole = true;
    // Stops at end of data as well as on a failure: a truncated file loads with its missing
    // records and notes left cleared, and only a device error fails the read.
    for (int i = 1; whole && i <= group.publisherCount && !device.atEnd(); ++i)
        whole = ReadInto(device, group.Record(i).bytes.data(), layout::RecordSize);
    for (int k = 1; whole && k <= group.noteCount && !device.atEnd(); ++k)
        whole = ReadInto(device, group.Note(k).data(), layout::NoteSize);
    if (!whole)
        return Unreadable(device, path);

    // A header-only file is neither unscrambled nor given a path, so ApplyTo keeps the open
    // group's path.
    if (group.publisherCount != 0) {
        group.ScrambleRecords(-1);
        group.groupPath = path;
    }
    return read;
}

SaveResult GroupFile::Save(const GroupData& group, ChangedFile whenChanged, const BeforeReplace& beforeReplace)
{
    // The disk is checked only when refusing; with Replace a changed file is simply written over.
    if (whenChanged == ChangedFile::Refuse && OnDisk() == DiskState::Changed)
        return {SaveBack::ChangedOnDisk, std::nullopt};
    if (std::optional<Failure> refused = TooSmall(group))
        return {SaveBack::NotSaved, std::move(refused)};
    const QByteArray bytes = Serialize(group);
    QString reason;
    if (!WriteFileSafely(path_, bytes, &reason, beforeReplace))
        return {SaveBack::NotSaved, CreateFileFailure(path_, reason)};
    // The stamp comes from the bytes just written, so the next OnDisk compares against exactly
    // this save.
    stamp_ = FileStamp::Of(bytes);
    return {SaveBack::Saved, std::nullopt};
}

std::optional<Failure> GroupFile::SaveAs(const GroupData& group, const QString& path)
{
    if (std::optional<Failure> refused = TooSmall(group))
        return refused;
    QString reason;
    // No stamp is taken: this file's stamp still describes the group's own file.
    if (!WriteFileSafely(path, Serialize(group), &reason))
        return CreateFileFailure(path, reason);
    return std::nullopt;
}

QByteArray GroupFile::Serialize(const GroupData& group)
{
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(group.records.size() * layout::RecordSize +
                                         group.noteCount * layout::NoteSize));
    for (std::size_t i = 0; i < group.records.size(); ++i) {
        // The copy is scrambled, so the texts in memory stay plain.
        PublisherRecord stored = group.records[i];
        // The header is written unscrambled and carries the live note count; records past
        // publisherCount are copied unchanged.
        if (i == 0)
            stored.SetWord(layout::HeaderNoteCount, group.noteCount);
        else if (i <= group.publisherCount)
            ScrambleRecord(+1, stored);
        bytes.append(reinterpret_cast<const char*>(stored.bytes.data()), layout::RecordSize);
    }
    // Only entries 1 .. noteCount are written; the spare entries at the end of the table stay out
    // of the file.
    for (std::size_t k = 0; k < group.noteCount; ++k)
        bytes.append(reinterpret_cast<const char*>(group.notes[k].data()), layout::NoteSize);
    return bytes;
}

} // namespace rekol
