// rekol ended by a signal runs its exit path: it saves the group, writes its
// settings, lets go of the group's lock and exits with 0.
#include "app/termination_signals.h"
#include "data/builder/group_builder.h"
#include "data/group_lock.h"
#include "settings/profile_file.h"
#include "testing/file_system_cases.h"
#include "testing/read_all.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/resource.h>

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

class TerminationTest : public ::testing::Test {
protected:
    // Starts rekol on `file`, offscreen, and returns once it holds the
    // file's lock: its handlers are in place by then. Its stderr is kept
    // for the test when `keepErrors`.
    void Start(const QString& file, bool keepErrors = false)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("REKOL_SETTINGS", settingsPath);
        env.insert("LSAN_OPTIONS", env.value("LSAN_OPTIONS") + ":suppressions=" + QStringLiteral(REKOL_LSAN_SUPPRESSIONS));
        rekol.setProcessEnvironment(env);
        rekol.setProcessChannelMode(keepErrors ? QProcess::ForwardedOutputChannel : QProcess::ForwardedChannels);
        rekol.start(QStringLiteral(REKOL_PROGRAM), {file});
        ASSERT_TRUE(rekol.waitForStarted(kPatience));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !IsFree(file) || rekol.state() != QProcess::Running; }, kPatience));
        ASSERT_EQ(rekol.state(), QProcess::Running);
    }
    // Sends `signal` and expects rekol to end by its exit path.
    void EndWith(int signal)
    {
        ASSERT_EQ(::kill(static_cast<pid_t>(rekol.processId()), signal), 0);
        ASSERT_TRUE(rekol.waitForFinished(kPatience));
        EXPECT_EQ(rekol.exitStatus(), QProcess::NormalExit) << "ended by the signal itself";
        EXPECT_EQ(rekol.exitCode(), 0);
    }
    QString Setting(const char* key) const { return ProfileFile(settingsPath).ReadString("Last", key, "<none>"); }

    QTemporaryDir dir;
    QString settingsPath = dir.filePath("rekol.ini");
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
