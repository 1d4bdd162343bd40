// Undo and redo on the group and its journal: which change they take, and
// what they refuse.
#include "data/group_changes.h"
#include "data/tests/group_fixture.h"
#include "data/undo_rules.h"
#include "res/string_table.h"

#include <functional>

using namespace rekol;
using namespace rekol::test;

namespace {

const JournalStamp kStamp{QDateTime(QDate(2026, 4, 2), QTime(20, 15)), QStringLiteral("rekol-cli")};

// A group and its journal, saved after every change as the window saves.
class UndoRulesTest : public LoadedGroup {
protected:
    void SetUp() override
    {
        GroupBuilder b(5, 2);
        b.AddPublisher("Ana", "Ruiz");
        b.AddPublisher("Luis", "Vega");
        b.AddNote("una");
        Load(b, 2, 0);
        saved = group;
        original = GroupFile::Serialize(group);
    }

    void Report(int i, int studies)
    {
        group.Record(i).SetCell(layout::StudyWord, 2, 0, static_cast<std::uint16_t>(layout::ParticipatedBit | studies));
    }

    // What the save path does: journal the changes, then write the file.
    void Save() { Journal(ChangesBetween(saved, group, kStamp)); }

    void Journal(std::vector<JournalEntry> entries)
    {
        for (JournalEntry& entry : entries) {
            entry.seq = static_cast<int>(journal.size()) + 1;
            journal.push_back(entry);
        }
        saved = group;
    }

    // Plans a step and, when it may go, writes and saves it.
    UndoStep Step(bool redo)
    {
        UndoStep step = redo ? PlanRedo(journal, group, kStamp) : PlanUndo(journal, group, kStamp);
        if (!step.refusal) {
            ApplyStep(step, group);
            Journal(step.entries);
        }
        return step;
    }

    int Studies(int i) const { return group.Record(i).Cell(layout::StudyWord, 2, 0) & layout::StudiesMask; }

    GroupData saved;
    QByteArray original;
    std::vector<JournalEntry> journal;
};

} // namespace

TEST_F(UndoRulesTest, UndoTakesTheNewestChangeAndRedoTheNewestUndone)
{
    Report(1, 1);
    Save();
    Report(2, 2);
    Save();
    const QByteArray both = GroupFile::Serialize(group);

    EXPECT_EQ(Step(false).Entry().of, 2);
    EXPECT_EQ(Studies(2), 0);
    EXPECT_EQ(Step(false).Entry().of, 1);
    EXPECT_EQ(GroupFile::Serialize(group), original);
    EXPECT_EQ(UndoneChanges(journal), (std::set<int>{1, 2}));
    EXPECT_EQ(Step(false).refusal->message, IDS_NOTHING_TO_UNDO);

    const UndoStep redo = Step(true);
    EXPECT_EQ(redo.Entry().kind, ChangeKind::Redo);
    EXPECT_EQ(redo.Entry().of, 1);
    EXPECT_EQ(Step(true).Entry().of, 2);
    EXPECT_EQ(GroupFile::Serialize(group), both);
    EXPECT_EQ(Step(true).refusal->message, IDS_NOTHING_TO_REDO);
    EXPECT_TRUE(UndoneChanges(journal).empty());

    // A redone change is undone again like any other; a new store then ends
    // what can be redone.
    EXPECT_EQ(Step(false).Entry().of, 2);
    Report(1, 5);
    Save();
    const int newest = static_cast<int>(journal.size());
    EXPECT_EQ(Step(true).refusal->message, IDS_NOTHING_TO_REDO);
    EXPECT_EQ(Step(false).Entry().of, newest);
    EXPECT_EQ(Studies(1), 1);
}

// Another program changed the file since: the change is not undone, and the
// reason names the publisher.
TEST_F(UndoRulesTest, WhatAnotherProgramWroteIsNeverWrittenOver)
{
    Report(1, 1);
    Save();
    struct Case {
        const char* what;
        std::function<void(GroupData&)> elsewhere;
        int message;
        QStringList arguments;
    };
    const Case cases[] = {
        {"another month of the publisher",
         [](GroupData& g) { g.Record(1).SetCell(layout::Hours, 0, 0, 3); }, IDS_CHANGED_SINCE, {"1", "Ana Ruiz"}},
        {"a new list with fewer publishers", [](GroupData& g) { g.publisherCount = 0; }, IDS_RECORD_GONE,
         {"1", "Ana Ruiz"}},
        {"a new list of as many publishers, another in record 1",
         [](GroupData& g) { g.Record(1) = g.Record(2); }, IDS_CHANGED_SINCE, {"1", "Ana Ruiz"}},
    };
    for (const Case& c : cases) {
        GroupData elsewhere = group;
        c.elsewhere(elsewhere);
        const UndoStep step = PlanUndo(journal, elsewhere, kStamp);
        ASSERT_TRUE(step.refusal) << c.what;
        EXPECT_EQ(step.refusal->message, c.message) << c.what;
        EXPECT_EQ(step.refusal->arguments, c.arguments) << c.what;
        EXPECT_TRUE(step.entries.empty()) << c.what;
    }

    // Undone, then changed elsewhere: not redone either.
    Step(false);
    GroupData elsewhere = group;
    elsewhere.Record(1).SetCell(layout::StudyWord, 2, 0, layout::ParticipatedBit | 7);
    EXPECT_EQ(PlanRedo(journal, elsewhere, kStamp).refusal->message, IDS_CHANGED_SINCE);

    // A note taken, then another program's note after it: putting the note
    // count back would drop that one from the file.
    Step(true);
    group.EnsureNoteCapacity(2);
    group.Note(2)[0] = 'a';
    group.Record(1).SetCell(layout::NoteIndex, 1, 0, 2);
    group.noteCount = 2;
    Save();
    group.EnsureNoteCapacity(3);
    group.Note(3)[0] = 'b';
    group.Record(2).SetCell(layout::NoteIndex, 1, 0, 3);
    group.noteCount = 3;
    const UndoStep taken = PlanUndo(journal, group, kStamp);
    ASSERT_TRUE(taken.refusal);
    EXPECT_EQ(taken.refusal->message, IDS_NOTES_CHANGED_SINCE);
    group = saved;

    // A note entry written over elsewhere stops the undo of the note-only change.
    std::vector<JournalEntry> noteOnly(1);
    noteOnly[0].publisher = 0;
    noteOnly[0].notes = {{1, NoteAsSaved(group, 1), NoteEntry{'x'}}};
    noteOnly[0].noteCountBefore = noteOnly[0].noteCountAfter = group.noteCount;
    WriteSide(group, noteOnly[0], Side::After);
    Journal(noteOnly);
    group.Note(1)[0] = 'y';
    EXPECT_EQ(PlanUndo(journal, group, kStamp).refusal->message, IDS_NOTES_CHANGED_SINCE);
}

// The journal is written before the file: a save cut short in between leaves
// entries whose changes the file does not hold. Undo passes over them, says
// so in the journal, and takes the change before.
TEST_F(UndoRulesTest, ASaveThatNeverReachedTheFileIsPassedOver)
{
    Report(1, 1);
    Save();
    const QByteArray first = GroupFile::Serialize(group);
    const GroupData onDisk = group;
    Report(1, 2);
    Report(2, 2);
    Save(); // journalled: two entries, 2 and 3
    group = onDisk; // ... and the program ended before the rename

    const UndoStep step = Step(false);
    ASSERT_FALSE(step.refusal);
    ASSERT_EQ(step.entries.size(), 3u);
    EXPECT_EQ(step.entries[0].kind, ChangeKind::Unsaved);
    EXPECT_EQ(step.entries[0].of, 3);
    EXPECT_EQ(step.entries[1].kind, ChangeKind::Unsaved);
    EXPECT_EQ(step.entries[1].of, 2);
    EXPECT_EQ(step.Entry().of, 1);
    EXPECT_EQ(GroupFile::Serialize(group), original);
    EXPECT_EQ(Step(true).Entry().of, 1);
    EXPECT_EQ(GroupFile::Serialize(group), first);
    EXPECT_EQ(Step(true).refusal->message, IDS_NOTHING_TO_REDO) << "what never reached the file is not redone";
}

// A save cut short, then the same publisher stored again and saved: the
// change that never reached the file lies under the newest one. Once that is
// undone the file holds what the cut-short change replaced: it is passed
// over, and the change before it undone.
TEST_F(UndoRulesTest, ASaveCutShortUnderALaterOneIsPassedOver)
{
    Report(1, 1);
    Save();
    const GroupData onDisk = group;
    Report(1, 2);
    Save(); // journalled as 2, never renamed into place
    group = onDisk;
    saved = onDisk; // the next session reads the file
    Report(1, 3);
    Save();

    EXPECT_EQ(Step(false).Entry().of, 3);
    EXPECT_EQ(Studies(1), 1);
    const UndoStep step = Step(false);
    ASSERT_FALSE(step.refusal) << step.refusal->Text().toStdString();
    ASSERT_EQ(step.entries.size(), 2u);
    EXPECT_EQ(step.entries[0].kind, ChangeKind::Unsaved);
    EXPECT_EQ(step.entries[0].of, 2);
    EXPECT_EQ(step.Entry().of, 1);
    EXPECT_EQ(GroupFile::Serialize(group), original);
    EXPECT_EQ(Step(false).refusal->message, IDS_NOTHING_TO_UNDO);
    EXPECT_EQ(Step(true).Entry().of, 1);
    EXPECT_EQ(Step(true).Entry().of, 3) << "what never reached the file is not redone";
    EXPECT_EQ(Studies(1), 3);
}

// A store that never reached the file does not end what can be redone.
TEST_F(UndoRulesTest, AStoreThatNeverReachedTheFileLeavesTheRedo)
{
    Report(1, 1);
    Save();
    Step(false);
    const GroupData onDisk = group;
    Report(2, 4);
    Save();
    group = onDisk;

    const UndoStep step = Step(true);
    ASSERT_FALSE(step.refusal) << step.refusal->Text().toStdString();
    EXPECT_EQ(step.entries.front().kind, ChangeKind::Unsaved);
    EXPECT_EQ(step.Entry().of, 1);
    EXPECT_EQ(Studies(1), 1);
    EXPECT_EQ(Studies(2), 0);
}

TEST_F(UndoRulesTest, NothingBeforeARestoredCopyIsUndone)
{
    Report(1, 1);
    Save();
    JournalEntry restore;
    restore.stamp = {QDateTime(QDate(2026, 4, 3), QTime(9, 30)), QStringLiteral("rekol")};
    restore.kind = ChangeKind::Restore;
    Journal({restore});
    const UndoStep step = PlanUndo(journal, group, kStamp);
    ASSERT_TRUE(step.refusal);
    EXPECT_EQ(step.refusal->message, IDS_UNDO_PAST_RESTORE);
    EXPECT_EQ(step.refusal->arguments, QStringList{"2026-04-03 09:30"});

    Report(2, 1);
    Save();
    EXPECT_EQ(Step(false).Entry().of, 3);
    EXPECT_EQ(PlanUndo(journal, group, kStamp).refusal->message, IDS_UNDO_PAST_RESTORE);
}
