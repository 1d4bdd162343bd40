#pragma once

#include "fs/file_stamp.h"
#include "data/layout.h"
#include "data/message_sink.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;

namespace rekol {

// One value of a month cell, as the screen table and the printed form ask
// for it.
enum CellKind : int {
    CellPubs = 0,
    CellVideos = 1,
    CellHours = 2,
    CellReturnVisits = 3,
    CellStudies = 4,
};

// The telephone numbers and e-mail address of the publisher selected in the
// main window, as the dial and reminder buttons use them.
struct ContactCache {
    std::array<QByteArray, 3> phones; // the usable numbers, in record order
    std::uint8_t phoneCount = 0;
    std::uint8_t phoneCursor = 0;     // the number shown and dialed
    QByteArray selectedEmail;         // empty unless a reminder may go
};

enum class LoadStatus {
    Loaded,        // the file was read (possibly shorter than its counts promise)
    NotOpened,     // no such file or no permission: the group is now empty
    OutsideFormat, // refused with a message; the group open before is unchanged
    LowMemory,     // buffers could not be had: the group is now empty
    ReadError,     // the device failed while reading; the group open before is unchanged
    NotRegularFile, // a FIFO, a device, a folder: refused with a message; the group open before is unchanged
};

// How saving the group back into its own file ended.
enum class SaveBack {
    Saved,
    NotSaved,      // refused or failed, with the program's message
    ChangedOnDisk, // another program has replaced the file since it was read: nothing written, nothing shown
};

// What saving back does with a file that another program has replaced since
// it was read.
enum class ChangedFile { Refuse, Replace };

// Whether a save that fails shows its message (1231, 1232) itself, or leaves
// that to a caller that retries and says it once.
enum class SaveMessage { Show, Quiet };

// The open group: the records of the group file with their texts plain, the
// note table and the report period. Publishers are addressed by their record
// number i = 1 .. publisherCount; months are 0 (January) .. 11.
class GroupData {
public:
    explicit GroupData(MessageSink& messages);

    // --- file (load, save, scrambling) ---
    LoadStatus LoadGroupFile(const QString& path);
    // Reads a group from an open device; `path` names it in messages.
    LoadStatus LoadGroupFrom(QIODevice& device, const QString& path);
    // Why the last load did not load its file, in words a person can read;
    // empty after a load that succeeded.
    QString errorString() const { return loadError_; }
    // Writes the group to `path` (see WriteFileSafely); a failure shows
    // message 1231 (or 1232 for a group too small to save) and leaves the
    // reason in `why`.
    bool SaveGroupFile(const QString& path, QString* why = nullptr) const;
    // Saves the group back into the file it was read from (groupPath) and
    // notes what the file holds now. Before that it looks whether the file
    // is still the one read (GroupFileOnDisk): one that another program has
    // replaced is written over only with ChangedFile::Replace; one that was
    // deleted is written again.
    SaveBack SaveGroupBack(ChangedFile whenChanged, QString* why = nullptr,
                           SaveMessage message = SaveMessage::Show);
    // How the file at groupPath stands against what was read from it or last
    // saved into it.
    DiskState GroupFileOnDisk() const { return CompareWithDisk(groupPath, groupFileStamp); }
    // The bytes a save writes; the group itself is left as it is.
    QByteArray SerializeGroup() const;
    bool AllocGroupBuffers();
    void FreeGroupBuffers();
    void ScrambleRecords(int direction);
    // Message 1231 for `path`, with the reason under it when there is one.
    void ReportCreateFileError(const QString& path, const QString& reason = {}) const;

    // --- report period ---
    // Sets reportMonth, startMonth and yearSlot from the local date at start-up.
    void DeriveReportPeriod(QDate today);

    // --- queries ---
    QByteArray GetDisplayName(int i, bool listForm) const;
    // Fills `cache` with publisher i's usable numbers (cursor on the first)
    // and the address a reminder may go to; returns the number count.
    int CollectContacts(int i, ContactCache& cache) const;
    QByteArray GetFormPhone(int i, int which) const;
    // The usable telephone numbers of publisher i, in record order.
    std::vector<QByteArray> UsablePhones(int i) const;
    std::uint16_t GetReportCell(int i, int m, int s, CellKind kind) const;
    // The note entry linked to publisher i's month m in slot s, its text in
    // `out`. A month without one: 0 when `lookupOnly`, else the entry after
    // the last one in use, which counts only once a text is stored there; 0
    // and message 1033 when the table is full.
    std::uint16_t FindNote(int i, int m, int s, QByteArray* out, bool lookupOnly) const;
    void SetLateFlag(int i, int m);
    bool IsLateFlagSet(int i, int m) const;
    bool IsNotReported(int i, int m, int s) const;
    int CountNotReported(int m, int s) const;

    // The secretary's address in the header, read up to its NUL.
    QByteArray SecretaryEmail() const;
    PublisherRecord& Record(int i) { return records[static_cast<std::size_t>(i)]; }
    const PublisherRecord& Record(int i) const { return records[static_cast<std::size_t>(i)]; }
    NoteEntry& Note(int k) { return notes[static_cast<std::size_t>(k - 1)]; }
    const NoteEntry& Note(int k) const { return notes[static_cast<std::size_t>(k - 1)]; }
    // Makes sure note entries 1 .. count exist in the table.
    void EnsureNoteCapacity(int count);
    // Shows a message through the program's message sink.
    MessageAnswer Show(const QString& text, MessageButtons buttons = MessageButtons::Ok,
                       MessageIcon icon = MessageIcon::None) const;

    // --- state ---
    std::vector<PublisherRecord> records; // record 0 is the header
    std::vector<NoteEntry> notes;         // entry k is notes[k - 1]
    std::uint16_t publisherCount = 0;
    std::uint16_t noteCount = 0;
    std::uint8_t reportMonth = 0;
    std::uint8_t startMonth = 0;
    std::uint8_t yearSlot = 0;
    std::uint8_t groupNumber = 0;
    QString groupPath;
    // What the file at groupPath held when it was read or last saved back.
    FileStamp groupFileStamp;
    QString language = QStringLiteral("esp");
    bool isAllocated = false;

    // The local date; replaced in tests and by `--today`.
    std::function<QDate()> clock = [] { return QDate::currentDate(); };
    // The device a group file is read from, not yet open: a QFile; replaced
    // in tests by one that fails.
    std::function<std::unique_ptr<QIODevice>(const QString& path)> openFile;

private:
    LoadStatus RefuseUnreadable(const QIODevice& device, const QString& path);
    bool WriteGroup(const QString& path, const QByteArray& bytes, QString* why, SaveMessage message) const;

    MessageSink* messages_;
    QString loadError_;
};

// Trims blanks around `email` in place; true when what remains has a '@'
// after its first character and a '.' after the '@'.
bool IsEmailUsable(QByteArray& email);

// Applies the text scrambling of the file format to one record in place:
// direction +1 before writing, -1 after reading and after writing.
void ScrambleRecord(int direction, PublisherRecord& record);

} // namespace rekol
