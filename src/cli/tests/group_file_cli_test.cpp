// How rekol-cli treats the group file as a file: the lock while it writes,
// things that are not regular files, names that are not UTF-8.
#include "cli/tests/cli_in_process.h"
#include "data/builder/group_builder.h"
#include "data/group_data.h"
#include "data/group_file.h"
#include "fs/group_lock.h"
#include "fs/local_bytes.h"
#include "settings/journal.h"
#include "testing/cli_runner.h"
#include "testing/data_home.h"
#include "testing/read_all.h"
#include "testing/scoped_variable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

using namespace rekol;
using namespace std::chrono_literals;
using test::CliRun;
using test::ReadAll;
using test::RunCli;
using test::RunCliInProcess;

namespace {

constexpr int kPublishers = 12;

GroupBuilder Group()
{
    GroupBuilder b(5, 2);
    for (int i = 1; i <= kPublishers; ++i)
        b.AddPublisher(QStringLiteral("Nombre%1").arg(i), QStringLiteral("Apellido%1").arg(i));
    return b;
}

class GroupFileCliTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Group().WriteTo(file)); }

    QTemporaryDir dir;
    QString file = dir.filePath("Grupo.k09");
};

} // namespace

// Tried before the lock: of many entries at once, one in two was lost while
// every run said it had stored its report. Now each run stores its report or
// says the file is in use, and every report a run stored is in the file and
// whole in the journal, which the runs append to under the same lock.
TEST_F(GroupFileCliTest, ManyEntriesAtOnceLoseNoStoredReport)
{
    const test::TemporaryDataHome home;
    // The program's own wait: with the tests' short one, a run that gives up
    // as a new holder has just made the lock file reads no name in it yet.
    const test::ScopedVariable programsWait("REKOL_LOCK_WAIT_MS", QByteArray());
    std::vector<QStringList> runs;
    for (int i = 1; i <= kPublishers; ++i) {
        runs.push_back({"enter", file, "--publisher", QString::number(i), "--participated", "1", "--today",
                        "2024-04-02"});
    }
    const std::vector<CliRun> results = test::RunCliTogether(runs);

    GroupData group;
    ASSERT_EQ(GroupFile(file).Read().ApplyTo(group, QDate::currentDate()), LoadStatus::Loaded);
    int stored = 0;
    for (int i = 1; i <= kPublishers; ++i) {
        const CliRun& run = results[static_cast<std::size_t>(i - 1)];
        SCOPED_TRACE(i);
        ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 4) << run.exitCode << ' ' << run.err.toStdString();
        if (run.exitCode == 0) {
            ++stored;
            EXPECT_FALSE(group.IsNotReported(i, 2, 0)) << "a stored report was lost";
        } else {
            EXPECT_TRUE(run.err.startsWith(file + " está en uso: rekol-cli (proceso ")) << run.err.toStdString();
            EXPECT_TRUE(run.err.endsWith(") lo tiene abierto para escribir\n")) << run.err.toStdString();
            EXPECT_TRUE(group.IsNotReported(i, 2, 0));
        }
    }
    EXPECT_GE(stored, 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Grupo.k09"});

    const JournalRead journal = Journal(JournalPath(file)).Read();
    EXPECT_EQ(journal.ignored, 0);
    ASSERT_EQ(static_cast<int>(journal.entries.size()), stored);
    for (std::size_t k = 0; k < journal.entries.size(); ++k) {
        const JournalEntry& entry = journal.entries[k];
        EXPECT_EQ(entry.seq, static_cast<int>(k) + 1);
        EXPECT_EQ(results[static_cast<std::size_t>(entry.publisher - 1)].exitCode, 0) << entry.publisher;
    }
}

// While another program has the file open for writing, a command that
// writes waits briefly and gives up; one that only reads goes on. The wait
// is the program's own, not the shorter one the other tests set.
TEST_F(GroupFileCliTest, ACommandThatWritesWaitsForTheHolderThenGivesUp)
{
    const test::ScopedVariable programsWait("REKOL_LOCK_WAIT_MS", QByteArray());
    const QByteArray before = ReadAll(file);
    GroupFileLock held;
    ASSERT_TRUE(held.Take(file, 0ms));
    const auto start = std::chrono::steady_clock::now();
    for (const QStringList& args : {QStringList{"enter", file, "--publisher", "1", "--participated", "1"},
                                    QStringList{"results", file}}) {
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.exitCode, 4) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith(file + " está en uso: ")) << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1);
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_GE(std::chrono::steady_clock::now() - start, 2 * kLockWait);
    EXPECT_EQ(RunCli({"show", file}).exitCode, 0);
    EXPECT_EQ(ReadAll(file), before);
    EXPECT_FALSE(QFile::exists(dir.filePath("Grupo.k19")));

    held.Release();
    EXPECT_EQ(RunCli({"enter", file, "--publisher", "1", "--participated", "1"}).exitCode, 0);
}

// A FIFO, a folder or a device as FILE or as the settings file ends the
// command at once, with the program's message.
TEST_F(GroupFileCliTest, OnlyRegularFilesAreOpened)
{
    const QString fifo = dir.filePath("fifo.k09");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(dir.filePath("folder.k09")));
    struct Case {
        QStringList args;
        QString named;
    };
    const Case cases[] = {
        {{"show", fifo}, fifo},
        {{"enter", fifo, "--publisher", "1", "--participated", "1"}, fifo},
        {{"results", dir.filePath("folder.k09")}, dir.filePath("folder.k09")},
        {{"show", "/dev/zero.k09"}, {}},
        {{"show", file, "--settings", fifo}, fifo},
        {{"send", file, "--settings", "/dev/null"}, "/dev/null"},
        {{"remind", file, "--publisher", "1", "--settings", dir.path()}, dir.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun run = RunCliInProcess(c.args);
        if (c.named.isEmpty()) {
            EXPECT_EQ(run.exitCode, 2); // no such file
            continue;
        }
        EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith(c.named + " es ")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("no un archivo normal"));
        EXPECT_EQ(run.err.count('\n'), 1);
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("Grupo.k19")));
    EXPECT_EQ(RunCli({"show", "/dev/zero"}).exitCode, 2);
}

// An output that is the group file itself, by its name, another spelling of
// it or a link, would replace the group: it is refused before anything is
// written, the results file "Grupo.k19" that links to "Grupo.k09" too.
TEST_F(GroupFileCliTest, AnOutputThatIsTheGroupFileIsRefused)
{
    ASSERT_TRUE(QFile::link(file, dir.filePath("Grupo.k19")));
    ASSERT_TRUE(QFile::link(file, dir.filePath("Grupo.csv")));
    const QByteArray before = ReadAll(file);
    const QString pdf = dir.filePath("form.pdf");
    const QString respelled = dir.path() + "/./Grupo.k09";
    const QString settings = dir.filePath("none.ini");
    const QStringList cases[] = {
        {"form", file, "-o", file},
        {"form", file, "-o", respelled},
        {"form", file, "-o", pdf, "--trace", "Grupo.k09"}, // from the working folder
        {"export", file, "-o", file},
        {"export", file, "-o", dir.filePath("Grupo.csv")},
        {"results", file},
        {"send", file, "--yes", "--settings", settings},
    };
    const QString workingFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        ASSERT_TRUE(Group().WriteTo(file)); // each case on the whole group
        const CliRun run = RunCliInProcess(args);
        EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("es el mismo archivo que el grupo abierto, %1.").arg(file)))
            << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1);
        EXPECT_EQ(ReadAll(file), before);
    }
    QDir::setCurrent(workingFolder);
    EXPECT_FALSE(QFile::exists(pdf));
    for (const char* link : {"Grupo.k19", "Grupo.csv"})
        EXPECT_TRUE(QFileInfo(dir.filePath(link)).isSymLink()) << link;
}

// A file name made on a Latin-1 system reaches the program as bytes that
// are not UTF-8: it is opened and saved under that very name.
TEST_F(GroupFileCliTest, ANameThatIsNotUtf8IsUsedAsItStands)
{
    const QByteArray raw = QFile::encodeName(dir.path()) + "/Pe\xF1" "a.k09";
    ASSERT_EQ(::rename(QFile::encodeName(file).constData(), raw.constData()), 0);

    const CliRun show = test::RunCliWithBytes({"show", raw});
    ASSERT_EQ(show.exitCode, 0) << show.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(show.out.toUtf8()).object()["publishers"].toArray().size(), kPublishers);

    const CliRun enter = test::RunCliWithBytes({"enter", raw, "--publisher", "3", "--participated", "1", "--today",
                                                "2024-04-02"});
    ASSERT_EQ(enter.exitCode, 0) << enter.err.toStdString();
    GroupData group;
    ASSERT_EQ(GroupFile(DecodeLocalBytes(raw)).Read().ApplyTo(group, QDate::currentDate()), LoadStatus::Loaded);
    EXPECT_FALSE(group.IsNotReported(3, 2, 0));
    // Nothing was written under another name (QDir lists no name that is not UTF-8).
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}
