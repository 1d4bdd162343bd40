#include "main/changed_publishers.h"

namespace rekol {
namespace {

constexpr int kYearSlots = 3;

// A note's text lives in the note table, not in the record: an entry edited
// in place changes no byte of the record that links to it.
bool NotesDiffer(const GroupData& copy, const GroupData& file, int i)
{
    for (int m = 0; m < layout::MonthCount; ++m) {
        for (int s = 0; s < kYearSlots; ++s) {
            QByteArray mine;
            QByteArray theirs;
            copy.FindNote(i, m, s, &mine, true);
            file.FindNote(i, m, s, &theirs, true);
            if (mine != theirs)
                return true;
        }
    }
    return false;
}

} // namespace

int ChangedPublishers(const GroupData& copy, const GroupData& file)
{
    int changed = 0;
    for (int i = 1; i <= copy.publisherCount; ++i) {
        if (i > file.publisherCount || copy.Record(i).bytes != file.Record(i).bytes || NotesDiffer(copy, file, i))
            ++changed;
    }
    return changed;
}

} // namespace rekol
