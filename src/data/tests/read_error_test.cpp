/*
 * Checks that a load that fails, through a device that errors part-way, a missing file or bytes
 * outside the format, leaves the open group exactly as it was and reports why. The fixture writes
 * and loads a three-publisher group, types one cell after loading, and keeps its serialized bytes.
 * The tests then try another file through ShownGroupFile and compare against that snapshot.
 * RecordingSink collects what the user would be shown, so messages can be checked word for word.
 */
#include "data/builder/group_builder.h"
#include "data/group_data.h"
#include "data/group_file.h"
#include "testing/failing_device.h"
#include "testing/recording_sink.h"
#include "testing/shown_group_file.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rekol;

namespace {

// The reason the failing device gives, expected back verbatim in errorString and in the message
// shown.
const QString kReason = QStringLiteral("Input/output error");

// Six publishers and two notes: 816 * 7 + 48 * 2 bytes.
QByteArray OtherGroup()
{
    // Built in memory only; the tests feed these bytes through devices rather than a file.
    GroupBuilder b(9, 4);
    for (const char* name : {"Zoe", "Luis", "Eva", "Pablo", "Marta"})
        b.AddPublisher(name, "Soto");
    b.AddPublisher("Rosa", "Soto").NoteLink(4, 0, b.AddNote("Enferma")).NoteLink(5, 0, b.AddNote("Viaje"));
    return b.Build();
}

class ReadErrorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GroupBuilder b(5, 2);
        b.AddPublisher("Ana", "Ruiz");
        b.AddPublisher("Luis", "Vega").NoteLink(2, 0, b.AddNote("20"));
        b.AddPublisher("Eva", "Sanz");
        ASSERT_TRUE(b.WriteTo(openPath));
        ASSERT_EQ(io.Load(openPath), LoadStatus::Loaded);
        // Typed since the load: a read error must not lose it either.
        group.Record(3).SetCell(layout::Hours, 2, 0, 12);
        before = GroupFile::Serialize(group);
        // Drops the messages from the fixture's own load, so each test sees only its own.
        sink.messages.clear();
    }

    LoadStatus LoadFailingAt(const QByteArray& bytes, qint64 failAt)
    {
        test::FailingDevice device(bytes, failAt, kReason);
        EXPECT_TRUE(device.open(QIODevice::ReadOnly));
        return io.LoadFrom(device, otherPath);
    }

    // The field checks name what went wrong; the serialized comparison catches any other change.
    void ExpectOpenGroupUntouched(const std::string& what)
    {
        EXPECT_EQ(group.publisherCount, 3) << what;
        EXPECT_EQ(group.noteCount, 1) << what;
        EXPECT_EQ(group.groupNumber, 5) << what;
        EXPECT_EQ(group.reportMonth, 2) << what;
        EXPECT_TRUE(group.isAllocated) << what;
        EXPECT_EQ(group.groupPath, openPath) << what;
        EXPECT_EQ(group.Record(3).Cell(layout::Hours, 2, 0), 12) << what;
        EXPECT_EQ(GroupFile::Serialize(group), before) << what;
    }

    // Declaration order matters: dir must exist before the paths built from it, and group before
    // io, which holds it.
    QTemporaryDir dir;
    QString openPath = dir.filePath("Grupo.k09");
    QString otherPath = dir.filePath("Otro.k09");
    test::RecordingSink sink;
    GroupData group;
    test::ShownGroupFile io{group, sink};
    QByteArray before;
};

} // namespace

TEST_F(ReadErrorTest, ADeviceFailingHalfWayLeavesTheOpenGroupAndSaysWhy)
{
    const QByteArray other = OtherGroup();
    // A header of 816 bytes, six records of 816 and two notes of 48 make the offsets in the cases
    // below.
    ASSERT_EQ(other.size(), 816 * 7 + 48 * 2);
    struct Case {
        const char* what;
        qint64 failAt;
    };
    const Case cases[] = {
        {"at once", 0},
        {"inside the header", 200},
        {"after the header", 816},
        {"inside a record", 816 * 2 + 300},
        {"inside the last record", 816 * 6 + 10},
        {"inside a note", 816 * 7 + 48 + 20},
    };
    for (const Case& c : cases) {
        sink.messages.clear();
        EXPECT_EQ(LoadFailingAt(other, c.failAt), LoadStatus::ReadError) << c.what;
        EXPECT_EQ(io.errorString(), kReason) << c.what;
        // Gives the path, a colon and newline, then the device's reason with a period.
        EXPECT_EQ(sink.messages, QStringList{"No se pudo leer el archivo " + otherPath + ":\n" + kReason + "."})
            << c.what;
        EXPECT_EQ(sink.lastIcon, MessageIcon::Warning) << c.what;
        ExpectOpenGroupUntouched(c.what);
    }
}

TEST_F(ReadErrorTest, AShortFileIsNoReadError)
{
    // The same bytes up to the point of failure, then the end of the file:
    // the format allows it and the missing records read as zeros.
    QByteArray shortFile = OtherGroup().left(816 * 2 + 300);
    QBuffer buffer(&shortFile);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    EXPECT_EQ(io.LoadFrom(buffer, otherPath), LoadStatus::Loaded);
    EXPECT_EQ(group.publisherCount, 6);
    EXPECT_EQ(group.Record(1).Text(layout::FirstName), QByteArray("Zoe"));
    EXPECT_EQ(group.Record(3).Text(layout::FirstName), QByteArray());
    EXPECT_TRUE(io.errorString().isEmpty());
    EXPECT_TRUE(sink.messages.isEmpty());

    // A device that would fail only past the bytes the group needs.
    const QByteArray other = OtherGroup();
    // The failure point is the end of the group's bytes, so only the 100 extra bytes would fail,
    // and the load never reads them.
    EXPECT_EQ(LoadFailingAt(other + QByteArray(100, 'x'), other.size()), LoadStatus::Loaded);
    EXPECT_EQ(group.publisherCount, 6);
    EXPECT_EQ(group.noteCount, 2);
    EXPECT_EQ(group.groupPath, otherPath);
}

TEST_F(ReadErrorTest, EveryFailedLoadSaysWhy)
{
    ASSERT_EQ(io.Load(dir.filePath("Falta.k09")), LoadStatus::NotOpened);
    QFile missing(dir.filePath("Falta.k09"));
    ASSERT_FALSE(missing.open(QIODevice::ReadOnly));
    // A missing file yields QFile's own error text, not a message of its own.
    EXPECT_EQ(io.errorString(), missing.errorString());
    EXPECT_FALSE(io.errorString().isEmpty());

    QByteArray bad = OtherGroup();
    // Changing this header byte makes the file OutsideFormat; the one message shown is the error
    // string.
    bad[238] = 12;
    QBuffer buffer(&bad);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    EXPECT_EQ(io.LoadFrom(buffer, otherPath), LoadStatus::OutsideFormat);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(io.errorString(), sink.messages[0]);

    ASSERT_EQ(io.Load(openPath), LoadStatus::Loaded);
    // A later successful load clears the reason left by the failed one.
    EXPECT_TRUE(io.errorString().isEmpty()) << "a load that succeeds leaves no reason behind";
}

TEST_F(ReadErrorTest, LoadingAFileReadsThroughTheDeviceItIsGiven)
{
    const QByteArray other = OtherGroup();
    // Replaces how Load opens a path, so reading fails at the start of the third record through
    // the normal load path.
    io.file.openFile = [&other](const QString&) { return std::make_unique<test::FailingDevice>(other, 816 * 3, kReason); };
    EXPECT_EQ(io.Load(otherPath), LoadStatus::ReadError);
    EXPECT_EQ(io.errorString(), kReason);
    ExpectOpenGroupUntouched("through the group file");
}
