/*
 * Tests how ReportsModel handles a group file whose reading breaks off. The fixture writes real
 * five-publisher group files into a temporary folder, then replaces the session's file opener so
 * that every later open yields a FailingDevice over those bytes. Start on such a file still
 * succeeds, loads zero publishers and shows one read-error message, while OpenGroup on one keeps
 * the group that was already open. After Exit, the failed file's bytes are compared with the bytes
 * captured before the failure, and the group that was open is read back from its own file.
 */
#include "data/builder/group_builder.h"
#include "data/group_file.h"
#include "main/reports_model.h"
#include "main/tests/recording_questions.h"
#include "testing/data_home.h"
#include "testing/failing_device.h"
#include "testing/recording_sink.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rekol;

namespace {

// A group file whose reading fails half-way is never written back: the group
// it would have loaded is truncated.
class ReadErrorModelTest : public ::testing::Test {
protected:
    // The clock is fixed so that every test sees the same report period, whatever day the suite
    // runs.
    ReadErrorModelTest() { model.SetClock([] { return QDate(2024, 4, 10); }); }

    QString WriteGroup(const QString& name, int groupNumber)
    {
        GroupBuilder b(groupNumber, 2);
        for (const char* first : {"Zoe", "Ana", "Luis", "Eva", "Pablo"})
            b.AddPublisher(first, "Soto");
        const QString path = dir.filePath(name);
        EXPECT_TRUE(b.WriteTo(path));
        return path;
    }
    QByteArray FileBytes(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // From now on every group file reads as `path` does, failing in its
    // third record.
    void FailReading(const QString& path)
    {
        // The bytes are captured once, when FailReading is called, and the lambda ignores the path
        // it is given. From then on every open of any group file yields that same failing stream,
        // so the file being copied must already be written before this is called.
        model.Session().SetOpenFile([bytes = FileBytes(path)](const QString&) {
            return std::make_unique<test::FailingDevice>(bytes, 816 * 3 + 100);
        });
    }
    void ExpectReadErrorMessage(const QString& path)
    {
        // Exactly one message is expected, and only the prefix up to the colon and newline is
        // checked; whatever follows the newline is not compared.
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_TRUE(sink.messages[0].startsWith("No se pudo leer el archivo " + path + ":\n"))
            << sink.messages[0].toStdString();
    }

    test::TemporaryDataHome dataHome;
    QTemporaryDir dir;
    test::RecordingSink sink;
    ReportsModel model{sink, dir.filePath("rekol.ini")};
};

} // namespace

TEST_F(ReadErrorModelTest, AtStartUpTheFileIsNeverWritten)
{
    const QString path = WriteGroup("Grupo.k09", 7);
    const QByteArray bytes = FileBytes(path);
    FailReading(path);

    EXPECT_TRUE(model.Start(path));
    // Start returns true although nothing was read. With zero publishers loaded, the bytes
    // compared after Exit show that the truncated group was not written over the file.
    EXPECT_EQ(model.Group().publisherCount, 0);
    ExpectReadErrorMessage(path);

    model.Exit();
    EXPECT_EQ(FileBytes(path), bytes);
}

TEST_F(ReadErrorModelTest, OpeningAnotherFileKeepsTheOpenGroupAndNeverWritesTheOther)
{
    const QString first = WriteGroup("Grupo.k09", 7);
    const QString second = WriteGroup("Otro.k09", 9);
    const QByteArray secondBytes = FileBytes(second);
    ASSERT_TRUE(model.Start(first));
    PublisherRecord& r = model.Group().Record(1);
    // A report typed into record 1 before the failing open; it must survive both the refused open
    // and the save at Exit.
    r.SetCell(layout::StudyWord, 2, 0, layout::ParticipatedBit);
    FailReading(second);

    test::RecordingQuestions ask;
    model.OpenGroup(second, ask);
    ExpectReadErrorMessage(second);
    EXPECT_EQ(model.Group().groupPath, first);
    EXPECT_EQ(model.Group().groupNumber, 7);
    EXPECT_EQ(model.Group().publisherCount, 5);
    EXPECT_FALSE(model.Group().IsNotReported(1, 2, 0)) << "the typed report is still there";

    model.Exit();
    EXPECT_EQ(FileBytes(second), secondBytes);
    GroupData saved;
    // The first file is read afresh through GroupFile rather than through the model, whose opener
    // still makes every read fail.
    ASSERT_EQ(GroupFile(first).Read().ApplyTo(saved, QDate::currentDate()), LoadStatus::Loaded);
    EXPECT_FALSE(saved.IsNotReported(1, 2, 0)) << "the open group was saved back to its own file";
}
