// The lock of the group file as rekol-cli meets it when the lock file's name
// is taken by something else or says more than a holder's name.
#include "data/builder/group_builder.h"
#include "data/group_data.h"
#include "data/group_file.h"
#include "fs/group_lock.h"
#include "fs/local_bytes.h"
#include "fs/posix_file.h"
#include "testing/cli_runner.h"
#include "testing/read_all.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>

#include <chrono>

using namespace rekol;
using namespace std::chrono_literals;
using test::CliRun;
using test::ReadAll;
using test::RunCli;

namespace {

class LockCliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GroupBuilder b(5, 2);
        for (int i = 1; i <= 3; ++i)
            b.AddPublisher(QStringLiteral("Nombre%1").arg(i), QStringLiteral("Apellido%1").arg(i));
        ASSERT_TRUE(b.WriteTo(file));
    }
    QString LockFile() const { return DecodeLocalBytes(posix::LockFileBeside(EncodeLocalBytes(file))); }
    CliRun Enter() const
    {
        return RunCli({"enter", file, "--publisher", "3", "--participated", "1", "--today", "2024-04-02"});
    }

    QTemporaryDir dir;
    QString file = dir.filePath("Grupo.k09");
};

ino_t InodeOf(const QString& path)
{
    struct stat st {};
    return ::stat(EncodeLocalBytes(path).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

// A folder at the lock file's name: a window that holds the group keeps
// `enter` out, also after its saves have put new files in place.
TEST_F(LockCliTest, AFolderAtTheLockFileNameKeepsEnterOutAcrossSaves)
{
    ASSERT_TRUE(QDir().mkdir(LockFile()));
    GroupFileLock window;
    ASSERT_TRUE(window.Take(file, 0ms));
    GroupData group;
    GroupFile groupFile(file);
    ASSERT_EQ(groupFile.Read().ApplyTo(group, QDate::currentDate()), LoadStatus::Loaded);
    for (int save = 1; save <= 2; ++save) {
        SCOPED_TRACE(save);
        group.Record(save).SetCell(layout::StudyWord, 2, 0, layout::ParticipatedBit);
        const ino_t before = InodeOf(file);
        const SaveResult written = groupFile.Save(group, ChangedFile::Refuse);
        ASSERT_EQ(written.outcome, SaveBack::Saved);
        EXPECT_EQ(written.failure, std::nullopt);
        ASSERT_NE(InodeOf(file), before);
        const QByteArray saved = ReadAll(file);

        const CliRun run = Enter();
        EXPECT_EQ(run.exitCode, 4) << run.err.toStdString();
        EXPECT_EQ(run.err, file + " está en uso: otro programa lo tiene abierto para escribir\n");
        EXPECT_EQ(ReadAll(file), saved);
    }
    window.Release();
    EXPECT_EQ(Enter().exitCode, 0);
}

// A lock file that says more than a holder's name: what reaches the
// terminal is one line without a character that could steer it.
TEST_F(LockCliTest, TheHolderReachesTheTerminalWithoutControlCharacters)
{
    QFile planted(LockFile());
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    ASSERT_TRUE(planted.write("rekol\x1b]0;title\x07\x1b[2J\r\x9b" "31m\n\x1b[31mmore\n") > 0);
    ASSERT_TRUE(planted.flush());
    ASSERT_EQ(::flock(planted.handle(), LOCK_EX), 0);

    const CliRun run = Enter();
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_TRUE(run.err.startsWith(file + " está en uso: rekol")) << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1);
    for (const QChar c : run.err.chopped(1))
        EXPECT_TRUE(c.isPrint()) << "U+" << std::hex << static_cast<unsigned>(c.unicode());
}
