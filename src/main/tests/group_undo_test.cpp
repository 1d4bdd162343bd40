// Undoing and redoing the reports stored into the open group, across
// restarts, and putting back the copy kept before a session.
#include "data/builder/group_builder.h"
#include "data/group_file.h"
#include "main/reports_model.h"
#include "main/tests/recording_questions.h"
#include "testing/data_home.h"
#include "testing/read_all.h"
#include "testing/recording_sink.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace rekol;
using rekol::test::ReadAll;

namespace {

// April 2024: the report month is March, year slot 0.
const QDate kToday(2024, 4, 10);
constexpr int kMarch = 2;
constexpr int kYes = 0;
constexpr int kNo = 1;

// `zoeStudies` >= 0: Zoe has reported that many studies, as another program
// stored them.
GroupBuilder FourOfGroupSeven(int zoeStudies = -1)
{
    GroupBuilder b(7, kMarch);
    PublisherBuilder zoe = b.AddPublisher("Zoe", "Zamora");
    if (zoeStudies >= 0)
        zoe.Report(kMarch, 0, true, zoeStudies);
    b.AddPublisher("Ana", "Ruiz").Report(kMarch, 0, true, 1);
    b.AddPublisher("Luis", "Abad");
    b.AddPublisher("Eva", "Soto");
    return b;
}

class GroupUndoTest : public ::testing::Test {
protected:
    GroupUndoTest()
    {
        path = dir.filePath("Siete.k09");
        EXPECT_TRUE(FourOfGroupSeven().WriteTo(path));
        opened = ReadAll(path);
    }
    // A run of the window on the group file: its model, started.
    void Start()
    {
        if (model)
            model->Exit();
        model = std::make_unique<ReportsModel>(sink, dir.filePath("rekol.ini"));
        model->SetClock([] { return kToday; });
        ASSERT_TRUE(model->Start(path));
    }
    // What the entry dialog and the window do when a report is stored.
    void StoreAndSave(int i, int studies)
    {
        model->Group().Record(i).SetCell(layout::StudyWord, kMarch, 0,
                                         static_cast<std::uint16_t>(layout::ParticipatedBit | studies));
        ASSERT_EQ(model->Session().SaveAfterStore(ask), SaveOutcome::Saved);
    }
    bool ReportedInFile(int i)
    {
        GroupData g;
        EXPECT_EQ(GroupFile(path).Read().ApplyTo(g, kToday), LoadStatus::Loaded);
        return !g.IsNotReported(i, kMarch, 0);
    }

    test::TemporaryDataHome dataHome;
    QTemporaryDir dir;
    QString path;
    QByteArray opened; // the file as the first run opened it
    test::RecordingSink sink;
    test::RecordingQuestions ask;
    std::unique_ptr<ReportsModel> model;
};

} // namespace

// A report stored in one run is undone in the next, after a question that
// names it and what comes back, and the file has its bytes of before again;
// redone, in yet another run, the stored bytes come back.
TEST_F(GroupUndoTest, AStoredReportIsUndoneAndRedoneAcrossRestarts)
{
    Start();
    StoreAndSave(1, 2);
    const QByteArray stored = ReadAll(path);
    ASSERT_NE(stored, opened);

    Start();
    ask.answers = {kYes};
    EXPECT_TRUE(model->Session().Undo(ask));
    ASSERT_EQ(ask.texts.size(), 1);
    EXPECT_TRUE(ask.texts[0].startsWith(QString::fromUtf8("¿Deshacer el informe de ")) &&
                ask.texts[0].contains("Zamora") && ask.texts[0].contains("marzo") &&
                ask.texts[0].endsWith(QString::fromUtf8("→ sin informe")))
        << ask.texts[0].toStdString();
    EXPECT_EQ(ReadAll(path), opened);
    EXPECT_EQ(GroupFile::Serialize(model->Group()), opened);
    EXPECT_FALSE(model->Session().Unsaved());

    Start();
    ask.answers = {kYes};
    EXPECT_TRUE(model->Session().Redo(ask));
    EXPECT_TRUE(ask.texts.last().startsWith(QString::fromUtf8("¿Rehacer el informe de "))) << ask.texts.last().toStdString();
    EXPECT_EQ(ReadAll(path), stored);

    Start();
    ask.answers = {kYes};
    EXPECT_TRUE(model->Session().Undo(ask));
    EXPECT_EQ(ReadAll(path), opened);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.join('\n').toStdString();
}

// Undo takes the newest change first; the ones before it follow in order,
// back to the file's bytes as opened.
TEST_F(GroupUndoTest, UndoingEveryChangeInOrderGivesBackTheFileAsOpened)
{
    Start();
    StoreAndSave(1, 1);
    const QByteArray first = ReadAll(path);
    StoreAndSave(3, 2);
    StoreAndSave(1, 3); // the same publisher again
    ask.answers = {kYes, kYes, kYes};
    EXPECT_TRUE(model->Session().Undo(ask));
    EXPECT_TRUE(ReportedInFile(3));
    EXPECT_TRUE(model->Session().Undo(ask));
    EXPECT_EQ(ReadAll(path), first);
    EXPECT_TRUE(model->Session().Undo(ask));
    EXPECT_EQ(ReadAll(path), opened);
    EXPECT_FALSE(model->Session().Undo(ask));
    EXPECT_EQ(ask.texts.size(), 3) << "nothing left to ask about";
    EXPECT_EQ(sink.messages, QStringList{QString::fromUtf8("No hay ningún cambio que deshacer.")});
}

// Answered No, nothing is written; with nothing to undo or redo the user is
// told so and asked nothing.
TEST_F(GroupUndoTest, NoAndNothingToUndoWriteNothing)
{
    Start();
    EXPECT_FALSE(model->Session().Redo(ask));
    EXPECT_FALSE(model->Session().Undo(ask));
    EXPECT_TRUE(ask.texts.isEmpty());
    EXPECT_EQ(sink.messages, QStringList({QString::fromUtf8("No hay ningún cambio que rehacer."),
                                          QString::fromUtf8("No hay ningún cambio que deshacer.")}));
    StoreAndSave(1, 2);
    const QByteArray stored = ReadAll(path);
    ask.answers = {kNo};
    EXPECT_FALSE(model->Session().Undo(ask));
    EXPECT_EQ(ask.texts.size(), 1);
    EXPECT_EQ(ReadAll(path), stored);
    EXPECT_TRUE(ReportedInFile(1));
}

// A record another program wrote since the store is never written over:
// undo refuses, says why, asks nothing and leaves the file alone.
TEST_F(GroupUndoTest, AChangeWrittenOverByAnotherProgramIsNotUndone)
{
    Start();
    StoreAndSave(1, 2);
    model->Exit();
    model.reset();
    ASSERT_TRUE(FourOfGroupSeven(5).WriteTo(path));
    const QByteArray written = ReadAll(path);

    Start();
    EXPECT_FALSE(model->Session().Undo(ask));
    EXPECT_TRUE(ask.texts.isEmpty());
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].startsWith("El registro 1 (")) << sink.messages[0].toStdString();
    EXPECT_EQ(ReadAll(path), written);
}

// The first save of a session keeps the file as it was opened; putting that
// copy back, after a question, keeps the file as it stands as one more copy
// and makes the copy's group the open group, saved, with nothing before it
// to undo.
TEST_F(GroupUndoTest, TheCopyKeptBeforeTheSessionIsPutBack)
{
    Start();
    StoreAndSave(1, 2);
    StoreAndSave(3, 1);
    const QByteArray stored = ReadAll(path);
    std::vector<GroupCopy> copies = model->Session().Copies();
    ASSERT_EQ(copies.size(), 1u) << "one copy a session";
    EXPECT_EQ(ReadAll(copies[0].path), opened);

    ask.answers = {kNo};
    EXPECT_FALSE(model->Session().RestoreCopy(copies[0].path, ask));
    EXPECT_EQ(ReadAll(path), stored);
    ASSERT_EQ(ask.texts.size(), 1);
    EXPECT_TRUE(ask.texts[0].contains(QFileInfo(copies[0].path).completeBaseName())) << ask.texts[0].toStdString();

    ask.answers = {kYes};
    EXPECT_TRUE(model->Session().RestoreCopy(copies[0].path, ask));
    EXPECT_EQ(ReadAll(path), opened);
    EXPECT_EQ(GroupFile::Serialize(model->Group()), opened);
    copies = model->Session().Copies();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(ReadAll(copies[0].path), stored) << "the file as it stood, kept first";
    EXPECT_EQ(model->Session().Changes().entries.back().kind, ChangeKind::Restore);

    ask.answers = {kYes};
    EXPECT_FALSE(model->Session().Undo(ask));
    EXPECT_EQ(ask.texts.size(), 2) << "nothing asked past the restore";
    ASSERT_FALSE(sink.messages.isEmpty());
    EXPECT_TRUE(sink.messages.last().startsWith(QString::fromUtf8("El archivo se restauró de una copia el ")))
        << sink.messages.last().toStdString();
    EXPECT_EQ(ReadAll(path), opened);
}
