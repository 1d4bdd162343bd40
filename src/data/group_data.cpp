/*
 * Sizes, releases and grows the open group's record and note buffers from the header counts, and
 * reads the secretary's address from header record 0.
 */
#include "data/group_data.h"
#include "res/string_table.h"

#include <new>

namespace rekol {

std::optional<Failure> GroupData::AllocGroupBuffers()
{
    isAllocated = false;
    try {
        records.assign(static_cast<std::size_t>(publisherCount) + 1, PublisherRecord{});
        notes.assign(static_cast<std::size_t>(noteCount) + 100, NoteEntry{});
    } catch (const std::bad_alloc&) {
        FreeGroupBuffers();
        Failure lowMemory;
        lowMemory.message = IDS_LOW_MEMORY;
        lowMemory.icon = MessageIcon::None;
        return lowMemory;
    }
    isAllocated = true;
    return std::nullopt;
}

void GroupData::FreeGroupBuffers()
{
    // Swapping with empty vectors gives their memory back; clear alone would keep the capacity.
    std::vector<PublisherRecord>().swap(records);
    std::vector<NoteEntry>().swap(notes);
    isAllocated = false;
}

QByteArray GroupData::SecretaryEmail() const
{
    if (records.empty())
        return {};
    return records[0].Text(layout::HeaderSecretaryEmail);
}

void GroupData::EnsureNoteCapacity(int count)
{
    // Only grows the table: a smaller, zero or negative count leaves it as it is.
    if (count > 0 && notes.size() < static_cast<std::size_t>(count))
        notes.resize(static_cast<std::size_t>(count), NoteEntry{});
}

} // namespace rekol
