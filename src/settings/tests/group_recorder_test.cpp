// Saving with a journal: each save journals what it changes, the file as it
// was opened is kept once a session, undo and redo lead back to the file's
// exact bytes, a file another program replaced is never written over, and a
// journal that cannot be written never stops a save.
#include "settings/group_recorder.h"
#include "data/builder/group_builder.h"
#include "data/group_changes.h"
#include "res/string_table.h"
#include "settings/group_backups.h"
#include "testing/data_home.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>

using namespace rekol;
using namespace rekol::test;

namespace {

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A March group of two saved in its own file and read back as a session opens
// it, with its lock held.
class GroupRecorderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GroupBuilder b(5, 2);
        b.AddPublisher("Ana", "Ruiz");
        b.AddPublisher("Luis", "Vega").Report(2, 0, true, 1);
        original = b.Build();
        Write(path, original);
        Open();
    }

    // A new session: the file read again, under a recorder of its own.
    void Open()
    {
        file = GroupFile(path);
        ASSERT_FALSE(file.Lock(std::chrono::milliseconds(0)));
        group = GroupData();
        group.DeriveReportPeriod(today);
        ASSERT_EQ(file.Read().ApplyTo(group, today), LoadStatus::Loaded);
        recorder.emplace(QStringLiteral("rekol"));
        recorder->now = [this] { return now; };
        recorder->Track(group);
    }

    void Report(int i, int studies)
    {
        group.Record(i).SetCell(layout::StudyWord, 2, 0, static_cast<std::uint16_t>(layout::ParticipatedBit | studies));
    }

    SaveBack Save() { return recorder->Save(file, group, ChangedFile::Refuse).outcome; }

    // Plans an undo (or redo) and saves it; the refusal when there is one.
    std::optional<Failure> Step(bool redo = false)
    {
        const UndoStep step = redo ? recorder->PlanRedo(group) : recorder->PlanUndo(group);
        if (step.refusal)
            return step.refusal;
        EXPECT_EQ(recorder->SaveStep(file, group, step).outcome, SaveBack::Saved);
        return std::nullopt;
    }

    std::vector<JournalEntry> Entries() const { return Journal(JournalPath(path)).Read().entries; }

    TemporaryDataHome home;
    QTemporaryDir dir;
    const QString path = dir.filePath("Grupo5.k09");
    const QDate today{2026, 4, 2};
    QDateTime now{today, QTime(20, 15, 7)};
    QByteArray original;
    GroupFile file;
    GroupData group;
    std::optional<GroupRecorder> recorder;
};

} // namespace

TEST_F(GroupRecorderTest, UndoingTheNewestChangesInOrderGivesBackTheFilesBytes)
{
    Report(1, 1);
    ASSERT_EQ(Save(), SaveBack::Saved);
    const QByteArray first = Contents(path);
    Report(2, 3);
    ASSERT_EQ(Save(), SaveBack::Saved);
    const QByteArray both = Contents(path);

    std::vector<JournalEntry> journal = Entries();
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0].publisher, 1);
    EXPECT_EQ(journal[0].stamp.program, "rekol");
    EXPECT_EQ(journal[0].stamp.time, now);
    EXPECT_EQ(journal[1].publisher, 2);

    // Undo works across sessions: the journal is on disk.
    Open();
    EXPECT_FALSE(Step());
    EXPECT_EQ(Contents(path), first);
    Open();
    EXPECT_FALSE(Step());
    EXPECT_EQ(Contents(path), original);
    EXPECT_EQ(Step()->message, IDS_NOTHING_TO_UNDO);

    EXPECT_FALSE(Step(true));
    EXPECT_FALSE(Step(true));
    EXPECT_EQ(Contents(path), both);
    journal = Entries();
    ASSERT_EQ(journal.size(), 6u);
    EXPECT_EQ(journal[5].kind, ChangeKind::Redo);
    EXPECT_EQ(journal[5].of, 2);
    // Nothing a save did not change is journalled.
    EXPECT_EQ(Save(), SaveBack::Saved);
    EXPECT_EQ(Entries().size(), 6u);
}

TEST_F(GroupRecorderTest, TheFileAsOpenedIsKeptOnceASession)
{
    Report(1, 1);
    ASSERT_EQ(Save(), SaveBack::Saved);
    const QByteArray first = Contents(path);
    Report(2, 2);
    now = now.addSecs(60);
    ASSERT_EQ(Save(), SaveBack::Saved);
    std::vector<GroupCopy> copies = GroupBackups(path).Copies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(Contents(copies[0].path), original);

    // A session that changes nothing keeps nothing.
    Open();
    ASSERT_EQ(Save(), SaveBack::Saved);
    EXPECT_EQ(GroupBackups(path).Copies().size(), 1u);

    // rekol-cli keeps a copy only when the newest is older than it says.
    struct Case {
        int minutesLater;
        size_t copies;
    };
    for (const Case c : {Case{30, 1}, Case{61, 2}}) {
        Open();
        recorder->copyAtMostEvery = std::chrono::hours(1);
        now = copies[0].time.addSecs(c.minutesLater * 60);
        Report(1, c.minutesLater % 9);
        ASSERT_EQ(Save(), SaveBack::Saved);
        EXPECT_EQ(GroupBackups(path).Copies().size(), c.copies) << c.minutesLater;
    }
    copies = GroupBackups(path).Copies();
    EXPECT_NE(Contents(copies[0].path), Contents(copies[1].path));
}

TEST_F(GroupRecorderTest, AJournalThatCannotBeWrittenIsSaidOnceAndNeverStopsASave)
{
    // A folder where the journal's file should be: it cannot be appended to.
    ASSERT_TRUE(QDir().mkpath(JournalPath(path)));
    Report(1, 1);
    EXPECT_EQ(Save(), SaveBack::Saved);
    Report(2, 2);
    EXPECT_EQ(Save(), SaveBack::Saved);
    const std::optional<Failure> notice = recorder->TakeNotice();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->message, IDS_JOURNAL_NOT_WRITTEN);
    EXPECT_FALSE(notice->reason.isEmpty());
    EXPECT_FALSE(recorder->TakeNotice());

    GroupData saved;
    saved.DeriveReportPeriod(today);
    ASSERT_EQ(GroupFile(path).Read().ApplyTo(saved, today), LoadStatus::Loaded);
    EXPECT_EQ(saved.Record(2).Cell(layout::StudyWord, 2, 0) & layout::StudiesMask, 2);
}

TEST_F(GroupRecorderTest, AFileReplacedSinceIsNeverWrittenOver)
{
    Report(1, 1);
    ASSERT_EQ(Save(), SaveBack::Saved);
    // The secretary's new list: the same two, Ana with another report.
    GroupBuilder b(5, 2);
    b.AddPublisher("Ana", "Ruiz").Report(2, 0, true, 4);
    b.AddPublisher("Luis", "Vega").Report(2, 0, true, 1);
    const QByteArray theirs = b.Build();
    file.Unlock();
    Write(path, theirs);

    Open();
    const std::optional<Failure> refused = Step();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, IDS_CHANGED_SINCE);
    EXPECT_EQ(Contents(path), theirs);
}

TEST_F(GroupRecorderTest, AChangeThatNeverReachedTheFileIsPassedOver)
{
    Report(1, 1);
    ASSERT_EQ(Save(), SaveBack::Saved);
    const QByteArray first = Contents(path);
    // What a crash between the journal's append and the rename leaves: the
    // entry of Luis's change, a file without it, and half a line after it.
    GroupData changed = group;
    changed.Record(2).SetCell(layout::StudyWord, 2, 0, layout::ParticipatedBit | 5);
    std::vector<JournalEntry> cutShort = ChangesBetween(group, changed, {now, QStringLiteral("rekol")});
    ASSERT_FALSE(Journal(JournalPath(path)).Append(cutShort));
    {
        QFile journal(JournalPath(path));
        ASSERT_TRUE(journal.open(QIODevice::Append));
        journal.write("{\"seq\":4,\"time\":\"2026-04-");
    }

    Open();
    const UndoStep step = recorder->PlanUndo(group);
    ASSERT_FALSE(step.refusal);
    EXPECT_EQ(step.Entry().of, 1);
    ASSERT_EQ(step.entries.size(), 2u);
    EXPECT_EQ(step.entries[0].kind, ChangeKind::Unsaved);
    EXPECT_EQ(step.entries[0].of, cutShort[0].seq);
    ASSERT_EQ(recorder->SaveStep(file, group, step).outcome, SaveBack::Saved);
    EXPECT_EQ(Contents(path), original);
    EXPECT_NE(first, original);
}

TEST_F(GroupRecorderTest, ACopyPutBackKeepsTheFileItReplacesAndEndsWhatCanBeUndone)
{
    Report(1, 1);
    ASSERT_EQ(Save(), SaveBack::Saved);
    const QByteArray changed = Contents(path);
    const QString copy = GroupBackups(path).Copies().at(0).path;

    now = now.addSecs(5);
    ASSERT_EQ(recorder->Restore(file, group, copy, today).outcome, SaveBack::Saved);
    EXPECT_EQ(Contents(path), original);
    EXPECT_EQ(group.Record(1).Cell(layout::StudyWord, 2, 0), 0);
    const std::vector<GroupCopy> copies = GroupBackups(path).Copies();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(Contents(copies[0].path), changed);
    const std::vector<JournalEntry> journal = Entries();
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[1].kind, ChangeKind::Restore);
    EXPECT_EQ(journal[1].kept, copies[0].path);
    EXPECT_EQ(Step()->message, IDS_UNDO_PAST_RESTORE);

    const SaveResult unreadable = recorder->Restore(file, group, dir.filePath("ninguna.k09"), today);
    EXPECT_EQ(unreadable.outcome, SaveBack::NotSaved);
    EXPECT_EQ(Contents(path), original);
}
