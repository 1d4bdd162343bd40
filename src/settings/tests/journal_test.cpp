// The journal file: appended whole and synced, read back with lines cut
// short or changed left out, never written through anything planted at its
// name, and shared by two programs under the group's lock.
#include "fs/group_lock.h"
#include "data/journal_line.h"
#include "fs/posix_file.h"
#include "res/string_table.h"
#include "settings/journal.h"
#include "settings/user_data_folder.h"
#include "testing/data_home.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>

using namespace rekol;
using namespace rekol::test;

namespace {

// A one-month change for `publisher`, stamped at a fixed time by rekol-cli. recordAfter holds the
// participation bit with `studies` in that month's study word.
JournalEntry AnEntry(int publisher, int studies)
{
    JournalEntry entry;
    entry.stamp = {QDateTime(QDate(2026, 4, 2), QTime(20, 15)), QStringLiteral("rekol-cli")};
    entry.publisher = publisher;
    entry.name = QStringLiteral("Publicador %1").arg(publisher);
    entry.months = {{2, 0, {}, {true, true, 0, studies, ""}}};
    entry.recordAfter.SetCell(layout::StudyWord, 2, 0, static_cast<std::uint16_t>(layout::ParticipatedBit | studies));
    return entry;
}

std::vector<int> Seqs(const std::vector<JournalEntry>& entries)
{
    std::vector<int> seqs;
    for (const JournalEntry& entry : entries)
        seqs.push_back(entry.seq);
    return seqs;
}

// lstat reports a link's own mode rather than its target's. Only the permission bits are returned,
// and a failed lstat is recorded as a test failure.
mode_t Mode(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 07777;
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class JournalTest : public ::testing::Test {
protected:
    TemporaryDataHome home;
    QTemporaryDir dir;
    const QString groupPath = dir.filePath("Grupo5.k09");
    // JournalPath places journal.jsonl in the group's data folder, as the first test checks.
    const QString path = JournalPath(groupPath);
};

} // namespace

TEST_F(JournalTest, EntriesAreNumberedAppendedAndReadBack)
{
    EXPECT_EQ(path, GroupDataFolder(groupPath) + "/journal.jsonl");
    Journal journal(path);
    EXPECT_TRUE(journal.Read().entries.empty());
    // A missing journal reads as empty, with no failure.
    EXPECT_FALSE(journal.Read().failure) << "a journal not yet written is an empty one";

    std::vector<JournalEntry> first{AnEntry(1, 1), AnEntry(2, 2)};
    ASSERT_FALSE(journal.Append(first));
    // Append numbers the entries in place, in order, from 1.
    EXPECT_EQ(Seqs(first), (std::vector<int>{1, 2}));
    std::vector<JournalEntry> second{AnEntry(1, 3)};
    // A new Journal object continues from the numbers already in the file, so the next seq is 3.
    ASSERT_FALSE(Journal(path).Append(second)) << "another program's journal object";
    EXPECT_EQ(second[0].seq, 3);

    const JournalRead read = Journal(path).Read();
    EXPECT_EQ(read.ignored, 0);
    EXPECT_FALSE(read.notice);
    ASSERT_EQ(read.entries.size(), 3u);
    EXPECT_EQ(read.entries[0], first[0]);
    EXPECT_EQ(read.entries[1], first[1]);
    EXPECT_EQ(read.entries[2], second[0]);
    // One line per entry, and the file ends with a line end.
    EXPECT_EQ(Contents(path).count('\n'), 3);
    EXPECT_TRUE(Contents(path).endsWith('\n'));
    // The data folders are created 0700 and the journal itself 0600.
    EXPECT_EQ(Mode(GroupDataFolder(groupPath)), 0700u);
    EXPECT_EQ(Mode(home.Path() + "/rekol"), 0700u);
    EXPECT_EQ(Mode(path), 0600u);
}

// A crash in the middle of an append leaves the last line cut short: it is
// said and left out, and the next entry goes on a line of its own.
TEST_F(JournalTest, ALineCutShortByACrashIsLeftOut)
{
    Journal journal(path);
    std::vector<JournalEntry> entries{AnEntry(1, 1), AnEntry(2, 2)};
    ASSERT_FALSE(journal.Append(entries));
    const QByteArray torn = JournalLine(AnEntry(1, 5)).left(300);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        // Appends a "seq":3 opening, then the 300-byte cut of a real line from its tenth byte on,
        // with no line end, as a crash would leave it.
        file.write(R"({"seq":3,)" + torn.mid(9));
    }
    JournalRead read = journal.Read();
    EXPECT_EQ(Seqs(read.entries), (std::vector<int>{1, 2}));
    // Exactly the torn line is ignored. The notice names the path and the count, "1".
    EXPECT_EQ(read.ignored, 1);
    ASSERT_TRUE(read.notice);
    EXPECT_EQ(read.notice->message, IDS_JOURNAL_IGNORED);
    EXPECT_EQ(read.notice->arguments, (QStringList{QDir::toNativeSeparators(path), "1"}));

    // The same journal object: what it knew of the file no longer holds.
    std::vector<JournalEntry> next{AnEntry(2, 4)};
    ASSERT_FALSE(journal.Append(next));
    // The torn line uses no number, so the next entry still gets 3. It is read whole, so the
    // append started it on a new line.
    EXPECT_EQ(next[0].seq, 3);
    read = journal.Read();
    EXPECT_EQ(Seqs(read.entries), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(read.entries.back(), next[0]);
    EXPECT_EQ(read.ignored, 1);
}

TEST_F(JournalTest, NothingPlantedAtItsNameIsWrittenOrWaitedOn)
{
    // The data folder must exist before anything can be planted at the journal's name.
    ASSERT_TRUE(MakePrivateFolders(GroupDataFolder(groupPath)));
    const QString other = dir.filePath("other.txt");
    struct Case {
        const char* what;
        std::function<bool()> plant;
    };
    // Each case puts something at the journal's name that is not a regular file with one name.
    const Case cases[] = {
        {"a symbolic link to another file", [&] { return QFile::link(other, path); }},
        {"a hard link to another file", [&] { return ::link(QFile::encodeName(other), QFile::encodeName(path)) == 0; }},
        {"a FIFO", [&] { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"a folder", [&] { return QDir().mkdir(path); }},
    };
    for (const Case& c : cases) {
        // Clears whatever the last case left, whether a file, a link or a folder, before planting
        // the next.
        QFile::remove(path);
        QDir().rmdir(path);
        {
            QFile file(other);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("not a journal\n");
        }
        ASSERT_TRUE(c.plant()) << c.what;
        std::vector<JournalEntry> entries{AnEntry(1, 1)};
        const std::optional<Failure> failure = Journal(path).Append(entries);
        ASSERT_TRUE(failure) << c.what;
        EXPECT_EQ(failure->message, IDS_JOURNAL_NOT_WRITTEN) << c.what;
        EXPECT_EQ(failure->arguments, QStringList{QDir::toNativeSeparators(path)}) << c.what;
        EXPECT_FALSE(failure->reason.isEmpty()) << c.what;
        // A refused append leaves the entries unnumbered.
        EXPECT_EQ(entries[0].seq, 0) << c.what;
        // The target of the links is untouched, so nothing was written through them.
        EXPECT_EQ(Contents(other), QByteArray("not a journal\n")) << c.what;
        EXPECT_TRUE(Journal(path).Read().entries.empty()) << c.what;
    }
}

// A write that fails half-way (here: past the file size limit) leaves the
// journal as it was: no part of a line, and the entries unnumbered.
TEST_F(JournalTest, AFailedAppendLeavesNothing)
{
    Journal journal(path);
    std::vector<JournalEntry> first{AnEntry(1, 1)};
    ASSERT_FALSE(journal.Append(first));
    const QByteArray before = Contents(path);

    posix::FailWritesPastTheSizeLimit();
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    // The limit is the current size plus 1000 bytes, which the two-entry append passes, so its
    // write fails with EFBIG.
    limited.rlim_cur = static_cast<rlim_t>(before.size() + 1000);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    std::vector<JournalEntry> more{AnEntry(1, 2), AnEntry(2, 3)};
    const std::optional<Failure> failure = journal.Append(more);
    ::setrlimit(RLIMIT_FSIZE, &saved);

    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->reason, posix::Reason(EFBIG));
    // Neither the file nor the entries change, and no numbers are used up.
    EXPECT_EQ(Seqs(more), (std::vector<int>{0, 0}));
    EXPECT_EQ(Contents(path), before);
    std::vector<JournalEntry> retry{AnEntry(2, 3)};
    ASSERT_FALSE(journal.Append(retry));
    // The retry gets seq 2, right after the one entry that was written.
    EXPECT_EQ(retry[0].seq, 2);
    // No partial line was left behind to be ignored.
    EXPECT_EQ(journal.Read().ignored, 0);
}

// Two programs that store into one group at once each hold the group's lock
// while they append, so every entry is whole and numbered once.
TEST_F(JournalTest, TwoProgramsAppendUnderTheGroupsLock)
{
    constexpr int kEach = 25;
    {
        // The group file must exist for GroupFileLock to be taken on it.
        QFile group(groupPath);
        ASSERT_TRUE(group.open(QIODevice::WriteOnly));
    }
    auto appendAll = [&](int publisher) {
        Journal journal(path);
        for (int n = 0; n < kEach; ++n) {
            // The lock is taken for each append and released at the end of each pass, so the two
            // processes interleave whole appends.
            GroupFileLock lock;
            if (!lock.Take(groupPath, std::chrono::seconds(20)))
                return false;
            std::vector<JournalEntry> entries{AnEntry(publisher, n % 60)};
            if (journal.Append(entries))
                return false;
        }
        return true;
    };
    // The child appends as publisher 2 while the parent appends as publisher 1. _exit skips atexit
    // handlers and static destructors in the child.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(appendAll(2) ? 0 : 1);
    const bool appended = appendAll(1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(appended);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const JournalRead read = Journal(path).Read();
    EXPECT_EQ(read.ignored, 0);
    ASSERT_EQ(read.entries.size(), 2u * kEach);
    std::map<int, int> perPublisher;
    for (std::size_t k = 0; k < read.entries.size(); ++k) {
        // Numbers run 1 to 50 with no gap or repeat, so each append read the latest number under
        // the lock.
        EXPECT_EQ(read.entries[k].seq, static_cast<int>(k) + 1);
        ++perPublisher[read.entries[k].publisher];
    }
    // All 25 entries of each process are present.
    EXPECT_EQ(perPublisher, (std::map<int, int>{{1, kEach}, {2, kEach}}));
}
