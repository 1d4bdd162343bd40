// Every kind of change the entry stores, journalled as the save path
// journals it, undone and redone through the journal file: the group file's
// bytes come back exactly.
#include "data/group_changes.h"
#include "data/undo_rules.h"
#include "entry/tests/entry_fixture.h"
#include "settings/journal.h"

#include <QTemporaryDir>

#include <functional>

using namespace rekol;
using namespace rekol::test;

namespace {

const JournalStamp kStamp{QDateTime(QDate(2026, 4, 2), QTime(20, 15)), QStringLiteral("rekol")};

class JournalUndoTest : public EntryTest {
protected:
    // Ana and Eva without notes; Luis's March links note 1, Pablo's note 2;
    // 253 notes in all, so that one more fills the table.
    void LoadGroup()
    {
        GroupBuilder b(5, 2);
        b.AddPublisher("Ana", "Ruiz");
        b.AddPublisher("Luis", "Vega").Report(2, 0, true, 1).NoteLink(2, 0, b.AddNote("enfermo"));
        b.AddPublisher("Pablo", "Gil").NoteLink(2, 0, b.AddNote("de viaje"));
        b.AddPublisher("Eva", "Sanz");
        while (b.notes.size() < layout::MaxNotes - 1)
            b.AddNote("nota");
        Load(b, 2, 0);
        saved = group;
    }

    void Finish()
    {
        entry->SetFocus(IdcOk);
        entry->OnEnter();
        ASSERT_TRUE(entry->Stored());
    }

public:
    // The changes of the table, each as the entry makes it.
    void StoreReport()
    {
        Open(1).ClickParticipated();
        Type(IdcStudies, "2");
        Finish();
    }
    void StoreLateMonth()
    {
        EntryLogic& e = Open(1);
        e.OpenMonthList();
        e.SelectMonth(0);
        e.CloseMonthList();
        e.ClickParticipated();
        Finish();
        ASSERT_TRUE(group.IsLateFlagSet(1, 0));
    }
    void EditNote()
    {
        Open(2);
        EnterNote("muy enfermo");
        Finish();
    }
    void EmptyNote()
    {
        Open(3);
        EnterNote("");
        Finish();
        ASSERT_TRUE(group.IsNotReported(3, 2, 0));
    }
    void NoteOnTheLastEntry()
    {
        Open(4);
        EnterNote("la ultima");
        Finish();
        ASSERT_EQ(group.noteCount, layout::MaxNotes);
        ASSERT_EQ(Cell(4, layout::NoteIndex, 2), layout::MaxNotes);
    }

protected:
    // What the save path does: journal what changed since the file was last
    // written, then write it.
    void Save()
    {
        std::vector<JournalEntry> entries = ChangesBetween(saved, group, kStamp);
        ASSERT_FALSE(entries.empty());
        ASSERT_FALSE(journal.Append(entries));
        saved = group;
    }

    // Undo or redo as a program started afresh does it: from the journal on disk.
    void Step(bool redo)
    {
        const JournalRead read = Journal(journal.Path()).Read();
        ASSERT_EQ(read.ignored, 0);
        UndoStep step = redo ? PlanRedo(read.entries, group, kStamp) : PlanUndo(read.entries, group, kStamp);
        ASSERT_FALSE(step.refusal) << step.refusal->Text().toStdString();
        ApplyStep(step, group);
        ASSERT_FALSE(journal.Append(step.entries));
        saved = group;
    }

    QTemporaryDir dir;
    Journal journal{dir.filePath("journal.jsonl")};
    GroupData saved;
};

using Change = void (JournalUndoTest::*)();

const struct Case {
    const char* what;
    Change change;
} kChanges[] = {
    {"a report stored", &JournalUndoTest::StoreReport},
    {"a late month stored", &JournalUndoTest::StoreLateMonth},
    {"a note edited", &JournalUndoTest::EditNote},
    {"a note emptied", &JournalUndoTest::EmptyNote},
    {"a note on the 254th entry", &JournalUndoTest::NoteOnTheLastEntry},
};

} // namespace

TEST_F(JournalUndoTest, EachChangeIsUndoneAndRedoneByteForByte)
{
    for (const Case& c : kChanges) {
        SCOPED_TRACE(c.what);
        LoadGroup();
        const QByteArray before = GroupFile::Serialize(group);
        (this->*c.change)();
        Save();
        const QByteArray after = GroupFile::Serialize(group);
        ASSERT_NE(after, before);

        Step(false);
        EXPECT_EQ(GroupFile::Serialize(group), before);
        Step(true);
        EXPECT_EQ(GroupFile::Serialize(group), after);
        Step(false);
        EXPECT_EQ(GroupFile::Serialize(group), before);
    }
}

TEST_F(JournalUndoTest, UndoingEveryChangeGivesBackTheFileAsItWas)
{
    LoadGroup();
    const QByteArray original = GroupFile::Serialize(group);
    for (const Case& c : kChanges) {
        (this->*c.change)();
        Save();
    }
    const QByteArray changed = GroupFile::Serialize(group);
    for (std::size_t n = 0; n < std::size(kChanges); ++n)
        Step(false);
    EXPECT_EQ(GroupFile::Serialize(group), original);
    for (std::size_t n = 0; n < std::size(kChanges); ++n)
        Step(true);
    EXPECT_EQ(GroupFile::Serialize(group), changed);
}

// A save that writes several stores at once (the file could not be written
// after the first ones) journals one entry per publisher: undone in turn,
// they too give back the bytes.
TEST_F(JournalUndoTest, SeveralStoresInOneSave)
{
    LoadGroup();
    const QByteArray original = GroupFile::Serialize(group);
    for (const Case& c : kChanges)
        (this->*c.change)();
    Save();
    EXPECT_EQ(Journal(journal.Path()).Read().entries.size(), 4u) << "Ana's two months are one change";
    for (int n = 0; n < 4; ++n)
        Step(false);
    EXPECT_EQ(GroupFile::Serialize(group), original);
}
