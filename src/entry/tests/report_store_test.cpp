// The store on its own, on a record copy made by the test: what makes the
// copy go back into the group, and how a note is linked in the copy and in
// the group.
#include "entry/report_store.h"
#include "entry/tests/entry_fixture.h"

using namespace rekol;
using namespace rekol::test;

namespace {

// Months count from 0 here, so March is 2 and March + 1 is the next month.
constexpr int March = 2;

class ReportStoreTest : public EntryTest {
protected:
    // Record 1 is Ana's, the one with a March report; copy starts as its exact bytes.
    void SetUp() override
    {
        GroupBuilder b;
        b.AddPublisher("Ana", "Ruiz").Report(March, 0, true, 2, 10);
        b.AddPublisher("Luis", "Vega");
        Load(b);
        copy = group.Record(1);
    }

    PublisherRecord copy;
    // Declared after copy so copy is built first; the tests change copy later and expect the store
    // to act on those changes.
    ReportStore store{group, owner, 1, copy};
};

} // namespace

// Any March cell or status in any slot counts as a change and writes the whole copy back; other
// months, the month's note link and the name do not.
TEST_F(ReportStoreTest, StoreBackComparesTheMonthInEverySlot)
{
    struct Case {
        const char* name;
        std::size_t offset;
        bool written;
    };
    const Case cases[] = {
        {"hours of slot 2", layout::CellOffset(layout::Hours, March, 2), true},
        {"status of slot 1", layout::StatusOffset(March, 1), true},
        {"credit of slot 0", layout::CellOffset(layout::CreditHours, March, 0), true},
        {"hours of another month", layout::CellOffset(layout::Hours, March + 1, 0), false},
        {"the month's note link", layout::CellOffset(layout::NoteIndex, March, 0), false},
        {"the first name", layout::FirstName, false},
    };
    const PublisherRecord original = group.Record(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sides are reset each case, so an earlier write can neither hide nor fake this one.
        group.Record(1) = original;
        copy = original;
        // XOR 1 makes the byte differ whatever it held.
        copy.bytes[c.offset] ^= 1;
        EXPECT_EQ(store.StoreBack(March, false, false, false), c.written);
        // Unwritten, the group keeps the original, which differs from the flipped copy.
        EXPECT_EQ(group.Record(1).bytes == copy.bytes, c.written);
    }
}

// StoreBack returns changed; the flag is set only when the month was written, is late and counts.
TEST_F(ReportStoreTest, LateFlagOnlyForAWrittenLateMonthThatCounts)
{
    struct Case {
        bool changed;
        bool isLate;
        bool notCounted;
        bool flag;
    };
    const Case cases[] = {
        {true, true, false, true},
        {true, true, true, false},
        {true, false, false, false},
        {false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.changed << c.isLate << c.notCounted);
        // Cleared first, so a set flag comes from this call.
        group.Record(1).bytes[layout::LateFlagOffset(March)] = 0;
        copy = group.Record(1);
        EXPECT_EQ(store.StoreBack(March, c.changed, c.isLate, c.notCounted), c.changed);
        EXPECT_EQ(group.IsLateFlagSet(1, March), c.flag);
    }
}

TEST_F(ReportStoreTest, NoteLinks)
{
    struct Case {
        const char* name;
        const char* text;
        int k;
        NoteStored result;
        int copyLink;  // link of the month in the copy afterwards
        int groupLink; // link of the month in the group's record afterwards
        int noteCount; // before: 3
    };
    // Slot 0 links note 2 of three. Entries 1 to 3 are rewritten in place and relink only the
    // copy; entry 4 appends and is linked in the group too; 0 and 5 are refused.
    const Case cases[] = {
        {"the last entry in use, in place", "cambiada", 3, NoteStored::Written, 3, 2, 3},
        {"an entry before the last", "cambiada", 1, NoteStored::Written, 1, 2, 3},
        {"the entry after the last in use", "nueva", 4, NoteStored::Written, 4, 4, 4},
        {"past that entry", "nueva", 5, NoteStored::Refused, 0, 2, 3},
        {"no entry", "nueva", 0, NoteStored::Refused, 0, 2, 3},
        {"blank text", " nota", 1, NoteStored::Removed, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilt each case so an appended note or changed link can't carry over.
        GroupBuilder b;
        b.AddNote("uno");
        const int linked = b.AddNote("dos");
        b.AddNote("tres");
        b.AddPublisher("Ana", "Ruiz").NoteLink(March, 0, linked);
        b.AddPublisher("Luis", "Vega");
        Load(b);
        copy = group.Record(1);
        EXPECT_EQ(store.StoreNote(March, 0, c.k, QString::fromUtf8(c.text)), c.result);
        EXPECT_EQ(copy.Cell(layout::NoteIndex, March, 0), c.copyLink);
        EXPECT_EQ(Cell(1, layout::NoteIndex, March), c.groupLink);
        EXPECT_EQ(group.noteCount, c.noteCount);
        if (c.result == NoteStored::Written)
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(group.Note(c.k).data())), QByteArray(c.text));
    }
}

TEST_F(ReportStoreTest, NewNotesGrowTheTableBeyondItsRoomAtLoading)
{
    // The table has room for the notes of the file and 100 more.
    for (int k = 1; k <= 150; ++k) {
        // Each k is one past the last entry in use, so every call appends and noteCount follows k.
        ASSERT_EQ(store.StoreNote(March, 0, k, QStringLiteral("nota %1").arg(k)), NoteStored::Written) << k;
        ASSERT_EQ(group.noteCount, k);
    }
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(group.Note(150).data())), QByteArray("nota 150"));
    // An appended note is linked in the group's record at once, so the month ends on the last one.
    EXPECT_EQ(Cell(1, layout::NoteIndex, March), 150);
}
