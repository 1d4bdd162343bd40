/*
 * Checks what was typed in a publisher's report and stores it in the entry's private copy of the
 * record. StoreBack then decides whether to write that copy over the group's record. The Check
 * methods only show a refusal through the owner and return nothing usable; the Store methods then
 * write the cells of month m and slot s in the copy. Notes take a different path: WriteNote
 * changes the group's note table and record at once, and StoreNote puts the same link into the
 * copy, so a later StoreBack writes that link back.
 */
#include "entry/report_store.h"
#include "data/code_page.h"
#include "entry/decimal_text.h"
#include "res/string_table.h"

#include <algorithm>
#include <cstring>

namespace rekol {
namespace {

// Largest studies value CheckStudies accepts; 64 is refused with the range 0 to 63.
constexpr unsigned MaxStudies = 63;
constexpr unsigned MaxHours = 0xFFFF; // the hours cell holds 16 bits
// Year slots per month; StoreBack compares all three of month m.
constexpr int SlotCount = 3;

// The first character of `text` that the code page of `language` cannot
// hold, empty when there is none.
QString FirstUnstorable(const QString& text, const QString& language)
{
    // A high surrogate is taken together with the next unit, so a character outside the basic
    // plane is encoded and reported whole, and k then skips its second unit. An empty text returns
    // empty at once, which CheckNote reads as storable.
    for (qsizetype k = 0; k < text.size(); ++k) {
        const qsizetype n = text[k].isHighSurrogate() && k + 1 < text.size() ? 2 : 1;
        const QString c = text.mid(k, n);
        if (!EncodeAnsi(c, language))
            return c;
        k += n - 1;
    }
    return {};
}

Failure Refusal(int message, QStringList arguments = {}, MessageIcon icon = MessageIcon::Warning)
{
    Failure refusal;
    refusal.message = message;
    refusal.arguments = std::move(arguments);
    refusal.icon = icon;
    return refusal;
}

// Only space and the ASCII controls from tab through carriage return count as blanks.
bool IsBlank(QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// Strips IsBlank characters from both ends; an all-blank text gives an empty string.
QString Trimmed(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

ReportStore::ReportStore(GroupData& group, EntryOwner& owner, int recordIndex, PublisherRecord& recordCopy)
    : group_(group)
    , owner_(owner)
    , recordIndex_(recordIndex)
    , recordCopy_(recordCopy)
{
}

std::optional<unsigned> ReportStore::CheckStudies(const QString& text) const
{
    // ParseUnsigned fails on text that is no number, on an empty box and, as the tests show, on a
    // value too large to parse such as 99999999999. All of these get the not-a-number message.
    const std::optional<unsigned> v = ParseUnsigned(text);
    if (!v) {
        owner_.ShowFailure(Refusal(IDS_NOT_A_NUMBER));
        return std::nullopt;
    }
    if (*v > MaxStudies) {
        owner_.ShowFailure(Refusal(IDS_OUT_OF_RANGE, {QStringLiteral("0"), QString::number(MaxStudies)}));
        return std::nullopt;
    }
    return v;
}

std::optional<int> ReportStore::CheckHours(const QString& text) const
{
    // DecimalValue has no failure path: 1.5 reads as 1 and an empty box as 0. The only refusal is
    // therefore the range, as for 65536 or 999999999999.
    const int hours = DecimalValue(text);
    if (hours > static_cast<int>(MaxHours)) {
        owner_.ShowFailure(Refusal(IDS_OUT_OF_RANGE, {QStringLiteral("0"), QString::number(MaxHours)}));
        return std::nullopt;
    }
    return hours;
}

bool ReportStore::CheckNote(const QString& text) const
{
    // A character the file cannot hold is refused rather than replaced.
    const QString bad = FirstUnstorable(text, group_.language);
    if (bad.isEmpty())
        return true;
    owner_.ShowFailure(Refusal(IDS_NOTE_NOT_STORABLE, {bad}));
    return false;
}

StatusKind ReportStore::MonthStatus(int m, int s) const
{
    // The low two bits hold the status kind; StoreFields keeps the higher bits of the byte and
    // this method ignores them.
    return static_cast<StatusKind>(recordCopy_.StatusByte(m, s) & 3);
}

bool ReportStore::StoreFields(int m, int s, const MonthReport& report)
{
    PublisherRecord& r = recordCopy_;
    // The casts keep only the low 16 bits; CheckHours has already held hours within 0..65535.
    r.SetCell(layout::Pubs, m, s, static_cast<std::uint16_t>(report.pubs));
    r.SetCell(layout::Videos, m, s, static_cast<std::uint16_t>(report.videos));
    r.SetCell(layout::Hours, m, s, static_cast<std::uint16_t>(report.hours));
    r.SetCell(layout::ReturnVisits, m, s, static_cast<std::uint16_t>(report.returnVisits));

    // Bits 12..15 are not ours; bit 10 is cleared.
    std::uint16_t word = static_cast<std::uint16_t>((report.studies & layout::StudiesMask) |
                                                    (r.Cell(layout::StudyWord, m, s) & 0xF000));
    // Hours or studies imply participation even with the box unticked, and the returned value
    // tells the caller so.
    const bool participated = report.participated || report.hours != 0 || report.studies != 0;
    if (participated)
        word |= layout::ParticipatedBit;
    // Example: an old word 0xA405 with studies 3 and participation gives 0xA000 | ParticipatedBit
    // | 3.
    r.SetCell(layout::StudyWord, m, s, word);

    // Regular and special pioneers keep their status whatever the box shows.
    std::uint8_t& status = r.bytes[layout::StatusOffset(m, s)];
    // Only kinds Publisher and AuxPioneer follow the box. With the box ticked a byte 0xFD stays
    // 0xFD; unticked it becomes 0xFC. Bits 2..7 are never touched.
    if ((status & 3) == StatusPublisher || (status & 3) == StatusAuxPioneer)
        status = static_cast<std::uint8_t>((status & ~3) | (report.auxPioneer ? StatusAuxPioneer : 0));

    // The credit is widened into the 16-bit cell, so a high byte read from the file, as in 0x1207,
    // is written back as zero.
    r.SetCell(layout::CreditHours, m, s, report.credit);
    return participated;
}

bool ReportStore::StoreBack(int m, bool changed, bool isLate, bool notCounted)
{
    const PublisherRecord& original = group_.Record(recordIndex_);
    // Only the six report cells and the status byte of month m, in every slot, are compared. A
    // difference in the note link or in any other byte does not by itself cause a write.
    for (int s = 0; s < SlotCount; ++s) {
        for (std::size_t base : {layout::Pubs, layout::Videos, layout::Hours, layout::ReturnVisits, layout::StudyWord,
                                 layout::CreditHours})
            if (recordCopy_.Cell(base, m, s) != original.Cell(base, m, s))
                changed = true;
        if (recordCopy_.StatusByte(m, s) != original.StatusByte(m, s))
            changed = true;
    }
    // With nothing changed, the group's record stays as it is, including bytes changed there
    // behind the copy, and no late flag is set.
    if (!changed)
        return false;
    // The whole copy replaces the record, so every byte of it is written, not only month m.
    group_.Record(recordIndex_) = recordCopy_;
    if (isLate && !notCounted)
        group_.SetLateFlag(recordIndex_, m);
    return true;
}

std::uint8_t ReportStore::LoadCredit(int m, int s) const
{
    // For any other status the stored credit is ignored and 0 is used.
    if (MonthStatus(m, s) != StatusRegularPioneer)
        return 0;
    // Only the low byte is the credit: 0x1207 loads as 7.
    return static_cast<std::uint8_t>(recordCopy_.Cell(layout::CreditHours, m, s) & 0xFF);
}

CreditResult ReportStore::MonthCredit(int m, int s, int h, std::uint8_t credit, const QString& note) const
{
    return ComputeCredit(MonthStatus(m, s), h, credit, note);
}

void ReportStore::StoreCredit(int m, int s, std::uint8_t credit)
{
    recordCopy_.SetCell(layout::CreditHours, m, s, credit);
}

int ReportStore::FindNote(int m, int s, QString& note)
{
    QByteArray text;
    // Zero from the group means the table is full. The message carries no icon, and 0 is returned
    // so the caller has no entry to write.
    const int k = group_.FindNote(recordIndex_, m, s, &text, false);
    if (k == 0)
        owner_.ShowFailure(Refusal(IDS_NOTES_FULL, {}, MessageIcon::None));
    note = Trimmed(DecodeAnsi(text, group_.language));
    return k;
}

NoteStored ReportStore::StoreNote(int m, int s, int k, const QString& text)
{
    const NoteStored result = WriteNote(m, s, k, text);
    // A refused or removed note leaves the copy unlinked (0), so a later StoreBack writes that
    // into the group too.
    recordCopy_.SetCell(layout::NoteIndex, m, s,
                        static_cast<std::uint16_t>(result == NoteStored::Written ? k : 0));
    return result;
}

NoteStored ReportStore::WriteNote(int m, int s, int k, const QString& text)
{
    PublisherRecord& record = group_.Record(recordIndex_);
    // An empty text or a leading space means removal; only the month's link is cleared and the
    // entry in the table is left as it is.
    if (text.isEmpty() || text[0] == u' ') {
        record.SetCell(layout::NoteIndex, m, s, 0);
        return NoteStored::Removed;
    }
    // An entry in use is rewritten in place, also when the table is full; the
    // one after them takes a new note while the table has room.
    const int fresh = group_.noteCount + 1;
    if (k < 1 || k > fresh || (k == fresh && group_.noteCount >= layout::MaxNotes))
        return NoteStored::Refused;
    const std::optional<QByteArray> bytes = EncodeAnsi(text, group_.language);
    if (!bytes)
        return NoteStored::Refused;
    // Capacity is ensured before Note(k) is taken, because k may be one past the entries in use.
    group_.EnsureNoteCapacity(k);
    NoteEntry& entry = group_.Note(k);
    // Text longer than the entry is cut so that one byte is left for the terminating zero.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(bytes->size()), entry.size() - 1);
    std::memcpy(entry.data(), bytes->constData(), n);
    entry[n] = 0;
    entry[layout::NoteTextMax] = 0;
    // Only a new note is linked here and counted. An entry already in use reaches the record
    // through the copy's link, set by StoreNote and written by StoreBack.
    if (k == fresh) {
        record.SetCell(layout::NoteIndex, m, s, static_cast<std::uint16_t>(k));
        group_.noteCount = static_cast<std::uint16_t>(k);
    }
    return NoteStored::Written;
}

} // namespace rekol
