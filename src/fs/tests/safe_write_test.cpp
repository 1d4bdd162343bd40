#include "fs/safe_write.h"
#include "testing/file_system_cases.h"
#include "testing/read_all.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <functional>
#include <thread>

using namespace rekol;
using namespace std::chrono_literals;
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

// The name of a save's temporary file.
bool IsTemporary(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^\\.rekol-[0-9A-Za-z]{8}\\.saving$"));
    return pattern.match(name).hasMatch();
}

// Dates the last change of `path` (not of a link's target) `age` ago.
void Age(const QString& path, std::chrono::seconds age)
{
    const timespec then{std::time(nullptr) - age.count(), 0};
    const timespec times[2] = {then, then};
    EXPECT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0)
        << path.toStdString();
}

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
    if (!immutable) {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    }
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
// temporary file. A save at once leaves it (it could be a save that has
// just made it); one a minute later removes it.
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
    const QStringList left = Listing(dir.path());
    ASSERT_EQ(left.size(), 2) << left.join(' ').toStdString();
    EXPECT_TRUE(IsTemporary(left[0])) << left[0].toStdString();
    EXPECT_EQ(left[1], "g.k09");
    EXPECT_EQ(ReadAll(path), QByteArray("old"));

    ASSERT_TRUE(WriteFileSafely(path, "at once"));
    EXPECT_EQ(Listing(dir.path()), left);
    Age(Path(left[0]), 61s);
    ASSERT_TRUE(WriteFileSafely(path, newBytes));
    EXPECT_EQ(ReadAll(path), newBytes);
    EXPECT_EQ(Listing(dir.path()), QStringList{"g.k09"});
}

// Of what lies beside the file under a temporary file's name, only what an
// interrupted save of this user left is removed: a regular file, a minute
// old, that no save holds locked.
TEST_F(SafeWriteTest, OnlyLeftoversOfInterruptedSavesAreRemoved)
{
    const QString path = Path("g.k09");
    ASSERT_TRUE(Write(path, "old"));
    ASSERT_TRUE(Write(Path("victim"), "victim"));
    int held = -1;
    struct Case {
        QString name;
        std::function<void(const QString&)> make;
        bool removed;
    };
    const auto file = [](const QString& at) { EXPECT_TRUE(Write(at, "left")); };
    const Case cases[] = {
        {".rekol-Left0ver.saving", file, true},
        {".rekol-Young000.saving", file, false},
        {".rekol-Locked00.saving",
         [&](const QString& at) {
             file(at);
             held = ::open(QFile::encodeName(at).constData(), O_RDONLY);
             EXPECT_EQ(::flock(held, LOCK_EX), 0);
         },
         false},
        {".rekol-Fifo0000.saving",
         [](const QString& at) { EXPECT_EQ(::mkfifo(QFile::encodeName(at).constData(), 0600), 0); }, false},
        {".rekol-Link0000.saving", [&](const QString& at) { EXPECT_TRUE(QFile::link(Path("victim"), at)); }, false},
        {".rekol-Theirs00.saving",
         [&](const QString& at) {
             file(at);
             // Only root may give a file away; for a user it stays his own.
             if (::geteuid() == 0) {
                 EXPECT_EQ(::chown(QFile::encodeName(at).constData(), 4242, 4242), 0);
             }
         },
         ::geteuid() != 0},
        {".rekol-Short.saving", file, false},
        {".g.k09.saving", file, false},
    };
    for (const Case& c : cases) {
        c.make(Path(c.name));
        if (c.name != ".rekol-Young000.saving")
            Age(Path(c.name), 2min);
    }
    QString error;
    // A save that opened the FIFO would wait for a reader and end the test here.
    ::alarm(20);
    const bool saved = WriteFileSafely(path, newBytes, &error);
    ::alarm(0);
    ::close(held);
    EXPECT_TRUE(saved) << error.toStdString();
    EXPECT_EQ(ReadAll(path), newBytes);
    EXPECT_EQ(ReadAll(Path("victim")), QByteArray("victim"));
    QStringList kept{"g.k09", "victim"};
    for (const Case& c : cases) {
        if (!c.removed)
            kept << c.name;
    }
    kept.sort();
    EXPECT_EQ(Listing(dir.path()), kept);
}

// Nothing planted beside the file makes a save wait or write elsewhere: a
// FIFO or a link under the temporary name an older version used, for a
// file that exists and one that is new.
TEST_F(SafeWriteTest, NothingPlantedBesideTheFileHoldsOrMisdirectsASave)
{
    ASSERT_TRUE(Write(Path("victim"), "victim"));
    ASSERT_TRUE(Write(Path("g.k09"), "old"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path(".g.k09.saving")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(Path("victim"), Path(".new.k09.saving")));
    for (const QString& name : {QString("g.k09"), QString("new.k09")}) {
        SCOPED_TRACE(name.toStdString());
        QString error;
        // A save that opened the FIFO would wait for a reader and end the test here.
        ::alarm(20);
        const bool saved = WriteFileSafely(Path(name), newBytes, &error);
        ::alarm(0);
        EXPECT_TRUE(saved) << error.toStdString();
        EXPECT_EQ(ReadAll(Path(name)), newBytes);
    }
    EXPECT_TRUE(S_ISFIFO(Stat(Path(".g.k09.saving")).st_mode));
    EXPECT_TRUE(S_ISLNK(Stat(Path(".new.k09.saving")).st_mode));
    EXPECT_EQ(ReadAll(Path("victim")), QByteArray("victim"));
    EXPECT_EQ(Listing(dir.path()), QStringList({".g.k09.saving", ".new.k09.saving", "g.k09", "new.k09", "victim"}));
}

// Saves of the same file at the same time each use a temporary file of
// their own: the file is always one of them whole, and nothing is left.
TEST_F(SafeWriteTest, SavesAtTheSameTimeEachLeaveAWholeFile)
{
    const QString path = Path("g.k09");
    ASSERT_TRUE(Write(path, "old"));
    const QByteArray other(5000, 'x');
    std::thread second([&] {
        for (int i = 0; i < 20; ++i)
            EXPECT_TRUE(WriteFileSafely(path, other));
    });
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(WriteFileSafely(path, newBytes));
        const QByteArray now = ReadAll(path);
        EXPECT_TRUE(now == newBytes || now == other) << now.size();
    }
    second.join();
    EXPECT_EQ(Listing(dir.path()), QStringList{"g.k09"});
}

// A file with more than one name (hard links) is written in place, growing
// or shrinking: every name sees the saved contents.
TEST_F(SafeWriteTest, EveryNameOfAFileWithHardLinksSeesTheSave)
{
    const QString path = Path("g.k09");
    const QString other = Path("copia.k09");
    for (const qsizetype oldSize : {100, 5000}) {
        SCOPED_TRACE(oldSize);
        ASSERT_TRUE(Write(path, QByteArray(oldSize, 'o')));
        ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
        const ino_t inode = Stat(path).st_ino;
        QString error;
        ASSERT_TRUE(WriteFileSafely(path, newBytes, &error)) << error.toStdString();
        EXPECT_EQ(ReadAll(path), newBytes);
        EXPECT_EQ(ReadAll(other), newBytes);
        EXPECT_EQ(Stat(path).st_ino, inode);
        EXPECT_EQ(Listing(dir.path()), QStringList({"copia.k09", "g.k09"}));
        ASSERT_TRUE(QFile::remove(other));
    }
}

// What runs before the new bytes take the file's place sees them synced in
// the temporary file and the file still as it was; written in place (a file
// with hard links), it runs before a byte changes. Saying no stops the save
// with its reason and leaves the file and the folder as they were.
TEST_F(SafeWriteTest, BeforeReplaceSeesTheNewBytesWrittenAndTheFileUnchanged)
{
    const QString path = Path("g.k09");
    for (const bool hardLink : {false, true}) {
        SCOPED_TRACE(hardLink ? "in place" : "renamed");
        ASSERT_TRUE(Write(path, "old"));
        if (hardLink) {
            ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(Path("copia.k09")).constData()),
                      0);
        }
        const QStringList before = Listing(dir.path());
        int calls = 0;
        const auto look = [&](QString*) {
            ++calls;
            EXPECT_EQ(ReadAll(path), QByteArray("old"));
            QStringList temporaries = Listing(dir.path());
            temporaries.removeIf([](const QString& name) { return !IsTemporary(name); });
            EXPECT_EQ(temporaries.size(), hardLink ? 0 : 1);
            for (const QString& name : temporaries)
                EXPECT_EQ(ReadAll(dir.filePath(name)), newBytes);
            return true;
        };
        QString error;
        ASSERT_TRUE(WriteFileSafely(path, newBytes, &error, look)) << error.toStdString();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(ReadAll(path), newBytes);

        const auto refuse = [](QString* why) {
            *why = QStringLiteral("journal full");
            return false;
        };
        EXPECT_FALSE(WriteFileSafely(path, "other", &error, refuse));
        EXPECT_EQ(error, QStringLiteral("journal full"));
        EXPECT_EQ(ReadAll(path), newBytes);
        EXPECT_EQ(Listing(dir.path()), before);
        if (hardLink) {
            ASSERT_TRUE(QFile::remove(Path("copia.k09")));
        }
    }
}

// Up to the longest name the file system takes, a file is made, and
// replaced through a rename (a new inode), not written in place.
TEST_F(SafeWriteTest, TheLongestNamesAreSavedWhole)
{
    for (const qsizetype length : {248, 255}) {
        SCOPED_TRACE(length);
        const QString name = QString(length - 4, QLatin1Char('g')) + ".k09";
        const QString path = Path(name);
        QString error;
        ASSERT_TRUE(WriteFileSafely(path, "new", &error)) << error.toStdString();
        EXPECT_EQ(ReadAll(path), QByteArray("new"));
        const ino_t inode = Stat(path).st_ino;
        ASSERT_TRUE(WriteFileSafely(path, newBytes, &error)) << error.toStdString();
        EXPECT_EQ(ReadAll(path), newBytes);
        EXPECT_NE(Stat(path).st_ino, inode) << "written in place";
        EXPECT_EQ(Listing(dir.path()), QStringList{name});
        ASSERT_TRUE(QFile::remove(path));
    }
}

// In a sticky folder (such as /tmp) a user may make files but not replace
// another user's, even one he may write: that file is written in place,
// and keeps its owner.
TEST_F(SafeWriteTest, AnotherUsersFileInAStickyFolderIsWrittenInPlace)
{
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || !nobody)
        GTEST_SKIP() << "only root may make a file for one user and save it as another";
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ExeGroup | QFile::ExeOther));
    const QString folder = Path("shared");
    ASSERT_TRUE(QDir(dir.path()).mkdir("shared"));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 01777), 0);
    const QString path = Path("shared/g.k09");
    ASSERT_TRUE(Write(path, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    const ino_t inode = Stat(path).st_ino;

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(nobody->pw_gid, nobody->pw_gid, nobody->pw_gid) != 0 ||
            ::setresuid(nobody->pw_uid, nobody->pw_uid, nobody->pw_uid) != 0)
            ::_exit(2);
        QString error;
        const bool saved = WriteFileSafely(path, newBytes, &error);
        if (!saved)
            std::fprintf(stderr, "%s\n", qPrintable(error));
        ::_exit(saved ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ReadAll(path), newBytes);
    const struct stat st = Stat(path);
    EXPECT_EQ(st.st_ino, inode);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
    EXPECT_EQ(Listing(folder), QStringList{"g.k09"});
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
