#include "fs/group_lock.h"
#include "fs/local_bytes.h"
#include "fs/posix_file.h"
#include "fs/safe_write.h"
#include "res/string_table.h"
#include "testing/file_system_cases.h"
#include "testing/read_all.h"
#include "testing/scoped_variable.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

using namespace rekol;
using namespace std::chrono_literals;
using test::ReadAll;

namespace {

QByteArray Bytes(const QString& path) { return EncodeLocalBytes(path); }

QString LockFileOf(const QString& path) { return DecodeLocalBytes(posix::LockFileBeside(Bytes(path))); }

// Puts a new file in place of `path`, as a save that renames does.
bool Replace(const QString& path, const QByteArray& bytes)
{
    const QString next = QFileInfo(path).dir().filePath("next");
    QFile file(next);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
           ::rename(Bytes(next).constData(), Bytes(path).constData()) == 0;
}

ino_t InodeOf(const QString& path)
{
    struct stat st {};
    return ::stat(Bytes(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// Another program that takes the lock of a file, in a process of its own,
// as user `uid` (as root when 0), and holds it while this lives.
class Holder {
public:
    Holder(const QString& path, uid_t uid, gid_t gid)
    {
        int up[2];
        int down[2];
        if (::pipe(up) != 0 || ::pipe(down) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(up[0]);
            ::close(down[1]);
            if (uid != 0 && (::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0))
                ::_exit(1);
            GroupFileLock lock;
            const char taken = lock.Take(path, 0ms) && lock.IsHeld() ? 'y' : 'n';
            const bool told = ::write(up[1], &taken, 1) == 1;
            char end = 0;
            const bool ended = ::read(down[0], &end, 1) == 0; // the test lets go
            lock.Release();
            ::_exit(told && ended ? 0 : 1);
        }
        ::close(up[1]);
        ::close(down[0]);
        down_ = down[1];
        // A program that hangs while it takes the lock does not answer.
        pollfd answer{up[0], POLLIN, 0};
        char taken = 0;
        answered = ::poll(&answer, 1, 5000) == 1 && ::read(up[0], &taken, 1) == 1;
        held = taken == 'y';
        ::close(up[0]);
    }
    ~Holder() { End(); }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    void End()
    {
        if (pid_ <= 0)
            return;
        ::close(down_);
        if (!answered)
            ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    bool answered = false;
    bool held = false;

private:
    pid_t pid_ = -1;
    int down_ = -1;
};

struct User {
    uid_t uid = 0;
    gid_t gid = 0;
};

// An ordinary user for the tests that run as root.
User Nobody()
{
    const passwd* entry = ::getpwnam("nobody");
    return entry ? User{entry->pw_uid, entry->pw_gid} : User{};
}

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
    Failure failure;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(second.Take(dir.filePath("link.k09"), 300ms, &failure));
    const QString why = failure.Text();
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    EXPECT_FALSE(second.IsHeld());
    EXPECT_TRUE(why.startsWith(dir.filePath("link.k09") + " está en uso: ")) << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("proceso %1 en ").arg(::getpid()))) << why.toStdString();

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
    EXPECT_EQ(Listing(dir.path()), QStringList({QFileInfo(LockFileOf(path)).fileName(), "g.k09"}));

    GroupFileLock lock;
    EXPECT_TRUE(lock.Take(path, 0ms));
    // A new lock file, which names the one that holds it now.
    EXPECT_TRUE(ReadAll(LockFileOf(path)).contains(QStringLiteral("(process %1 on ").arg(::getpid()).toUtf8()));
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

// In a folder that takes no lock file the folder itself is locked, and a
// save there, written in place, keeps it locked.
TEST_F(GroupLockTest, WithoutALockFileTheFolderIsLocked)
{
    const test::LockedFolder locked(dir.path());
    if (!locked.made)
        GTEST_SKIP() << "running as root on a file system without the immutable attribute";
    GroupFileLock first;
    ASSERT_TRUE(first.Take(path, 0ms));
    EXPECT_TRUE(first.IsHeld());
    GroupFileLock second;
    Failure failure;
    EXPECT_FALSE(second.Take(path, 100ms, &failure));
    const QString why = failure.Text();
    EXPECT_EQ(why, path + " está en uso: otro programa lo tiene abierto para escribir");
    ASSERT_TRUE(WriteFileSafely(path, "saved in place"));
    EXPECT_FALSE(second.Take(path, 0ms));
    EXPECT_EQ(Listing(dir.path()), QStringList{"g.k09"});

    first.Release();
    EXPECT_TRUE(second.Take(path, 0ms));
    second.Release();
    // No folder: nothing to lock, and nothing can be saved there.
    GroupFileLock none;
    EXPECT_TRUE(none.Take(dir.filePath("missing/g.k09"), 0ms));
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

// The lock file's name is short whatever the group file's name, the same
// for the name in any case (a file system may ignore case), another for
// another name.
TEST(LockFileName, IsShortAndFollowsTheFileName)
{
    const QByteArray lock = posix::LockFileBeside("/groups/Peña.k09");
    EXPECT_TRUE(QRegularExpression("^/groups/\\.rekol-[0-9a-f]{16}\\.lock$").match(QString::fromUtf8(lock)).hasMatch())
        << lock.toStdString();
    EXPECT_EQ(posix::LockFileBeside("/groups/PEÑA.K09"), lock);
    EXPECT_EQ(posix::LockFileBeside("Peña.k09"), lock.sliced(8));
    EXPECT_NE(posix::LockFileBeside("/groups/Pena.k09"), lock);
    EXPECT_NE(posix::LockFileBeside("/groups/Pe\xF1" "a.k09"), lock);
    EXPECT_EQ(posix::LockFileBeside("/groups/" + QByteArray(255, 'n')).size(), lock.size());
}

// Names as long as the file system takes: the lock file still fits beside
// them, and keeps a second program out (by any path to the file) across
// saves that put a new file in place.
TEST_F(GroupLockTest, NamesOfAnyLengthAreLocked)
{
    for (const int length : {248, 250, 255}) {
        SCOPED_TRACE(length);
        const QString file = dir.filePath(QString(length - 4, QLatin1Char('n')) + ".k09");
        ASSERT_TRUE(Replace(file, "group"));
        const QString link = dir.filePath(QStringLiteral("link%1.k09").arg(length));
        ASSERT_TRUE(QFile::link(file, link));

        GroupFileLock first;
        ASSERT_TRUE(first.Take(file, 0ms));
        EXPECT_TRUE(QFileInfo::exists(LockFileOf(file)));
        for (int save = 0; save <= 2; ++save) {
            GroupFileLock second;
            EXPECT_FALSE(second.Take(link, 0ms)) << "after save " << save;
            if (save < 2) {
                const ino_t before = InodeOf(file);
                ASSERT_TRUE(Replace(file, "saved"));
                ASSERT_NE(InodeOf(file), before);
            }
        }
        first.Release();
        GroupFileLock second;
        EXPECT_TRUE(second.Take(link, 0ms));
    }
}

// Something else at the lock file's name, put there by mistake or by
// another user, is neither written nor used: the folder is locked instead,
// which keeps a second program out across saves that put new files in place.
TEST_F(GroupLockTest, SomethingElseAtTheLockFileNameIsLeftAloneAndTheFolderLocked)
{
    const User nobody = Nobody();
    ASSERT_NE(nobody.uid, 0u);
    ASSERT_EQ(::chmod(Bytes(dir.path()).constData(), 0755), 0);
    using Plant = std::function<bool(const char* lockFile, const char* outside)>;
    struct Case {
        const char* what;
        bool asAnotherUser; // the first program runs as nobody, the second as root
        Plant plant;
        mode_t kept; // the type the name keeps; 0: a lock file the second program may replace
    };
    const Case cases[] = {
        {"a hard link to another file", false, [](auto lock, auto outside) { return ::link(outside, lock) == 0; },
         S_IFREG},
        {"a folder", false, [](auto lock, auto) { return ::mkdir(lock, 0755) == 0; }, S_IFDIR},
        {"a symbolic link to another file", false, [](auto lock, auto outside) { return ::symlink(outside, lock) == 0; },
         S_IFLNK},
        {"a FIFO", false, [](auto lock, auto) { return ::mkfifo(lock, 0644) == 0; }, S_IFIFO},
        {"a FIFO the first may only read", true, [](auto lock, auto) { return ::mkfifo(lock, 0644) == 0; }, S_IFIFO},
        {"a file of the second the first may not read", true,
         [](auto lock, auto) {
             const int fd = ::open(lock, O_WRONLY | O_CREAT | O_EXCL, 0600);
             return fd >= 0 && ::write(fd, "root\n", 5) == 5 && ::close(fd) == 0;
         },
         0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only root can play another user.
        if (c.asAnotherUser && ::geteuid() != 0)
            continue;
        const QString folder = dir.filePath(QString::number(++n));
        ASSERT_TRUE(QDir().mkdir(folder));
        ASSERT_EQ(::chmod(Bytes(folder).constData(), 0777), 0);
        const QString group = folder + "/g.k09";
        ASSERT_TRUE(Replace(group, "group"));
        ASSERT_EQ(::chmod(Bytes(group).constData(), 0666), 0);
        const QString outside = dir.filePath(QStringLiteral("outside%1").arg(n));
        ASSERT_TRUE(Replace(outside, "precious"));
        const QByteArray lockFile = posix::LockFileBeside(Bytes(group));
        ASSERT_TRUE(c.plant(lockFile.constData(), Bytes(outside).constData()));

        const User first = c.asAnotherUser ? nobody : User{};
        Holder holder(group, first.uid, first.gid);
        ASSERT_TRUE(holder.answered) << "the first program hangs";
        EXPECT_TRUE(holder.held);
        for (int save = 0; save <= 2; ++save) {
            GroupFileLock second;
            Failure failure;
            EXPECT_FALSE(second.Take(group, 0ms, &failure)) << "after save " << save;
            const QString why = failure.Text();
            EXPECT_EQ(why, group + " está en uso: otro programa lo tiene abierto para escribir");
            if (save < 2) {
                const ino_t before = InodeOf(group);
                ASSERT_TRUE(WriteFileSafely(group, "saved"));
                ASSERT_NE(InodeOf(group), before);
            }
        }
        holder.End();
        EXPECT_EQ(ReadAll(outside), "precious");
        struct stat st {};
        if (c.kept != 0) {
            EXPECT_EQ(::lstat(lockFile.constData(), &st), 0);
            EXPECT_EQ(st.st_mode & S_IFMT, c.kept);
        }
        GroupFileLock after;
        EXPECT_TRUE(after.Take(group, 0ms));
    }
}

// Two users share a folder: one may make files in it, the other may not.
// Whoever opens the group first keeps the other out, also across a save.
TEST_F(GroupLockTest, TwoUsersWhereOnlyOneMayMakeFiles)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can play two users";
    const User nobody = Nobody();
    ASSERT_NE(nobody.uid, 0u);
    ASSERT_EQ(::chmod(Bytes(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(Bytes(path).constData(), 0666), 0);

    // Root holds a lock file the other may read, or may not.
    for (const mode_t mask : {022, 077}) {
        SCOPED_TRACE(mask);
        const mode_t before = ::umask(mask);
        GroupFileLock owner;
        const bool taken = owner.Take(path, 0ms);
        ::umask(before);
        ASSERT_TRUE(taken);
        Holder other(path, nobody.uid, nobody.gid);
        ASSERT_TRUE(other.answered);
        EXPECT_FALSE(other.held);
    }

    // The other, who may make no lock file, holds the folder.
    Holder other(path, nobody.uid, nobody.gid);
    ASSERT_TRUE(other.answered);
    ASSERT_TRUE(other.held);
    GroupFileLock owner;
    Failure failure;
    EXPECT_FALSE(owner.Take(path, 0ms, &failure));
    const QString why = failure.Text();
    EXPECT_EQ(why, path + " está en uso: otro programa lo tiene abierto para escribir");
    ASSERT_TRUE(WriteFileSafely(path, "saved"));
    EXPECT_FALSE(owner.Take(path, 0ms));
    EXPECT_EQ(Listing(dir.path()), QStringList{"g.k09"});
    other.End();
    EXPECT_TRUE(owner.Take(path, 0ms));
}

// What a lock file says is anybody's to write who may write the folder: it
// is shown as one line of printable characters, whatever it holds.
TEST_F(GroupLockTest, TheHolderIsShownWithoutControlCharacters)
{
    const QByteArray texts[] = {
        "rekol\x1b]0;title\x07 (process 1)\x1b[2J\n",
        "rekol\r\x1b[1A\x1b[Kfake\n",
        "rekol \xc2\x9b" "31m(C1)\n",
        "rekol \xe2\x80\xae(reversed)\n",
        "rekol\tand\bback\x7f\n",
        "rekol \xff\xfe\n",
    };
    for (const QByteArray& text : texts) {
        SCOPED_TRACE(text.toHex().toStdString());
        QFile planted(LockFileOf(path));
        ASSERT_TRUE(planted.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(planted.write(text + "a second line\n"), text.size() + 14);
        ASSERT_TRUE(planted.flush());
        ASSERT_EQ(::flock(planted.handle(), LOCK_EX), 0);

        GroupFileLock second;
        Failure failure;
        ASSERT_FALSE(second.Take(path, 0ms, &failure));
        const QString why = failure.Text();
        EXPECT_TRUE(why.startsWith(path + " está en uso: rekol")) << why.toStdString();
        EXPECT_TRUE(why.endsWith(" lo tiene abierto para escribir")) << why.toStdString();
        EXPECT_FALSE(why.contains("second line")) << why.toStdString();
        for (const char32_t c : why.toUcs4())
            EXPECT_TRUE(QChar::isPrint(c)) << "U+" << std::hex << static_cast<unsigned>(c);
    }
}

// A program that gives up just as a holder has made its lock file, before
// the holder has written its name there, still names the holder.
TEST_F(GroupLockTest, AHolderThatHasNotYetWrittenItsNameIsNamed)
{
    QFile planted(LockFileOf(path));
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(::flock(planted.handle(), LOCK_EX), 0);
    std::thread naming([&planted] {
        std::this_thread::sleep_for(30ms);
        planted.write("rekol (process 7 on host)\n");
        planted.flush();
    });

    GroupFileLock second;
    Failure failure;
    const bool taken = second.Take(path, 0ms, &failure);
    naming.join();
    ASSERT_FALSE(taken);
    EXPECT_EQ(failure.Text().toStdString(),
              (path + " está en uso: rekol (proceso 7 en host) lo tiene abierto para escribir").toStdString());
}

// Where neither a lock file nor the folder can be locked (here a folder the
// program may write but not read), nothing is taken, and `why` says so
// rather than blaming another program.
TEST_F(GroupLockTest, WithNeitherALockFileNorItsFolderNothingIsTaken)
{
    for (const bool planted : {true, false}) {
        SCOPED_TRACE(planted ? "a folder at the lock file's name" : "nothing at the lock file's name");
        const QString folder = dir.filePath(planted ? "planted" : "empty");
        ASSERT_TRUE(QDir().mkdir(folder));
        const QString group = folder + "/g.k09";
        ASSERT_TRUE(Replace(group, "group"));
        if (planted) {
            ASSERT_TRUE(QDir().mkdir(LockFileOf(group)));
        }
        ASSERT_EQ(::chmod(Bytes(folder).constData(), 0300), 0);
        {
            const test::ObeyPermissionBits obey;
            if (!obey.made)
                GTEST_SKIP() << "cannot drop the right to read any folder";
            GroupFileLock lock;
            Failure failure;
            EXPECT_FALSE(lock.Take(group, 0ms, &failure));
            const QString why = failure.Text();
            EXPECT_FALSE(lock.IsHeld());
            EXPECT_TRUE(lock.IsUnavailable());
            EXPECT_EQ(why, FormatMessage(LoadResString(IDS_LOCK_UNAVAILABLE), group, posix::Reason(EACCES)));
        }
        ASSERT_EQ(::chmod(Bytes(folder).constData(), 0700), 0);
        EXPECT_EQ(Listing(folder), QStringList{"g.k09"});
        GroupFileLock lock;
        EXPECT_TRUE(lock.Take(group, 0ms));
        EXPECT_FALSE(lock.IsUnavailable());
    }
}

// The tests, which hold files on purpose, shorten every program's wait with
// REKOL_LOCK_WAIT_MS; without a number of milliseconds there, it is 3 s.
TEST(LockWait, IsTheVariablesMillisecondsOrThreeSeconds)
{
    EXPECT_EQ(kLockWait, 3000ms);
    struct Case {
        QByteArray value; // null: unset
        std::chrono::milliseconds wait;
    };
    const Case cases[] = {
        {QByteArray(), kLockWait}, {"250", 250ms}, {"0", 0ms},         {"10000", 10000ms},
        {"", kLockWait},           {"-1", kLockWait}, {"soon", kLockWait}, {"2s", kLockWait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.isNull() ? "unset" : c.value.constData());
        const test::ScopedVariable variable("REKOL_LOCK_WAIT_MS", c.value);
        EXPECT_EQ(LockWait(), c.wait);
    }
}
