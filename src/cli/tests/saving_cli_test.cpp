// How rekol-cli's saves meet a hostile or unusual file system: names planted
// beside the file, a file size limit, the longest names, a power cut.
#include "data/builder/group_builder.h"
#include "testing/cli_runner.h"
#include "testing/read_all.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

using namespace rekol;
using test::CliRun;
using test::ReadAll;
using test::RunCli;

namespace {

class SavingCliTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Group().WriteTo(file)); }

    static GroupBuilder Group()
    {
        GroupBuilder b(5, 2);
        for (int i = 1; i <= 6; ++i)
            b.AddPublisher(QStringLiteral("Nombre%1").arg(i), QStringLiteral("Apellido%1").arg(i));
        return b;
    }
    // Enters a report for the first publisher into `target`.
    static QStringList Enter(const QString& target)
    {
        return {"enter", target, "--publisher", "1", "--participated", "1", "--today", "2024-04-02"};
    }
    QStringList Listing() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
    static ino_t Inode(const QString& path)
    {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        return st.st_ino;
    }

    QTemporaryDir dir;
    QString file = dir.filePath("Grupo.k09");
    QString settings = dir.filePath("rekol.ini");
};

} // namespace

// A FIFO under the temporary name an older version used for each file a
// command saves never holds the command (it would wait for a reader, with
// the group locked); the FIFO is left as it is. A FIFO named as the form's
// output is refused at once, as every output that is not a regular file is,
// and left as it is.
TEST_F(SavingCliTest, APlantedFifoHoldsNoCommand)
{
    for (const char* name : {".Grupo.k09.saving", ".Grupo.k19.saving", ".mes.csv.saving", "form.pdf", "form.txt"})
        ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(name)).constData(), 0600), 0) << name;
    const QStringList commands[] = {
        Enter(file),
        {"results", file},
        {"export", file, "-o", dir.filePath("mes.csv")},
    };
    for (const QStringList& args : commands) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    for (const QStringList& args : {QStringList{"form", file, "-o", dir.filePath("form.pdf")},
                                    QStringList{"form", file, "-o", dir.filePath("x.pdf"), "--trace",
                                                dir.filePath("form.txt")}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("FIFO")) << run.err.toStdString();
    }
    for (const char* name : {".Grupo.k09.saving", ".Grupo.k19.saving", ".mes.csv.saving", "form.pdf", "form.txt"}) {
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(dir.filePath(name)).constData(), &st), 0) << name;
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << name;
    }
    EXPECT_TRUE(QFile::exists(dir.filePath("Grupo.k19")));
    EXPECT_TRUE(QFile::exists(dir.filePath("mes.csv")));
}

// Under a file size limit (ulimit -f) a write past it fails instead of the
// system ending the program: the save fails with message 1231 and the
// reason, exit 4, and the folder is as it was (no temporary file, no lock).
TEST_F(SavingCliTest, UnderAFileSizeLimitASaveFailsWithItsReason)
{
    const QByteArray before = ReadAll(file);
    const rlim_t limit = static_cast<rlim_t>(before.size() / 2);
    const auto limited = [limit] {
        const struct rlimit lowered {limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &lowered);
        // As a shell leaves it, whatever the test's own handling.
        std::signal(SIGXFSZ, SIG_DFL);
    };
    struct Case {
        QStringList args;
        QString saved;
    };
    const Case cases[] = {
        {Enter(file), file},
        {{"results", file}, dir.filePath("Grupo.k19")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun run = test::RunCliWith(c.args, limited);
        EXPECT_EQ(run.exitCode, 4) << run.err.toStdString();
        const QStringList lines = run.err.split('\n');
        ASSERT_EQ(lines.size(), 3) << run.err.toStdString();
        EXPECT_TRUE(lines[0].startsWith("Incapaz crear el archivo nuevo: " + c.saved + ".")) << run.err.toStdString();
        EXPECT_TRUE(lines[1].startsWith(c.saved + ": ")) << run.err.toStdString();
        EXPECT_GT(lines[1].size(), c.saved.size() + 2) << "the reason";
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(ReadAll(file), before);
        EXPECT_EQ(Listing(), QStringList{"Grupo.k09"});
    }
}

// A group file whose name is as long as the file system allows (255 bytes)
// is saved whole through a rename, and its results file is written.
TEST_F(SavingCliTest, TheLongestNamesAreSavedWhole)
{
    const QString longest = dir.filePath(QString(251, QLatin1Char('g')) + ".k09");
    ASSERT_TRUE(QFile::rename(file, longest));
    const QString results = dir.filePath(QString(251, QLatin1Char('g')) + ".k19");

    const ino_t inode = Inode(longest);
    const CliRun enter = RunCli(Enter(longest));
    EXPECT_EQ(enter.exitCode, 0) << enter.err.toStdString();
    EXPECT_NE(Inode(longest), inode) << "saved in place, not whole";

    for (const QStringList& args :
         {QStringList{"results", longest}, QStringList{"send", longest, "--settings", settings}}) {
        SCOPED_TRACE(args.first().toStdString());
        ASSERT_TRUE(!QFile::exists(results) || QFile::remove(results));
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(ReadAll(results).size(), ReadAll(longest).size());
    }

    // The form's PDF and trace under the longest names, written twice: the
    // second time over the files of the first.
    const QString pdf = dir.filePath(QString(251, QLatin1Char('f')) + ".pdf");
    const QString trace = dir.filePath(QString(251, QLatin1Char('t')) + ".txt");
    for (int round = 0; round < 2; ++round) {
        const CliRun form = RunCli({"form", longest, "-o", pdf, "--trace", trace, "--dpi", "72"});
        EXPECT_EQ(form.exitCode, 0) << form.err.toStdString();
        EXPECT_TRUE(ReadAll(pdf).startsWith("%PDF"));
        EXPECT_TRUE(ReadAll(trace).startsWith("page"));
    }
}

// After the rename that ends a save, the folder is synced, so that a power
// cut cannot bring the old file back: seen in the system calls (strace).
TEST_F(SavingCliTest, TheFolderIsSyncedAfterTheRename)
{
    const QString strace = QStandardPaths::findExecutable("strace");
    if (strace.isEmpty())
        GTEST_SKIP() << "strace is not installed";
    const QString log = dir.filePath("calls.txt");
    // The leak checker of a sanitized build does not work under a tracer.
    const QString noLeakCheck = "ASAN_OPTIONS=" + qEnvironmentVariable("ASAN_OPTIONS") + ":detect_leaks=0";
    const CliRun run = test::RunCliUnder(
        {strace, "-f", "-s", "4096", "-o", log, "-E", noLeakCheck, "-e", "trace=openat,rename,fsync"}, Enter(file));
    if (run.exitCode != 0 && run.err.contains("PTRACE"))
        GTEST_SKIP() << "processes may not be traced here: " << run.err.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    const QStringList calls = QString::fromUtf8(ReadAll(log)).split('\n');
    const auto find = [&](qsizetype from, const QString& pattern) {
        const QRegularExpression call(pattern);
        for (qsizetype i = from; i < calls.size(); ++i) {
            if (call.match(calls[i]).hasMatch())
                return i;
        }
        return qsizetype{-1};
    };
    const qsizetype renamed = find(0, "rename\\(\".*\", \"" + QRegularExpression::escape(file) + "\"\\) += 0$");
    ASSERT_GE(renamed, 0) << "no rename over the file";
    // The folder opened after it, and that descriptor synced.
    const qsizetype opened = find(renamed + 1, "openat\\(AT_FDCWD, \"" + QRegularExpression::escape(dir.path()) +
                                                   "/?\", O_RDONLY[^)]*O_DIRECTORY[^)]*\\) += \\d+$");
    ASSERT_GE(opened, 0) << "the folder is not opened after the rename";
    const QString fd = calls[opened].section(' ', -1);
    const bool synced = find(opened + 1, "fsync\\(" + fd + "\\) += 0$") >= 0;
    EXPECT_TRUE(synced) << calls.join('\n').toStdString();
}
