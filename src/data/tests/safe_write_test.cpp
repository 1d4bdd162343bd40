#include "data/safe_write.h"
#include "testing/file_system_cases.h"
#include "testing/read_all.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

using namespace rekol;
using rekol::test::ReadAll;

namespace {

class SafeWriteTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    static struct stat Stat(const QString& path)
    {
        struct stat st {};
        EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        return st;
    }
    QStringList Listing(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    static bool Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }

    QTemporaryDir dir;
    const QByteArray newBytes = QByteArray(3000, 'n');
};

// Runs `save` under a file size limit of `limit` bytes, with the signal the
// limit raises ignored, so that the write fails instead.
template <typename Save>
bool UnderSizeLimit(rlim_t limit, Save save)
{
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit lowered = saved;
    lowered.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
    const bool ok = save();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    return ok;
}

} // namespace

TEST_F(SafeWriteTest, KeepsTheExactPermissionBits)
{
    for (const mode_t mode : {0640, 0600, 0604, 0660, 0755}) {
        SCOPED_TRACE(mode);
        const QString path = Path("g.k09");
        ASSERT_TRUE(Write(path, "old"));
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        QString error;
        ASSERT_TRUE(WriteFileSafely(path, newBytes, &error)) << error.toStdString();
        EXPECT_EQ(ReadAll(path), newBytes);
        EXPECT_EQ(Stat(path).st_mode & 07777, mode);
    }
    EXPECT_EQ(Listing(dir.path()), QStringList{"g.k09"});
}

TEST_F(SafeWriteTest, KeepsOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    const QString path = Path("g.k09");
    ASSERT_TRUE(Write(path, "old"));
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 4242, 4343), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 02640), 0);
    ASSERT_TRUE(WriteFileSafely(path, newBytes));
    const struct stat st = Stat(path);
    EXPECT_EQ(st.st_uid, 4242u);
    EXPECT_EQ(st.st_gid, 4343u);
    EXPECT_EQ(st.st_mode & 07777, 02640u);
}

// Root may write any file; the file it saves keeps its read-only bits.
TEST_F(SafeWriteTest, RootSavingAReadOnlyFileLeavesItReadOnly)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "for a user a read-only file cannot be written (AFileThatMayNotBeWrittenIsLeftAlone)";
    const QString path = Path("g.k09");
    ASSERT_TRUE(Write(path, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    ASSERT_TRUE(WriteFileSafely(path, newBytes));
    EXPECT_EQ(ReadAll(path), newBytes);
    EXPECT_EQ(Stat(path).st_mode & 07777, 0444u);
}

// Replacing a file needs no right to write it, only the folder's: a file
// that may not be written is asked about first, and left as it is.
TEST_F(SafeWriteTest, AFileThatMayNotBeWrittenIsLeftAlone)
{
    const QString path = Path("g.k09");
    ASSERT_TRUE(Write(path, "old"));
    const ino_t inode = Stat(path).st_ino;
    const bool immutable = ::geteuid() == 0 && test::SetImmutable(path, true);
    if (::geteuid() == 0 && !immutable)
        GTEST_SKIP() << "running as root on a file system without the immutable attribute";
    if (!immutable)
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    QString error;
    const bool saved = WriteFileSafely(path, newBytes, &error);
    if (immutable)
        test::SetImmutable(path, false);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(error.startsWith(path + ": ")) << error.toStdString();
    EXPECT_EQ(ReadAll(path), QByteArray("old"));
    EXPECT_EQ(Stat(path).st_ino, inode);
    EXPECT_EQ(Listing(dir.path()), QStringList{"g.k09"});
}

TEST_F(SafeWriteTest, WritesThroughSymbolicLinksWhichStayLinks)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    const QString target = Path("real/g.k09");
    ASSERT_TRUE(Write(target, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    // A relative link to a link.
    ASSERT_EQ(::symlink("real/g.k09", QFile::encodeName(Path("inner.k09")).constData()), 0);
    ASSERT_TRUE(QFile::link(Path("inner.k09"), Path("outer.k09")));

    ASSERT_TRUE(WriteFileSafely(Path("outer.k09"), newBytes));
    EXPECT_TRUE(S_ISLNK(Stat(Path("outer.k09")).st_mode));
    EXPECT_TRUE(S_ISLNK(Stat(Path("inner.k09")).st_mode));
    EXPECT_EQ(ReadAll(target), newBytes);
    EXPECT_EQ(Stat(target).st_mode & 07777, 0640u);
    EXPECT_EQ(Listing(Path("real")), QStringList{"g.k09"});

    // A link whose file was deleted gets it back.
    ASSERT_TRUE(QFile::remove(target));
    ASSERT_TRUE(WriteFileSafely(Path("outer.k09"), "again"));
    EXPECT_TRUE(S_ISLNK(Stat(Path("outer.k09")).st_mode));
    EXPECT_EQ(ReadAll(target), QByteArray("again"));
}

// The folder takes no new file, the file may be written: it is written in
// place, whether the new contents are longer, as long or shorter.
TEST_F(SafeWriteTest, WritesInPlaceWhenNoFileCanBeMadeBeside)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    const QString path = Path("locked/g.k09");
    for (const qsizetype oldSize : {100, 3000, 5000}) {
        SCOPED_TRACE(oldSize);
        ASSERT_TRUE(Write(path, QByteArray(oldSize, 'o')));
        const ino_t inode = Stat(path).st_ino;
        QString error;
        bool saved = false;
        {
            const test::LockedFolder locked(Path("locked"));
            if (!locked.made)
                GTEST_SKIP() << "running as root on a file system without the immutable attribute";
            saved = WriteFileSafely(path, newBytes, &error);
        }
        EXPECT_TRUE(saved) << error.toStdString();
        EXPECT_EQ(ReadAll(path), newBytes);
        EXPECT_EQ(Stat(path).st_ino, inode);
        EXPECT_EQ(Listing(Path("locked")), QStringList{"g.k09"});
    }
}

// Written in place, a file that grows gains its new end first: when the disk
// is full (here a file size limit) not one old byte has changed.
TEST_F(SafeWriteTest, InPlaceGrowthThatFailsLeavesTheOldFile)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    const QString path = Path("locked/g.k09");
    ASSERT_TRUE(Write(path, QByteArray(1000, 'o')));
    QString error;
    bool saved = true;
    {
        const test::LockedFolder locked(Path("locked"));
        if (!locked.made)
            GTEST_SKIP() << "running as root on a file system without the immutable attribute";
        saved = UnderSizeLimit(2000, [&] { return WriteFileSafely(path, newBytes, &error); });
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(error.startsWith(path + ": ")) << error.toStdString();
    EXPECT_EQ(ReadAll(path), QByteArray(1000, 'o'));
}

// A save killed half-way (here by the file size limit's signal) leaves its
// temporary file; the next save removes it.
TEST_F(SafeWriteTest, AnInterruptedSaveLeavesNothingAfterTheNextOne)
{
    const QString path = Path("g.k09");
    ASSERT_TRUE(Write(path, "old"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        struct rlimit none {};
        ::setrlimit(RLIMIT_CORE, &none);
        struct rlimit limit {1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
        WriteFileSafely(path, newBytes);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    EXPECT_EQ(Listing(dir.path()), QStringList({".g.k09.saving", "g.k09"}));
    EXPECT_EQ(ReadAll(path), QByteArray("old"));

    ASSERT_TRUE(WriteFileSafely(path, newBytes));
    EXPECT_EQ(ReadAll(path), newBytes);
    EXPECT_EQ(Listing(dir.path()), QStringList{"g.k09"});
}

// Another program's save of the same file is under way while its temporary
// file is locked: it is waited for, never written over.
TEST_F(SafeWriteTest, ASaveUnderWayIsWaitedFor)
{
    const QString path = Path("g.k09");
    ASSERT_TRUE(Write(path, "old"));
    const QByteArray temp = QFile::encodeName(Path(".g.k09.saving"));
    const auto startOtherSave = [&] {
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::write(fd, "theirs", 6), 6);
        EXPECT_EQ(::flock(fd, LOCK_EX), 0);
        return fd;
    };

    // It does not end in time: this save gives up and touches nothing.
    const int held = startOtherSave();
    QString error;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(WriteFileSafely(path, newBytes, &error));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_TRUE(error.startsWith(path + ": ")) << error.toStdString();
    EXPECT_EQ(ReadAll(path), QByteArray("old"));
    EXPECT_EQ(ReadAll(Path(".g.k09.saving")), QByteArray("theirs"));
    ::unlink(temp.constData());
    ::close(held);

    // It ends after a moment: this save follows it.
    const int other = startOtherSave();
    std::thread finish([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::rename(temp.constData(), QFile::encodeName(path).constData());
        ::close(other);
    });
    const bool saved = WriteFileSafely(path, newBytes, &error);
    finish.join();
    EXPECT_TRUE(saved) << error.toStdString();
    EXPECT_EQ(ReadAll(path), newBytes);
    EXPECT_EQ(Listing(dir.path()), QStringList{"g.k09"});
}

TEST_F(SafeWriteTest, OnlyARegularFileIsWritten)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo.k09")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.k09"));
    for (const QString& path : {Path("fifo.k09"), Path("folder.k09"), QString("/dev/null")}) {
        SCOPED_TRACE(path.toStdString());
        const mode_t type = Stat(path).st_mode & S_IFMT;
        QString error;
        // A save that opened the FIFO would wait for a reader and end the test here.
        ::alarm(20);
        EXPECT_FALSE(WriteFileSafely(path, newBytes, &error));
        ::alarm(0);
        EXPECT_TRUE(error.contains("no un archivo normal")) << error.toStdString();
        EXPECT_EQ(Stat(path).st_mode & S_IFMT, type);
    }
    EXPECT_EQ(Listing(dir.path()), QStringList{"fifo.k09"});
}
