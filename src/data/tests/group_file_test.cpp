#include "data/builder/group_builder.h"
#include "data/group_data.h"
#include "data/group_file.h"
#include "fs/local_bytes.h"
#include "fs/regular_file.h"
#include "res/string_table.h"
#include "testing/file_system_cases.h"
#include "testing/read_all.h"
#include "testing/recording_sink.h"
#include "testing/shown_group_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <random>

using namespace rekol;
using rekol::test::ReadAll;

namespace {

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

GroupBuilder ThreePublishers()
{
    GroupBuilder b(5, 2);
    b.SecretaryEmail("secretario@example.org");
    b.AddPublisher("Ana", "Ruiz").Email("ana@example.org").Phones("5551234");
    b.AddPublisher(QString::fromUtf8("José"), QString::fromUtf8("Muñoz")).Report(2, 0, true, 2, 30);
    b.AddPublisher("Luis", "Vega").NoteLink(2, 0, b.AddNote("20"));
    return b;
}

class GroupFileTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    test::RecordingSink sink;
    GroupData group;
    test::ShownGroupFile io{group, sink};
};

} // namespace

TEST_F(GroupFileTest, LoadsHeaderRecordsAndNotes)
{
    ASSERT_TRUE(ThreePublishers().WriteTo(Path("g.k09")));
    EXPECT_EQ(io.Load(Path("g.k09")), LoadStatus::Loaded);
    EXPECT_TRUE(group.isAllocated);
    EXPECT_EQ(group.publisherCount, 3);
    EXPECT_EQ(group.noteCount, 1);
    EXPECT_EQ(group.groupNumber, 5);
    EXPECT_EQ(group.reportMonth, 2);
    EXPECT_EQ(group.groupPath, Path("g.k09"));
    EXPECT_EQ(group.SecretaryEmail(), QByteArray("secretario@example.org"));
    EXPECT_EQ(group.Record(2).Text(layout::LastName), QByteArray("Mu\xF1oz"));
    EXPECT_EQ(group.Record(1).Text(layout::Phone1), QByteArray("5551234"));
    QByteArray note;
    EXPECT_EQ(group.FindNote(3, 2, 0, &note, true), 1);
    EXPECT_EQ(note, QByteArray("20"));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(GroupFileTest, RandomReservedBytesSurviveLoadAndSave)
{
    std::mt19937 random(20261211);
    QByteArray original(816 * 5 + 48 * 3, 0);
    for (char& c : original)
        c = static_cast<char>(random());
    original[180] = 4;
    original[184] = 3;
    original[185] = 0;
    original[238] = 7;
    ASSERT_TRUE(WriteAll(Path("r.k09"), original));

    ASSERT_EQ(io.Load(Path("r.k09")), LoadStatus::Loaded);
    ASSERT_TRUE(io.SaveAs(Path("r.k09")));
    const QByteArray saved = ReadAll(Path("r.k09"));
    ASSERT_EQ(saved.size(), original.size());
    // The header and notes are never scrambled; in a record only the text
    // fields (bytes 2 .. 169) are the scrambling's to change.
    for (qsizetype j = 0; j < saved.size(); ++j) {
        const qsizetype inRecord = j % 816;
        const bool textByte = j >= 816 && j < 816 * 5 && inRecord >= 2 && inRecord < 170;
        if (!textByte) {
            EXPECT_EQ(saved[j], original[j]) << "byte " << j;
        }
    }
    // Once through the scrambling, the texts are stable.
    ASSERT_EQ(io.Load(Path("r.k09")), LoadStatus::Loaded);
    ASSERT_TRUE(io.SaveAs(Path("r.k09")));
    EXPECT_EQ(ReadAll(Path("r.k09")), saved);
}

TEST_F(GroupFileTest, SaveWritesNoteCountAndKeepsHeaderCount)
{
    ASSERT_TRUE(ThreePublishers().WriteTo(Path("g.k09")));
    ASSERT_EQ(io.Load(Path("g.k09")), LoadStatus::Loaded);
    // A second note entry in use, as the note editor leaves it.
    group.EnsureNoteCapacity(2);
    group.noteCount = 2;
    ASSERT_TRUE(io.SaveAs(Path("out.k19")));
    const QByteArray saved = ReadAll(Path("out.k19"));
    EXPECT_EQ(saved.size(), 816 * 4 + 48 * 2);
    EXPECT_EQ(saved[184], 2);
    EXPECT_EQ(saved[185], 0);
    EXPECT_EQ(saved[180], 3);
    EXPECT_EQ(group.noteCount, 2);
    EXPECT_EQ(group.Record(1).Text(layout::FirstName), QByteArray("Ana")); // plain
    EXPECT_EQ(GroupFile::Serialize(group), saved) << "a second save writes the same bytes";
}

TEST_F(GroupFileTest, SavingLeavesTheGroupInMemoryAsItWas)
{
    ASSERT_TRUE(ThreePublishers().WriteTo(Path("g.k09")));
    ASSERT_EQ(io.Load(Path("g.k09")), LoadStatus::Loaded);
    // 0xCB at position 1 is stored as 0, which ends the stored name there.
    group.Record(1).SetText(layout::FirstName, 21, "J\xCBx");
    group.EnsureNoteCapacity(2);
    group.noteCount = 2;
    const std::vector<PublisherRecord> records = group.records;
    const std::vector<NoteEntry> notes = group.notes;

    ASSERT_TRUE(io.SaveAs(Path("out.k19")));
    ASSERT_EQ(group.records.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(group.records[i].bytes, records[i].bytes) << "record " << i;
    EXPECT_EQ(group.notes, notes);

    ASSERT_EQ(io.Load(Path("out.k19")), LoadStatus::Loaded);
    EXPECT_EQ(group.Record(1).Text(layout::FirstName), QByteArray("J"));
    EXPECT_EQ(group.records[0].Word(layout::HeaderNoteCount), 2);
}

TEST_F(GroupFileTest, ShortAndEmptyFiles)
{
    // Header only, three publishers promised: records stay zero.
    QByteArray header(816, 0);
    header[180] = 3;
    header[184] = 2;
    ASSERT_TRUE(WriteAll(Path("h.k09"), header));
    EXPECT_EQ(io.Load(Path("h.k09")), LoadStatus::Loaded);
    EXPECT_EQ(group.publisherCount, 3);
    EXPECT_EQ(group.noteCount, 2);
    EXPECT_EQ(group.GetDisplayName(3, true), QByteArray(", "));
    EXPECT_EQ(group.CountNotReported(0, 0), 3);

    // A file shorter than its header reads as zeros.
    ASSERT_TRUE(WriteAll(Path("tiny.k09"), QByteArray("\x01\x02", 2)));
    EXPECT_EQ(io.Load(Path("tiny.k09")), LoadStatus::Loaded);
    EXPECT_EQ(group.publisherCount, 0);
    EXPECT_EQ(group.groupPath, Path("h.k09")); // no publishers: path kept

    // No file: empty group, period and path kept, no message.
    group.reportMonth = 4;
    EXPECT_EQ(io.Load(Path("missing.k09")), LoadStatus::NotOpened);
    EXPECT_EQ(group.publisherCount, 0);
    EXPECT_FALSE(group.isAllocated);
    EXPECT_EQ(group.reportMonth, 4);
    EXPECT_EQ(group.groupPath, Path("h.k09"));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(GroupFileTest, FilesOutsideTheFormatAreRefusedAndTheOpenGroupStays)
{
    ASSERT_TRUE(ThreePublishers().WriteTo(Path("g.k09")));
    ASSERT_EQ(io.Load(Path("g.k09")), LoadStatus::Loaded);

    struct Case {
        int offset;
        char value;
        const char* shown;
    };
    for (const Case& c : {Case{180, char(0x80), "128"}, Case{180, char(0xFF), "255"}, Case{238, 12, "12"}}) {
        QByteArray bad = ThreePublishers().Build();
        bad[c.offset] = c.value;
        ASSERT_TRUE(WriteAll(Path("bad.k09"), bad));
        sink.messages.clear();
        EXPECT_EQ(io.Load(Path("bad.k09")), LoadStatus::OutsideFormat);
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_TRUE(sink.messages[0].contains(Path("bad.k09")));
        EXPECT_TRUE(sink.messages[0].contains(c.shown));
        EXPECT_EQ(group.publisherCount, 3);
        EXPECT_EQ(group.groupPath, Path("g.k09"));
        EXPECT_EQ(group.Record(1).Text(layout::FirstName), QByteArray("Ana"));
    }
}

TEST_F(GroupFileTest, JanuaryFileInJanuaryTakesTheCurrentYearsSlot)
{
    io.today = QDate(2024, 1, 20);
    group.DeriveReportPeriod(io.today);
    ASSERT_EQ(group.yearSlot, 1);
    GroupBuilder january(5, 0);
    january.AddPublisher("Ana", "Ruiz");
    ASSERT_TRUE(january.WriteTo(Path("jan.k09")));
    ASSERT_EQ(io.Load(Path("jan.k09")), LoadStatus::Loaded);
    EXPECT_EQ(group.reportMonth, 0);
    EXPECT_EQ(group.yearSlot, 0);

    // A December file afterwards leaves the slot as it is.
    GroupBuilder december(5, 11);
    december.AddPublisher("Ana", "Ruiz");
    ASSERT_TRUE(december.WriteTo(Path("dec.k09")));
    ASSERT_EQ(io.Load(Path("dec.k09")), LoadStatus::Loaded);
    EXPECT_EQ(group.reportMonth, 11);
    EXPECT_EQ(group.yearSlot, 0);

    // Started in February, a December file keeps the start-up slot.
    test::RecordingSink otherSink;
    GroupData february;
    test::ShownGroupFile februaryFile(february, otherSink);
    februaryFile.today = QDate(2024, 2, 3);
    february.DeriveReportPeriod(februaryFile.today);
    ASSERT_EQ(februaryFile.Load(Path("dec.k09")), LoadStatus::Loaded);
    EXPECT_EQ(february.reportMonth, 11);
    EXPECT_EQ(february.yearSlot, 0);
}

TEST_F(GroupFileTest, GroupsOfFewerThanTwoAreNotSaved)
{
    GroupBuilder one;
    one.AddPublisher("Ana", "Ruiz");
    ASSERT_TRUE(one.WriteTo(Path("one.k09")));
    const QByteArray before = ReadAll(Path("one.k09"));
    ASSERT_EQ(io.Load(Path("one.k09")), LoadStatus::Loaded);
    EXPECT_FALSE(io.SaveAs(Path("one.k09")));
    EXPECT_EQ(sink.messages, QStringList{"El grupo tiene menos de 3 publicadores"});
    EXPECT_EQ(ReadAll(Path("one.k09")), before);

    GroupBuilder two;
    two.AddPublisher("Ana", "Ruiz");
    two.AddPublisher("Luis", "Vega");
    ASSERT_TRUE(two.WriteTo(Path("two.k09")));
    ASSERT_EQ(io.Load(Path("two.k09")), LoadStatus::Loaded);
    EXPECT_TRUE(io.SaveAs(Path("two.k09")));
}

// What saving back finds on disk decides whether it writes: a file another
// program replaced is not written over unless asked; one only touched, or
// deleted, loses nothing.
TEST_F(GroupFileTest, SavingBackLooksWhetherAnotherProgramReplacedTheFile)
{
    struct Case {
        const char* what;
        std::function<void(const QString&)> meanwhile;
        DiskState state;
        ChangedFile whenChanged;
        SaveBack result;
    };
    const auto replace = [](const QString& path) {
        // The same size, as the secretary's next list would have.
        QByteArray other = ReadAll(path);
        other[layout::HeaderGroupNumber] = 9;
        ASSERT_TRUE(WriteAll(path, other));
    };
    const Case cases[] = {
        {"left alone", [](const QString&) {}, DiskState::Unchanged, ChangedFile::Refuse, SaveBack::Saved},
        {"touched", [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(1), QFileDevice::FileModificationTime));
         }, DiskState::Unchanged, ChangedFile::Refuse, SaveBack::Saved},
        {"rewritten with the same bytes", [](const QString& path) { ASSERT_TRUE(WriteAll(path, ReadAll(path))); },
         DiskState::Unchanged, ChangedFile::Refuse, SaveBack::Saved},
        {"replaced", replace, DiskState::Changed, ChangedFile::Refuse, SaveBack::ChangedOnDisk},
        {"replaced, written over on request", replace, DiskState::Changed, ChangedFile::Replace, SaveBack::Saved},
        {"grown", [](const QString& path) { ASSERT_TRUE(WriteAll(path, ReadAll(path) + "x")); }, DiskState::Changed,
         ChangedFile::Refuse, SaveBack::ChangedOnDisk},
        {"deleted", [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); }, DiskState::Missing,
         ChangedFile::Refuse, SaveBack::Saved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ThreePublishers().WriteTo(Path("g.k09")));
        ASSERT_EQ(io.Load(Path("g.k09")), LoadStatus::Loaded);
        group.Record(1).SetCell(layout::Hours, 2, 0, 12);
        c.meanwhile(Path("g.k09"));
        const QByteArray onDisk = ReadAll(Path("g.k09"));
        EXPECT_EQ(io.file.OnDisk(), c.state);
        EXPECT_EQ(io.Save(c.whenChanged), c.result);
        if (c.result == SaveBack::Saved) {
            EXPECT_EQ(ReadAll(Path("g.k09")), GroupFile::Serialize(group));
            // What was just written is the file as read from now on.
            EXPECT_EQ(io.file.OnDisk(), DiskState::Unchanged);
        } else {
            EXPECT_EQ(ReadAll(Path("g.k09")), onDisk);
        }
        EXPECT_TRUE(sink.messages.isEmpty());
    }
}

// A FIFO would hold the load until something wrote to it, a device would be
// read as a group: both are refused at once, and the open group stays.
TEST_F(GroupFileTest, OnlyRegularFilesAreLoaded)
{
    ASSERT_TRUE(ThreePublishers().WriteTo(Path("g.k09")));
    ASSERT_EQ(io.Load(Path("g.k09")), LoadStatus::Loaded);
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo.k09")).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(Path("folder.k09")));
    ASSERT_TRUE(QFile::link(Path("fifo.k09"), Path("link.k09")));

    struct Case {
        QString path;
        const char* kind;
    };
    const Case cases[] = {
        {Path("fifo.k09"), "una FIFO"},
        {Path("link.k09"), "una FIFO"},
        {Path("folder.k09"), "una carpeta"},
        {"/dev/zero", "un dispositivo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        sink.messages.clear();
        // A load that waited on the FIFO would end the test here.
        ::alarm(20);
        EXPECT_EQ(io.Load(c.path), LoadStatus::NotRegularFile);
        ::alarm(0);
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_TRUE(sink.messages[0].startsWith(c.path + " es " + c.kind)) << sink.messages[0].toStdString();
        EXPECT_EQ(group.publisherCount, 3);
        EXPECT_EQ(group.groupPath, Path("g.k09"));
    }
    EXPECT_EQ(KindOfFile(Path("fifo.k09")), FileKind::Fifo);
}

// A name made on a Latin-1 system is bytes that are not UTF-8: it opens and
// saves like any other, and no second file under a mangled name appears.
TEST_F(GroupFileTest, ANameThatIsNotUtf8OpensAndSavesAsItStands)
{
    const QByteArray raw = QFile::encodeName(dir.path()) + "/Grupo Pe\xF1" "a.k09";
    const QByteArray bytes = ThreePublishers().Build();
    const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())), bytes.size());
    ::close(fd);

    const QString path = DecodeLocalBytes(raw);
    EXPECT_EQ(EncodeLocalBytes(path), raw);
    ASSERT_EQ(io.Load(path), LoadStatus::Loaded);
    EXPECT_EQ(group.publisherCount, 3);
    group.Record(1).SetCell(layout::Hours, 2, 0, 12);
    ASSERT_EQ(io.Save(ChangedFile::Refuse), SaveBack::Saved);

    const QByteArray expected = GroupFile::Serialize(group);
    ASSERT_EQ(io.Load(path), LoadStatus::Loaded);
    EXPECT_EQ(group.Record(1).Cell(layout::Hours, 2, 0), 12);
    const int check = ::open(raw.constData(), O_RDONLY);
    ASSERT_GE(check, 0);
    QByteArray onDisk(expected.size() + 1, 0);
    EXPECT_EQ(::read(check, onDisk.data(), static_cast<size_t>(onDisk.size())), expected.size());
    ::close(check);
    EXPECT_EQ(onDisk.left(expected.size()), expected);
    // Only the file itself (QDir does not list a name that is not UTF-8).
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

class FailingSaveTest : public GroupFileTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ThreePublishers().WriteTo(Path("g.k09")));
        ASSERT_EQ(io.Load(Path("g.k09")), LoadStatus::Loaded);
        // Something typed since the load, which the failed save must not lose.
        group.Record(1).SetCell(layout::Hours, 2, 0, 12);
    }

    void ExpectCreateFileError(const QString& path)
    {
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_TRUE(sink.messages[0].startsWith("Incapaz crear el archivo nuevo: " + path + ".\n"))
            << sink.messages[0].toStdString();
        // Why, in the system's words, under the message.
        ASSERT_EQ(sink.reasons.size(), 1);
        EXPECT_FALSE(sink.reasons[0].isEmpty());
        EXPECT_EQ(group.Record(1).Text(layout::FirstName), QByteArray("Ana"));
        EXPECT_EQ(group.Record(1).Cell(layout::Hours, 2, 0), 12);
    }
};

TEST_F(FailingSaveTest, OntoAFullDevice)
{
    EXPECT_FALSE(io.SaveAs("/dev/full"));
    ExpectCreateFileError("/dev/full");
    EXPECT_TRUE(QFileInfo("/dev/full").exists());
    EXPECT_FALSE(QFileInfo("/dev/full").isFile());
}

// No file can be made in the folder: the group file, which may be written,
// is written in place and nothing is said; a new file cannot be made there.
TEST_F(FailingSaveTest, IntoAFolderThatCannotBeWritten)
{
    const QString folder = Path("locked");
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(WriteAll(folder + "/g.k09", QByteArray(100, 'x')));
    bool saved = false;
    bool created = true;
    {
        const test::LockedFolder locked(folder);
        if (!locked.made)
            GTEST_SKIP() << "running as root on a file system without the immutable attribute";
        saved = io.SaveAs(folder + "/g.k09");
        EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.join('\n').toStdString();
        created = io.SaveAs(folder + "/new.k09");
    }
    EXPECT_TRUE(saved);
    EXPECT_EQ(ReadAll(folder + "/g.k09"), GroupFile::Serialize(group));
    EXPECT_FALSE(created);
    ExpectCreateFileError(folder + "/new.k09");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"g.k09"});
}

TEST_F(FailingSaveTest, HalfWayThroughTheWrite)
{
    ASSERT_TRUE(WriteAll(Path("old.k09"), QByteArray(100, 'x')));
    // The file size limit makes the write fail after 2000 bytes.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = saved;
    limit.rlim_cur = 2000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool ok = io.SaveAs(Path("old.k09"));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    ExpectCreateFileError(Path("old.k09"));
    EXPECT_EQ(ReadAll(Path("old.k09")), QByteArray(100, 'x'));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"g.k09", "old.k09"}));
}

TEST_F(FailingSaveTest, RelativePathIsShownInFull)
{
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const bool ok = io.SaveAs("nofolder/g.k09");
    QDir::setCurrent(cwd);
    EXPECT_FALSE(ok);
    ExpectCreateFileError(dir.path() + "/nofolder/g.k09");
}

// A caller that retries a failing save says so once itself: the save shows
// nothing, hands back the failure with its reason and keeps the group as it
// was.
TEST_F(FailingSaveTest, AQuietSaveBackLeavesTheMessageToItsCaller)
{
    ASSERT_TRUE(QFile::remove(Path("g.k09")));
    ASSERT_TRUE(QDir().mkdir(Path("g.k09"))); // a folder cannot be written as a file
    SaveResult saved = io.file.Save(group, ChangedFile::Replace);
    EXPECT_EQ(saved.outcome, SaveBack::NotSaved);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.join('\n').toStdString();
    ASSERT_TRUE(saved.failure);
    EXPECT_EQ(saved.failure->message, IDS_CREATE_FILE_ERROR);
    EXPECT_TRUE(saved.failure->reason.startsWith(Path("g.k09"))) << saved.failure->reason.toStdString();
    EXPECT_EQ(group.Record(1).Cell(layout::Hours, 2, 0), 12);

    EXPECT_EQ(io.Save(ChangedFile::Replace), SaveBack::NotSaved);
    ExpectCreateFileError(Path("g.k09"));

    // A group too small to save is refused with its own message.
    sink.messages.clear();
    group.publisherCount = 1;
    saved = io.file.Save(group, ChangedFile::Replace);
    EXPECT_EQ(saved.outcome, SaveBack::NotSaved);
    EXPECT_TRUE(sink.messages.isEmpty());
    ASSERT_TRUE(saved.failure);
    EXPECT_EQ(saved.failure->Text(), LoadResString(IDS_GROUP_TOO_SMALL));
    EXPECT_TRUE(saved.failure->reason.isEmpty());
}
