// rekol ended by a signal runs its exit path: it saves the group, writes its
// settings, lets go of the group's lock and exits with 0; a group its file
// cannot take goes to a recovery copy, and it exits with 1.
#include "app/termination_signals.h"
#include "data/builder/group_builder.h"
#include "fs/group_lock.h"
#include "settings/profile_file.h"
#include "settings/user_data_folder.h"
#include "testing/data_home.h"
#include "testing/file_system_cases.h"
#include "testing/read_all.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

using namespace rekol;
using rekol::test::ReadAll;

namespace {

// Sanitized builds start slowly on a busy machine.
constexpr int kPatience = 60000;

GroupBuilder Group(int number)
{
    GroupBuilder b(number, 2);
    b.AddPublisher("Zoe", "Zamora");
    b.AddPublisher("Ana", "Ruiz");
    b.AddPublisher("Luis", "Abad");
    return b;
}

// True when no program has `path` open for writing.
bool IsFree(const QString& path)
{
    GroupFileLock probe;
    return probe.Take(path, std::chrono::milliseconds(0));
}

// The moment a program that opened a file only to read it closes it: rekol
// takes the group's lock before it reads the group, so the lock alone does
// not say that the file has been read.
class ReadWatch {
public:
    explicit ReadWatch(const QString& path)
        : fd_(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK))
    {
        watching_ = fd_ >= 0 && QFile::exists(path) &&
                    ::inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_CLOSE_NOWRITE) >= 0;
    }
    ~ReadWatch()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    ReadWatch(const ReadWatch&) = delete;
    ReadWatch& operator=(const ReadWatch&) = delete;

    // True once the file has been read and closed, or when there is no file
    // to read.
    bool Wait(int ms) const
    {
        pollfd ready{fd_, POLLIN, 0};
        return !watching_ || ::poll(&ready, 1, ms) == 1;
    }

private:
    int fd_;
    bool watching_ = false;
};

class TerminationTest : public ::testing::Test {
protected:
    // Starts rekol on `file`, offscreen, and returns once it holds the
    // file's lock (its handlers are in place by then) and has read it. Its
    // stderr is kept for the test when `keepErrors`.
    void Start(const QString& file, bool keepErrors = false)
    {
        const ReadWatch read(file);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("REKOL_SETTINGS", settingsPath);
        env.insert("XDG_DATA_HOME", dataHome.Path());
        env.insert("LSAN_OPTIONS", env.value("LSAN_OPTIONS") + ":suppressions=" + QStringLiteral(REKOL_LSAN_SUPPRESSIONS));
        rekol.setProcessEnvironment(env);
        rekol.setProcessChannelMode(keepErrors ? QProcess::ForwardedOutputChannel : QProcess::ForwardedChannels);
        rekol.start(QStringLiteral(REKOL_PROGRAM), {file});
        ASSERT_TRUE(rekol.waitForStarted(kPatience));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !IsFree(file) || rekol.state() != QProcess::Running; }, kPatience));
        ASSERT_TRUE(read.Wait(kPatience)) << "the group file was not read";
        ASSERT_EQ(rekol.state(), QProcess::Running);
    }
    // Sends `signal` and expects rekol to end by its exit path with
    // `status`.
    void EndWith(int signal, int status = 0)
    {
        ASSERT_EQ(::kill(static_cast<pid_t>(rekol.processId()), signal), 0);
        ASSERT_TRUE(rekol.waitForFinished(kPatience));
        EXPECT_EQ(rekol.exitStatus(), QProcess::NormalExit) << "ended by the signal itself";
        EXPECT_EQ(rekol.exitCode(), status);
    }
    // The recovery copies kept for the group file at `file`.
    QStringList RecoveryCopies(const QString& file) const
    {
        const QString folder = GroupDataFolder(file) + "/recovery";
        QStringList copies;
        for (const QString& name : QDir(folder).entryList({"*.k09"}, QDir::Files))
            copies << folder + "/" + name;
        return copies;
    }
    QString Setting(const char* key) const { return ProfileFile(settingsPath).ReadString("Last", key, "<none>"); }

    QTemporaryDir dir;
    QString settingsPath = dir.filePath("rekol.ini");
    // The test's and rekol's alike.
    test::TemporaryDataHome dataHome;
    QString path = dir.filePath("Grupo5.k09");
    QProcess rekol;
};

} // namespace

TEST_F(TerminationTest, ASignalRunsTheExitPath)
{
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        QFile::remove(settingsPath);
        ASSERT_TRUE(Group(5).WriteTo(path));
        const QByteArray before = ReadAll(path);
        Start(path);
        EndWith(signal);
        EXPECT_EQ(Setting("LoadPath"), path);
        EXPECT_TRUE(IsFree(path)) << "the lock was not let go";
        EXPECT_EQ(ReadAll(path), before); // saved back: nothing was entered
    }
}

// The secretary's new list copied over the file while rekol was open: with
// no one to ask, it stays, and the group is saved beside it.
TEST_F(TerminationTest, ASignalKeepsAReplacedFileAndSavesTheGroupBesideIt)
{
    ASSERT_TRUE(Group(5).WriteTo(path));
    const QByteArray mine = ReadAll(path);
    Start(path);
    ASSERT_TRUE(Group(9).WriteTo(path));
    const QByteArray theirs = ReadAll(path);
    EndWith(SIGTERM);
    const QString copy = dir.filePath("Grupo5 (copia).k09");
    EXPECT_EQ(ReadAll(path), theirs);
    EXPECT_EQ(ReadAll(copy), mine);
    EXPECT_EQ(Setting("LoadPath"), copy);
    EXPECT_TRUE(IsFree(copy));
}

// A save that fails as the program ends on a signal cannot be shown: it is
// left on stderr, and the program still writes its settings and ends.
TEST_F(TerminationTest, ASaveThatFailsAtASignalIsLeftOnStderr)
{
    ASSERT_TRUE(Group(5).WriteTo(path));
    Start(path, true);
    // Root may write any file, but not an immutable one.
    if (!test::SetImmutable(path, true))
        GTEST_SKIP() << "a file system without the immutable attribute";
    {
        const auto writable = qScopeGuard([&] { test::SetImmutable(path, false); });
        EndWith(SIGTERM);
    }
    const QString err = QString::fromUtf8(rekol.readAllStandardError());
    EXPECT_TRUE(err.contains("Incapaz crear el archivo nuevo: " + path + ".")) << err.toStdString();
    EXPECT_EQ(Setting("LoadPath"), path);
    EXPECT_TRUE(IsFree(path));
    EXPECT_TRUE(RecoveryCopies(path).isEmpty()) << "the file holds the group: nothing to recover";
}

// The folder of the group taken away (a USB stick pulled out) before a
// signal: the group goes to a recovery copy in the user's data folder,
// stderr says where, and the status says the file was not saved.
TEST_F(TerminationTest, ASignalWithTheFolderGoneKeepsTheGroupInARecoveryCopy)
{
    const QString usb = dir.filePath("usb");
    const QString file = usb + "/Grupo5.k09";
    ASSERT_TRUE(QDir().mkpath(usb));
    ASSERT_TRUE(Group(5).WriteTo(file));
    const QByteArray group = ReadAll(file);
    Start(file, true);
    ASSERT_TRUE(QDir(usb).removeRecursively());
    EndWith(SIGTERM, 1);
    const QStringList copies = RecoveryCopies(file);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(ReadAll(copies[0]), group);
    const QString err = QString::fromUtf8(rekol.readAllStandardError());
    EXPECT_TRUE(err.contains(QString::fromUtf8("rekol: No se pudo guardar el archivo ") + file +
                             QString::fromUtf8(": los informes sin guardar quedaron en la copia de recuperación ") +
                             copies[0] + ","))
        << err.toStdString();
    EXPECT_EQ(Setting("LoadPath"), file);
}

// Under a file size limit (ulimit -f) the save at the end fails with its
// reason instead of the system ending the program: said on stderr, the
// file as it was, no temporary file left, the lock let go, exit 0.
TEST_F(TerminationTest, AFileSizeLimitFailsTheSaveNotTheProgram)
{
    ASSERT_TRUE(Group(5).WriteTo(path));
    const QByteArray before = ReadAll(path);
    const auto limit = static_cast<rlim_t>(before.size() / 2);
    rekol.setChildProcessModifier([limit] {
        const struct rlimit lowered {limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &lowered);
        std::signal(SIGXFSZ, SIG_DFL);
    });
    Start(path, true);
    EndWith(SIGTERM);
    const QString err = QString::fromUtf8(rekol.readAllStandardError());
    EXPECT_TRUE(err.contains("Incapaz crear el archivo nuevo: " + path + ".")) << err.toStdString();
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_TRUE(IsFree(path));
    EXPECT_TRUE(QDir(dir.path()).entryList({".rekol-*"}, QDir::Files | QDir::Hidden).isEmpty());
}

// A signal while a message box is open (the file was not found): the box's
// loop ends too, and the exit path runs.
TEST_F(TerminationTest, ASignalEndsAnOpenMessageBoxToo)
{
    const QString missing = dir.filePath("Falta.k09");
    Start(missing);
    // The box opens once the window is up; the signal ends the program
    // whether it has opened yet or not.
    QTest::qWait(500);
    EndWith(SIGTERM);
    EXPECT_EQ(Setting("LoadPath"), QString()); // a file not found is not remembered
    EXPECT_TRUE(IsFree(missing));
    EXPECT_FALSE(QFile::exists(missing));
}

// In the process itself: the signal arrives as a Qt signal on this thread,
// and the process goes on.
TEST(TerminationSignalsTest, ASignalBecomesAQtSignal)
{
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        const TerminationSignals termination;
        QSignalSpy received(&termination, &TerminationSignals::Received);
        ASSERT_EQ(::raise(signal), 0);
        ASSERT_TRUE(received.wait(kPatience));
        EXPECT_EQ(received.takeFirst().at(0).toInt(), signal);
    }
}
