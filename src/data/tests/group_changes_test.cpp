// The changes one save writes, derived from the group as its file holds it
// and as it is about to be saved: who they belong to, and that they lead
// there and back byte for byte.
#include "data/group_changes.h"
#include "data/tests/group_fixture.h"
#include "data/undo_rules.h"

#include <functional>

using namespace rekol;
using namespace rekol::test;

namespace {

const JournalStamp kStamp{QDateTime(QDate(2026, 4, 2), QTime(20, 15)), QStringLiteral("rekol")};

class GroupChangesTest : public LoadedGroup {
protected:
    // Three publishers, ten notes; Ana's March links note 1 and Luis's
    // February note 2.
    void LoadThree()
    {
        GroupBuilder b(5, 2);
        b.AddPublisher("Ana", "Ruiz").Report(2, 0, true, 2, 10).NoteLink(2, 0, b.AddNote("enfermo"));
        b.AddPublisher("Luis", "Vega").Report(1, 0, true, 1).NoteLink(1, 0, b.AddNote("tarde"));
        b.AddPublisher("Eva", "Sanz");
        for (int k = 3; k <= 10; ++k)
            b.AddNote("nota " + QByteArray::number(k));
        Load(b, 2, 0);
    }

    static void SetNote(GroupData& g, int k, const QByteArray& text)
    {
        g.EnsureNoteCapacity(k);
        g.Note(k).fill(0);
        std::copy(text.begin(), text.end(), g.Note(k).begin());
    }

    // A new note entry k for publisher i's month m, as a store makes it.
    static void NewNote(GroupData& g, int i, int m, int k, const QByteArray& text)
    {
        SetNote(g, k, text);
        g.Record(i).SetCell(layout::NoteIndex, m, 0, static_cast<std::uint16_t>(k));
        g.noteCount = static_cast<std::uint16_t>(std::max<int>(g.noteCount, k));
    }

    // The entries lead from `before` to `after` in order, and back in
    // reverse, each holding its side on the way.
    static void ExpectThereAndBack(const GroupData& before, const GroupData& after,
                                   const std::vector<JournalEntry>& entries, const char* what)
    {
        GroupData walk = before;
        for (const JournalEntry& entry : entries) {
            EXPECT_TRUE(Holds(walk, entry, Side::Before)) << what << ": publisher " << entry.publisher;
            WriteSide(walk, entry, Side::After);
        }
        EXPECT_EQ(GroupFile::Serialize(walk), GroupFile::Serialize(after)) << what;
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            EXPECT_TRUE(Holds(walk, *it, Side::After)) << what << ": publisher " << it->publisher;
            WriteSide(walk, *it, Side::Before);
        }
        EXPECT_EQ(GroupFile::Serialize(walk), GroupFile::Serialize(before)) << what;
    }
};

std::vector<int> Publishers(const std::vector<JournalEntry>& entries)
{
    std::vector<int> publishers;
    for (const JournalEntry& entry : entries)
        publishers.push_back(entry.publisher);
    return publishers;
}

} // namespace

TEST_F(GroupChangesTest, EachChangeBelongsToItsPublisherAndLeadsThereAndBack)
{
    struct Case {
        const char* what;
        std::function<void(GroupData&)> change;
        std::vector<int> publishers;
        std::vector<std::pair<int, int>> noteCounts; // before, after of each entry
        int noteOwner = -1; // the publisher whose entry holds the note entries written, when checked
    };
    const Case cases[] = {
        {"a report", [](GroupData& g) { g.Record(3).SetCell(layout::StudyWord, 2, 0, layout::ParticipatedBit | 1); },
         {3}, {{10, 10}}},
        {"a note edited in place, its record as it was", [](GroupData& g) { SetNote(g, 2, "muy tarde"); }, {2},
         {{10, 10}}},
        {"a new note", [](GroupData& g) { NewNote(g, 3, 2, 11, "de viaje"); }, {3}, {{10, 11}}},
        {"a note emptied: the link goes, the entry stays",
         [](GroupData& g) { g.Record(1).SetCell(layout::NoteIndex, 2, 0, 0); }, {1}, {{10, 10}}},
        {"new notes of two publishers in one save, taken the other way round",
         [](GroupData& g) {
             NewNote(g, 3, 2, 11, "primera");
             NewNote(g, 1, 1, 12, "segunda");
         },
         {1, 3}, {{10, 12}, {12, 12}}},
        {"a note no record links comes last, as record 0",
         [](GroupData& g) {
             SetNote(g, 7, "suelta");
             g.Record(2).SetCell(layout::Hours, 1, 0, 5);
         },
         {2, 0}, {{10, 10}, {10, 10}}},
        {"a note table that shrank", [](GroupData& g) { g.noteCount = 8; }, {0}, {{10, 8}}},
        {"a note entry given to another publisher is the change of the one who links it after",
         [](GroupData& g) {
             g.Record(2).SetCell(layout::NoteIndex, 1, 0, 0);
             g.Record(3).SetCell(layout::NoteIndex, 2, 0, 2);
             SetNote(g, 2, "suya ahora");
         },
         {2, 3}, {{10, 10}, {10, 10}}, 3},
    };
    for (const Case& c : cases) {
        LoadThree();
        GroupData after = group;
        c.change(after);
        const std::vector<JournalEntry> entries = ChangesBetween(group, after, kStamp);
        EXPECT_EQ(Publishers(entries), c.publishers) << c.what;
        ASSERT_EQ(entries.size(), c.noteCounts.size()) << c.what;
        for (std::size_t k = 0; k < entries.size(); ++k) {
            EXPECT_EQ(entries[k].noteCountBefore, c.noteCounts[k].first) << c.what;
            EXPECT_EQ(entries[k].noteCountAfter, c.noteCounts[k].second) << c.what;
            EXPECT_EQ(entries[k].stamp, kStamp);
            EXPECT_EQ(entries[k].kind, ChangeKind::Store);
            if (c.noteOwner >= 0) {
                EXPECT_EQ(entries[k].notes.empty(), entries[k].publisher != c.noteOwner) << c.what;
            }
        }
        ExpectThereAndBack(group, after, entries, c.what);
        EXPECT_TRUE(ChangesBetween(after, after, kStamp).empty()) << c.what;
    }
}

TEST_F(GroupChangesTest, TheMonthsTouchedInWords)
{
    LoadThree();
    GroupData after = group;
    // Ana: March reported again without the note; February late, with 4 hours.
    after.Record(1).SetCell(layout::NoteIndex, 2, 0, 0);
    after.Record(1).SetCell(layout::StudyWord, 2, 0, layout::ParticipatedBit | 3);
    after.Record(1).SetCell(layout::Hours, 1, 0, 4);
    after.Record(1).SetCell(layout::StudyWord, 1, 0, layout::ParticipatedBit);
    after.SetLateFlag(1, 1);
    // Luis: only the late flag of May, which has no slot.
    after.SetLateFlag(2, 4);
    // Eva: a note entry of hers edited in place (her record links it).
    after.Record(3).SetCell(layout::NoteIndex, 0, 0, 9);
    GroupData edited = after;
    SetNote(edited, 9, "cambiada");

    const std::vector<JournalEntry> entries = ChangesBetween(group, edited, kStamp);
    ASSERT_EQ(Publishers(entries), (std::vector<int>{1, 2, 3}));
    const JournalEntry& ana = entries[0];
    EXPECT_EQ(ana.name, QString("Ana Ruiz"));
    ASSERT_EQ(ana.months.size(), 2u);
    EXPECT_EQ(ana.months[0], (MonthChange{2, 0, {true, true, 10, 2, "enfermo"}, {true, true, 10, 3, ""}}));
    EXPECT_EQ(ana.months[1], (MonthChange{1, 0, {false, false, 0, 0, ""}, {true, true, 4, 0, ""}}));
    ASSERT_EQ(entries[1].months.size(), 1u);
    EXPECT_EQ(entries[1].months[0].month, 4);
    EXPECT_EQ(entries[1].months[0].before, entries[1].months[0].after);

    // Eva's link and the text it leads to, in one entry.
    const JournalEntry& eva = entries[2];
    ASSERT_EQ(eva.notes.size(), 1u);
    EXPECT_EQ(eva.notes[0].entry, 9);
    ASSERT_EQ(eva.months.size(), 1u);
    EXPECT_EQ(eva.months[0].after.note, QString("cambiada"));
    ExpectThereAndBack(group, edited, entries, "three publishers");
}
