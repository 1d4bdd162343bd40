/*
 * Queries and small edits on a group's publisher records and note table: display names, phone
 * numbers of at least 6 bytes, the e-mail offered for a not-reported month, report cells, note
 * lookup and late flags. IsNotReported is the shared test behind CollectContacts and
 * CountNotReported: no participation bit and no note link for that month and slot.
 */
#include "data/group_data.h"

namespace rekol {
namespace {

// A telephone number counts when it has at least 6 bytes.
bool IsUsablePhone(const QByteArray& phone) { return phone.size() >= 6; }

// Space or the ASCII controls tab through carriage return, as trimmed from both ends of an e-mail.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

} // namespace

QByteArray GroupData::GetDisplayName(int i, bool listForm) const
{
    const PublisherRecord& r = Record(i);
    if (listForm || language == QLatin1String("cz"))
        return r.Text(layout::LastName) + ", " + r.Text(layout::FirstName);
    return r.Text(layout::FirstName) + ' ' + r.Text(layout::LastName);
}

std::vector<QByteArray> GroupData::UsablePhones(int i) const
{
    std::vector<QByteArray> usable;
    for (std::size_t field : {layout::Phone1, layout::Phone2, layout::Phone3}) {
        QByteArray phone = Record(i).Text(field);
        if (IsUsablePhone(phone))
            usable.push_back(std::move(phone));
    }
    return usable;
}

int GroupData::CollectContacts(int i, ContactCache& cache) const
{
    // An unusable number is overwritten by the next one; entries past the
    // count are of no meaning.
    const std::vector<QByteArray> usable = UsablePhones(i);
    cache.phoneCount = static_cast<std::uint8_t>(usable.size());
    for (std::size_t k = 0; k < usable.size(); ++k)
        cache.phones[k] = usable[k];
    cache.phoneCursor = 0;
    // The e-mail is offered only while the publisher has not reported the report month of the
    // current slot; otherwise the empty value fails IsEmailUsable and stays empty.
    cache.selectedEmail = IsNotReported(i, reportMonth, yearSlot) ? Record(i).Text(layout::Email) : QByteArray();
    if (!IsEmailUsable(cache.selectedEmail))
        cache.selectedEmail.clear();
    return cache.phoneCount;
}

bool IsEmailUsable(QByteArray& email)
{
    qsizetype begin = 0;
    qsizetype end = email.size();
    while (begin < end && IsBlank(email[begin]))
        ++begin;
    while (end > begin && IsBlank(email[end - 1]))
        --end;
    email = email.mid(begin, end - begin);
    const qsizetype at = email.indexOf('@');
    return at >= 1 && email.indexOf('.', at + 1) > at;
}

QByteArray GroupData::GetFormPhone(int i, int which) const
{
    const std::vector<QByteArray> usable = UsablePhones(i);
    // `which` counts among usable numbers only, so 1 is the second number of 6 bytes or more, not
    // necessarily Phone2; a negative value converts to a huge size and also yields empty.
    return static_cast<std::size_t>(which) < usable.size() ? usable[static_cast<std::size_t>(which)] : QByteArray();
}

std::uint16_t GroupData::GetReportCell(int i, int m, int s, CellKind kind) const
{
    const PublisherRecord& r = Record(i);
    if (kind == CellStudies)
        return r.Cell(layout::StudyWord, m, s) & layout::StudiesMask;
    // Kind k is read at field Pubs + 72 * k, so k = 2 reads Pubs + 144.
    return r.Cell(layout::Pubs + 72 * static_cast<std::size_t>(kind), m, s);
}

std::uint16_t GroupData::FindNote(int i, int m, int s, QByteArray* out, bool lookupOnly) const
{
    if (out)
        out->clear();
    const std::uint16_t k = Record(i).Cell(layout::NoteIndex, m, s);
    // A link of 0, or one past noteCount, counts as no note.
    if (k >= 1 && k <= noteCount) {
        if (out) {
            const NoteEntry& entry = Note(k);
            // The text ends at the first zero byte, or at the entry's full size when it holds
            // none.
            std::size_t n = 0;
            while (n < entry.size() && entry[n] != 0)
                ++n;
            *out = QByteArray(reinterpret_cast<const char*>(entry.data()), static_cast<qsizetype>(n));
        }
        return k;
    }
    // A lookup gets 0 for a month without a note, instead of the next free entry.
    if (lookupOnly)
        return 0;
    // A month without a note is offered the entry after the last one in use;
    // it counts only once a text is stored there, so showing a month uses up
    // nothing.
    return noteCount < layout::MaxNotes ? static_cast<std::uint16_t>(noteCount + 1) : 0;
}

// The late flag is kept per month only, with no year slot, so both slots share it.
void GroupData::SetLateFlag(int i, int m) { Record(i).bytes[layout::LateFlagOffset(m)] = 1; }

// Only the stored value 1 counts as set.
bool GroupData::IsLateFlagSet(int i, int m) const { return Record(i).bytes[layout::LateFlagOffset(m)] == 1; }

bool GroupData::IsNotReported(int i, int m, int s) const
{
    const PublisherRecord& r = Record(i);
    return (r.Cell(layout::StudyWord, m, s) & layout::ParticipatedBit) == 0 && r.Cell(layout::NoteIndex, m, s) == 0;
}

int GroupData::CountNotReported(int m, int s) const
{
    int count = 0;
    for (int i = 1; i <= publisherCount; ++i)
        count += IsNotReported(i, m, s) ? 1 : 0;
    return count;
}

} // namespace rekol
