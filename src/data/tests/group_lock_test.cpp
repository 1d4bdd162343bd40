#include "data/group_lock.h"
#include "data/safe_write.h"
#include "testing/file_system_cases.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

using namespace rekol;
using namespace std::chrono_literals;

namespace {

class GroupLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("group");
    }
    QStringList Listing(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir dir;
    QString path = dir.filePath("g.k09");
};

} // namespace

// Every path to the file shares its lock; the second program waits, then
// says who has the file.
TEST_F(GroupLockTest, ASecondProgramWaitsThenGivesUpNamingTheHolder)
{
    ASSERT_TRUE(QFile::link(path, dir.filePath("link.k09")));
    GroupFileLock first;
    ASSERT_TRUE(first.Take(path, 0ms));
    EXPECT_TRUE(first.IsHeld());

    GroupFileLock second;
    QString why;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(second.Take(dir.filePath("link.k09"), 300ms, &why));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    EXPECT_FALSE(second.IsHeld());
    EXPECT_TRUE(why.startsWith(dir.filePath("link.k09") + " is in use: ")) << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("process %1 on ").arg(::getpid()))) << why.toStdString();

    first.Release();
    EXPECT_TRUE(second.Take(dir.filePath("link.k09"), 0ms));
    second.Release();
    EXPECT_EQ(Listing(dir.path()), QStringList({"g.k09", "link.k09"}));
}

TEST_F(GroupLockTest, TakenAsSoonAsTheHolderLetsGo)
{
    GroupFileLock first;
    ASSERT_TRUE(first.Take(path, 0ms));
    std::thread later([&] {
        std::this_thread::sleep_for(300ms);
        first.Release();
    });
    GroupFileLock second;
    const auto start = std::chrono::steady_clock::now();
    const bool taken = second.Take(path, 10s);
    const auto waited = std::chrono::steady_clock::now() - start;
    later.join();
    EXPECT_TRUE(taken);
    EXPECT_GE(waited, 250ms);
    EXPECT_LT(waited, 5s);
}

// A program that ends without letting go (it crashed) holds nothing: the
// system has dropped its lock; the file it leaves is taken over.
TEST_F(GroupLockTest, AProgramThatCrashedHoldsNothing)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto* lock = new GroupFileLock; // never released
        ::_exit(lock->Take(path, 0ms) && lock->IsHeld() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Listing(dir.path()), QStringList({".g.k09.lock", "g.k09"}));

    GroupFileLock lock;
    EXPECT_TRUE(lock.Take(path, 0ms));
    lock.Release();
    EXPECT_EQ(Listing(dir.path()), QStringList{"g.k09"});
}

// The lock belongs to the name: saving (which puts a new file in place)
// does not let another program in.
TEST_F(GroupLockTest, ASaveKeepsTheLock)
{
    GroupFileLock first;
    ASSERT_TRUE(first.Take(path, 0ms));
    ASSERT_TRUE(WriteFileSafely(path, "saved"));
    GroupFileLock second;
    EXPECT_FALSE(second.Take(path, 0ms));
}

// In a folder that takes no lock file the group file itself is locked, and
// a save there, written in place, keeps it locked.
TEST_F(GroupLockTest, WithoutALockFileTheGroupFileItselfIsLocked)
{
    const test::LockedFolder locked(dir.path());
    if (!locked.made)
        GTEST_SKIP() << "running as root on a file system without the immutable attribute";
    GroupFileLock first;
    ASSERT_TRUE(first.Take(path, 0ms));
    EXPECT_TRUE(first.IsHeld());
    GroupFileLock second;
    QString why;
    EXPECT_FALSE(second.Take(path, 100ms, &why));
    EXPECT_EQ(why, path + " is in use: another program has it open for writing");
    ASSERT_TRUE(WriteFileSafely(path, "saved in place"));
    EXPECT_FALSE(second.Take(path, 0ms));
    EXPECT_EQ(Listing(dir.path()), QStringList{"g.k09"});

    first.Release();
    EXPECT_TRUE(second.Take(path, 0ms));
    // No file and no lock file: nothing to lock, and nothing can be saved there.
    GroupFileLock none;
    EXPECT_TRUE(none.Take(dir.filePath("missing.k09"), 0ms));
    EXPECT_FALSE(none.IsHeld());
}

TEST_F(GroupLockTest, MovedLocksStayHeld)
{
    GroupFileLock first;
    ASSERT_TRUE(first.Take(path, 0ms));
    GroupFileLock moved = std::move(first);
    EXPECT_FALSE(first.IsHeld());
    EXPECT_TRUE(moved.IsHeld());
    GroupFileLock other;
    EXPECT_FALSE(other.Take(path, 0ms));
    moved = GroupFileLock();
    EXPECT_TRUE(other.Take(path, 0ms));
}
