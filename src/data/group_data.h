#pragma once

#include "data/layout.h"
#include "res/failure.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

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

// The open group: the records of the group file with their texts plain, the
// note table and the report period. Publishers are addressed by their record
// number i = 1 .. publisherCount; months are 0 (January) .. 11. A plain
// model: it reads and writes no file (GroupFile does) and shows nothing.
class GroupData {
public:
    // --- buffers and scrambling ---
    // Makes records 0 .. publisherCount and room for noteCount notes and
    // 100 more, all cleared; message 2509 when they cannot be
    // had, the buffers then released.
    std::optional<Failure> AllocGroupBuffers();
    void FreeGroupBuffers();
    void ScrambleRecords(int direction);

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
    // the last one in use, which counts only once a text is stored there;
    // 0 when the table is full (message 1033 is the caller's to show).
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

    // --- state ---
    std::vector<PublisherRecord> records; // record 0 is the header
    std::vector<NoteEntry> notes;         // entry k is notes[k - 1]
    std::uint16_t publisherCount = 0;
    std::uint16_t noteCount = 0;
    std::uint8_t reportMonth = 0;
    std::uint8_t startMonth = 0;
    std::uint8_t yearSlot = 0;
    std::uint8_t groupNumber = 0;
    // The file the group was read from, or saved into last.
    QString groupPath;
    QString language = QStringLiteral("esp");
    bool isAllocated = false;
};

// Trims blanks around `email` in place; true when what remains has a '@'
// after its first character and a '.' after the '@'.
bool IsEmailUsable(QByteArray& email);

// Applies the text scrambling of the file format to one record in place:
// direction +1 before writing, -1 after reading and after writing.
void ScrambleRecord(int direction, PublisherRecord& record);

} // namespace rekol
