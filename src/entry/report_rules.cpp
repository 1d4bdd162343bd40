/*
 * Carries out the report entry's rules on one publisher record. Load reads a month from a private
 * copy of the record, works out its credit, lateness and whether a change still counts, and makes
 * it the month shown. Fields, Warnings, the Set methods and the checks then work on that month.
 * Store checks a typed report, writes its cells into the copy through StoreFields, and copies the
 * whole record over the group's through StoreBack. Notes go around the copy: KeepNote and
 * StoreNote write the group's note table and the group record's link at once. Load comes first,
 * since the other methods read month_ and slot_.
 */
#include "entry/report_rules.h"
#include "data/code_page.h"
#include "entry/decimal_text.h"
#include "res/string_table.h"

#include <algorithm>
#include <cstring>

namespace rekol {
namespace {

constexpr unsigned MaxStudies = 63;
constexpr unsigned MaxHours = 0xFFFF; // the hours cell holds 16 bits
// Slots per month that StoreBack compares between the copy and the group's record.
constexpr int SlotCount = 3;

// The first character of `text` that the code page of `language` cannot
// hold, empty when there is none.
QString FirstUnstorable(const QString& text, const QString& language)
{
    for (qsizetype k = 0; k < text.size(); ++k) {
        // A surrogate pair is tested as one character, so a character outside the basic plane is
        // reported whole; a high surrogate at the very end is tested alone.
        const qsizetype n = text[k].isHighSurrogate() && k + 1 < text.size() ? 2 : 1;
        const QString c = text.mid(k, n);
        if (!EncodeAnsi(c, language))
            return c;
        // Steps past the low surrogate already tested with its pair.
        k += n - 1;
    }
    return {};
}

// Space and the controls from tab to carriage return are blank: Trimmed strips them, and KeepNote
// treats a text made only of them as no note.
bool IsBlank(QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

QString Trimmed(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    // The second loop stops at begin, so an all-blank text gives an empty string.
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

Failure OutOfRange(unsigned high)
{
    // Names 0 and `high` as the bounds, for example 0 and 63 for studies.
    return {.message = IDS_OUT_OF_RANGE, .arguments = {QStringLiteral("0"), QString::number(high)}};
}

} // namespace

int FieldLabel(EntryField field)
{
    switch (field) {
    case EntryField::AuxPioneer:
        return IDS_STATUS_AUX;
    case EntryField::Hours:
        return IDS_ENTRY_LABEL_FIRST + 2;
    case EntryField::Studies:
        return IDS_ENTRY_LABEL_FIRST + 4;
    // Note and None have no label and fall through to 0.
    case EntryField::None:
    case EntryField::Note:
        break;
    }
    return 0;
}

ReportRules::ReportRules(GroupData& group, int recordIndex)
    : group_(group)
    , recordIndex_(recordIndex)
{
    // Any other index leaves the copy as a default record, and every later read sees that.
    if (recordIndex >= 1 && recordIndex <= group.publisherCount)
        recordCopy_ = group.Record(recordIndex);
}

QString ReportRules::DisplayName() const
{
    return DecodeAnsi(group_.GetDisplayName(recordIndex_, false), group_.language);
}

// Tests the whole byte, not only the two low bits that MonthStatus reads.
bool ReportRules::Pioneer(int month, int slot) const { return recordCopy_.StatusByte(month, slot) != 0; }

StatusKind ReportRules::MonthStatus(int m, int s) const
{
    // The status kind is the low two bits; the rest of the byte is ignored here.
    return static_cast<StatusKind>(recordCopy_.StatusByte(m, s) & 3);
}

MonthShown ReportRules::Load(int month, int slot, bool pioneer)
{
    // Set first, because MonthStatus, Fields and ApplyCredit below read month_ and slot_.
    month_ = month;
    slot_ = slot;
    const PublisherRecord& r = recordCopy_;
    MonthShown shown;
    shown.pubs = r.Cell(layout::Pubs, month, slot);
    shown.videos = r.Cell(layout::Videos, month, slot);
    shown.hours = r.Cell(layout::Hours, month, slot);
    shown.returnVisits = r.Cell(layout::ReturnVisits, month, slot);
    const std::uint16_t word = r.Cell(layout::StudyWord, month, slot);
    // One cell holds both the studies count, under the mask, and the participation bit.
    shown.studies = word & layout::StudiesMask;
    shown.participationStored = (word & layout::ParticipatedBit) != 0;
    // The hours as stored before any typing; Warnings uses them to tell whether the month was
    // already tabulated.
    loadedHours_ = shown.hours;

    const StatusKind status = MonthStatus(month, slot);
    // Only a regular pioneer's month carries credit, taken from the low byte of its cell; any
    // other status starts at 0.
    credit_ = status == StatusRegularPioneer ? static_cast<std::uint8_t>(r.Cell(layout::CreditHours, month, slot) & 0xFF)
                                             : 0;
    // A month without a note is handed the entry after the last one in use
    // while the table has room; showing it takes nothing from the table.
    QByteArray text;
    // Looks first for the month's own note. Only when it has none and the table has room is the
    // next entry handed out. Otherwise noteNumber_ stays 0 and the month reports that the table is
    // full.
    noteNumber_ = group_.FindNote(recordIndex_, month, slot, &text, true);
    if (noteNumber_ == 0 && group_.noteCount < layout::MaxNotes)
        noteNumber_ = group_.FindNote(recordIndex_, month, slot, &text, false);
    else if (noteNumber_ == 0)
        shown.failure = Failure{.message = IDS_NOTES_FULL, .icon = MessageIcon::None};
    // Blanks at both ends are dropped here, and KeepNote later compares the typed text with this
    // trimmed note.
    note_ = Trimmed(DecodeAnsi(text, group_.language));
    // The credit rule may change credit_ and note_ from the stored hours before anything is shown.
    ApplyCredit(shown.hours);

    const int reportMonth = group_.reportMonth;
    isLate_ = month != reportMonth;
    const bool special = MonthStatus(reportMonth, slot) == StatusSpecialPioneer || status == StatusSpecialPioneer;
    // For example, with report month 3, month 1 holding 12 hours and no late flag is not counted;
    // the same month holding 0 hours is counted.
    notCounted_ = special || (isLate_ && shown.hours != 0 && !group_.IsLateFlagSet(recordIndex_, month));

    TypedReport& typed = shown.report;
    // QString::number writes no leading zeros, so only stored hours other than 0 tick the box
    // here.
    typed.participated = shown.participationStored || HoursImplyParticipation(QString::number(shown.hours));
    typed.auxPioneer = status == StatusAuxPioneer;
    typed.pioneer = pioneer;
    typed.hours = QString::number(shown.hours);
    typed.studies = QString::number(shown.studies);
    typed.asked = Fields(typed.participated, pioneer);

    // Indexed by the two-bit status, so each of the four kinds has an entry.
    static constexpr int kStatusLabel[] = {0, IDS_STATUS_AUX, IDS_STATUS_REGULAR, IDS_STATUS_SPECIAL};
    shown.statusLabel = kStatusLabel[status];
    const int a = r.bytes[layout::Appointment] & 3;
    // The appointment is the low two bits: 0 gives no label, and 1..3 give consecutive string ids.
    shown.appointmentLabel = a == 0 ? 0 : IDS_APPOINTMENT_FIRST + a;
    // Read as signed, so a byte above 127 comes out negative.
    shown.groupNumber = static_cast<std::int8_t>(r.bytes[layout::GroupNumber]);
    return shown;
}

EntryFields ReportRules::Fields(bool participated, bool pioneer) const
{
    // Uses the status of the month shown by the last Load, whatever month the caller has in mind.
    const StatusKind status = MonthStatus(month_, slot_);
    return {.auxPioneer = status == StatusPublisher || status == StatusAuxPioneer,
            .hours = participated && pioneer,
            .studies = participated,
            .credit = status == StatusRegularPioneer};
}

std::vector<EntryWarning> ReportRules::Warnings(bool lateLine) const
{
    const int m = month_;
    const int r = group_.reportMonth;
    const int h = loadedHours_;
    std::vector<EntryWarning> warnings;
    // Hours already stored mean the month was tabulated before.
    if (h != 0)
        warnings.push_back({.kind = EntryWarningKind::Tabulated, .month = m, .publisher = DisplayName()});
    // A special pioneer in either the report month or the month shown gets only this warning, and
    // nothing about counting.
    if (MonthStatus(r, slot_) == StatusSpecialPioneer || MonthStatus(m, slot_) == StatusSpecialPioneer) {
        warnings.push_back({.kind = EntryWarningKind::SpecialPioneer});
        return warnings;
    }
    if (lateLine && isLate_) {
        // A late change counts when the month held no hours yet or its late flag is set.
        const bool counts = h == 0 || group_.IsLateFlagSet(recordIndex_, m);
        warnings.push_back({.kind = counts ? EntryWarningKind::Counted : EntryWarningKind::NotCounted, .month = r});
    }
    // In the report month itself, stored hours give a counted line.
    if (h != 0 && !isLate_)
        warnings.push_back({.kind = EntryWarningKind::Counted, .month = r});
    return warnings;
}

bool ReportRules::HoursImplyParticipation(const QString& hours)
{
    return hours.size() > 1 || DecimalValue(hours) != 0;
}

void ReportRules::SetParticipated(TypedReport& report, bool participated) const
{
    report.participated = participated;
    report.asked = Fields(participated, report.pioneer);
    // Unticking resets both figures to "0", so Store writes zeros for fields that are no longer
    // asked for.
    if (!participated) {
        report.hours = QStringLiteral("0");
        report.studies = QStringLiteral("0");
    }
}

void ReportRules::SetAuxPioneer(TypedReport& report, bool ticked) const
{
    report.auxPioneer = ticked;
    // Unticking also clears pioneer, so hours stop being asked for. Participation is then worked
    // out again: typed hours may tick it, and a tick already set stays.
    report.pioneer = ticked;
    SetParticipated(report, report.participated || HoursImplyParticipation(report.hours));
}

CreditResult ReportRules::ApplyCredit(int h)
{
    // The rule's result replaces the cached credit, note and credit text together.
    const CreditResult r = ComputeCredit(MonthStatus(month_, slot_), h, credit_, note_);
    credit_ = r.credit;
    note_ = r.note;
    creditText_ = r.creditText;
    return r;
}

// Writes only the copy; the group's record gets it when StoreBack copies the record back.
void ReportRules::StoreCredit() { recordCopy_.SetCell(layout::CreditHours, month_, slot_, credit_); }

NoteKept ReportRules::KeepNote(const QString& text, int h)
{
    // The text is cut to the table's limit before the check, so a bad character beyond the limit
    // does not refuse it.
    const QString kept = text.left(layout::NoteTextMax);
    if (std::optional<Failure> failure = CheckNote(kept))
        return {.failure = std::move(failure)};
    // The full typed text is compared, not the cut one.
    if (text != note_)
        changed_ = true;
    note_ = kept;
    const NoteKept result{.stored = StoreNote(month_, slot_, noteNumber_, note_)};
    // An empty or all-blank text clears the credit before the rule runs again.
    if (std::all_of(text.begin(), text.end(), IsBlank))
        credit_ = 0;
    ApplyCredit(h);
    return result;
}

CheckedFigure ReportRules::CheckStudies(const QString& text) const
{
    const std::optional<unsigned> v = ParseUnsigned(text);
    // Text ParseUnsigned cannot read fails before the range check.
    if (!v)
        return {.failure = Failure{.message = IDS_NOT_A_NUMBER}};
    if (*v > MaxStudies)
        return {.failure = OutOfRange(MaxStudies)};
    return {.value = *v};
}

CheckedFigure ReportRules::CheckHours(const QString& text) const
{
    // There is no failure for unreadable text here: only a value above 65535 fails, for example
    // "70000".
    const int hours = DecimalValue(text);
    if (hours > static_cast<int>(MaxHours))
        return {.failure = OutOfRange(MaxHours)};
    return {.value = static_cast<unsigned>(hours)};
}

std::optional<Failure> ReportRules::CheckNote(const QString& text) const
{
    // A character the file cannot hold is refused rather than replaced.
    const QString bad = FirstUnstorable(text, group_.language);
    if (bad.isEmpty())
        return std::nullopt;
    return Failure{.message = IDS_NOTE_NOT_STORABLE, .arguments = {bad}};
}

StoreResult ReportRules::Store(int month, const TypedReport& report, const std::optional<QString>& note)
{
    // Showing another month first reloads its credit, note, lateness and counting from the copy.
    if (month != month_)
        Load(month, slot_, report.pioneer);
    StoreResult result;
    // A figure that is not asked for cannot be mended: it is stored as it
    // stands (the month's own, or 0 once the participation was unticked).
    result.studies = ParseUnsigned(report.studies).value_or(0);
    if (report.asked.studies) {
        const CheckedFigure studies = CheckStudies(report.studies);
        if (studies.failure)
            return {.failure = studies.failure, .field = EntryField::Studies};
        result.studies = studies.value;
    }
    // Hours are checked even when they are not asked for, because they are always written.
    const CheckedFigure hours = CheckHours(report.hours);
    if (hours.failure)
        return {.failure = hours.failure, .field = EntryField::Hours};
    result.hours = static_cast<int>(hours.value);
    // The note goes into the table before the cells are written. A note failure returns before the
    // record is touched.
    if (note) {
        const NoteKept kept = KeepNote(*note, result.hours);
        if (kept.failure)
            return {.failure = kept.failure, .field = EntryField::Note};
    }

    const PublisherRecord& r = recordCopy_;
    // Pubs, videos and return visits are taken back from the copy unchanged.
    const MonthValues values{.pubs = r.Cell(layout::Pubs, month_, slot_),
                             .videos = r.Cell(layout::Videos, month_, slot_),
                             .hours = result.hours,
                             .returnVisits = r.Cell(layout::ReturnVisits, month_, slot_),
                             .studies = result.studies,
                             .participated = report.participated,
                             .auxPioneer = report.auxPioneer,
                             .credit = credit_};
    result.participated = StoreFields(month_, slot_, values);
    // changed_ carries a note change into StoreBack, so the record is written even when no cell
    // differs.
    changed_ = StoreBack(month_, changed_, isLate_, notCounted_);
    result.written = changed_;
    return result;
}

bool ReportRules::StoreFields(int m, int s, const MonthValues& values)
{
    PublisherRecord& r = recordCopy_;
    r.SetCell(layout::Pubs, m, s, static_cast<std::uint16_t>(values.pubs));
    r.SetCell(layout::Videos, m, s, static_cast<std::uint16_t>(values.videos));
    r.SetCell(layout::Hours, m, s, static_cast<std::uint16_t>(values.hours));
    r.SetCell(layout::ReturnVisits, m, s, static_cast<std::uint16_t>(values.returnVisits));

    // Bits 12..15 are not ours; bit 10 is cleared.
    std::uint16_t word = static_cast<std::uint16_t>((values.studies & layout::StudiesMask) |
                                                    (r.Cell(layout::StudyWord, m, s) & 0xF000));
    // Hours or studies other than 0 set the participation bit even when the box is unticked.
    const bool participated = values.participated || values.hours != 0 || values.studies != 0;
    if (participated)
        word |= layout::ParticipatedBit;
    r.SetCell(layout::StudyWord, m, s, word);

    // Regular and special pioneers keep their status whatever the box shows.
    std::uint8_t& status = r.bytes[layout::StatusOffset(m, s)];
    // Only a publisher or auxiliary status follows the box: the six high bits stay, and the low
    // two become auxiliary or publisher.
    if ((status & 3) == StatusPublisher || (status & 3) == StatusAuxPioneer)
        status = static_cast<std::uint8_t>((status & ~3) | (values.auxPioneer ? StatusAuxPioneer : 0));

    r.SetCell(layout::CreditHours, m, s, values.credit);
    return participated;
}

bool ReportRules::StoreBack(int m, bool changed, bool isLate, bool notCounted)
{
    // Compares every report cell and the status byte of month m in all three slots.
    const PublisherRecord& original = group_.Record(recordIndex_);
    for (int s = 0; s < SlotCount; ++s) {
        for (std::size_t base : {layout::Pubs, layout::Videos, layout::Hours, layout::ReturnVisits, layout::StudyWord,
                                 layout::CreditHours})
            if (recordCopy_.Cell(base, m, s) != original.Cell(base, m, s))
                changed = true;
        if (recordCopy_.StatusByte(m, s) != original.StatusByte(m, s))
            changed = true;
    }
    if (!changed)
        return false;
    // The whole record is copied, so anything else changed in the copy, such as StoreCredit, goes
    // along with it.
    group_.Record(recordIndex_) = recordCopy_;
    // A late month that does not count is written but gets no flag.
    if (isLate && !notCounted)
        group_.SetLateFlag(recordIndex_, m);
    return true;
}

NoteStored ReportRules::StoreNote(int m, int s, int k, const QString& text)
{
    const NoteStored result = WriteNote(m, s, k, text);
    // The copy's link follows the outcome: entry k only when it was written, else 0.
    recordCopy_.SetCell(layout::NoteIndex, m, s,
                        static_cast<std::uint16_t>(result == NoteStored::Written ? k : 0));
    return result;
}

NoteStored ReportRules::WriteNote(int m, int s, int k, const QString& text)
{
    PublisherRecord& record = group_.Record(recordIndex_);
    // An empty text or one starting with a space unlinks the note in the group's record at once.
    if (text.isEmpty() || text[0] == u' ') {
        record.SetCell(layout::NoteIndex, m, s, 0);
        return NoteStored::Removed;
    }
    // An entry in use is rewritten in place, also when the table is full; the
    // one after them takes a new note while the table has room.
    const int fresh = group_.noteCount + 1;
    // Entries 1..noteCount are rewritten; noteCount+1 is new. For example, noteCount 5 accepts k
    // from 1 to 6, and 6 only while 5 is below MaxNotes.
    if (k < 1 || k > fresh || (k == fresh && group_.noteCount >= layout::MaxNotes))
        return NoteStored::Refused;
    // Text that cannot be encoded is refused, so nothing of it is written.
    const std::optional<QByteArray> bytes = EncodeAnsi(text, group_.language);
    if (!bytes)
        return NoteStored::Refused;
    // The table is made to hold entry k before entry k is taken.
    group_.EnsureNoteCapacity(k);
    NoteEntry& entry = group_.Note(k);
    // Copies at most one byte less than the entry holds and ends the text with a zero; the byte at
    // NoteTextMax is also set to zero.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(bytes->size()), entry.size() - 1);
    std::memcpy(entry.data(), bytes->constData(), n);
    entry[n] = 0;
    entry[layout::NoteTextMax] = 0;
    // Only a new entry links the group's record and raises noteCount; a rewrite in place leaves
    // both as they were.
    if (k == fresh) {
        record.SetCell(layout::NoteIndex, m, s, static_cast<std::uint16_t>(k));
        group_.noteCount = static_cast<std::uint16_t>(k);
    }
    return NoteStored::Written;
}

} // namespace rekol
