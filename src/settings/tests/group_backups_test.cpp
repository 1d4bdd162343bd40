// The copies of a group file kept before sessions changed it.
#include "data/builder/group_builder.h"
#include "res/string_table.h"
#include "settings/group_backups.h"
#include "settings/user_data_folder.h"
#include "testing/data_home.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace rekol;
using namespace rekol::test;

namespace {

// A March group of three in which `reported` publishers reported March of
// the even year's slot.
QByteArray GroupWith(int reported)
{
    GroupBuilder b(5, 2);
    for (int i = 0; i < 3; ++i) {
        PublisherBuilder p = b.AddPublisher(QStringLiteral("Nombre%1").arg(i), QStringLiteral("Apellido"));
        // Only publishers whose index is below `reported` get a report, so the copy's reported
        // count equals `reported` for 0 to 3.
        if (i < reported)
            p.Report(2, 0, true, 1);
    }
    return b.Build();
}

// Gives an empty array when the file cannot be opened, so a removed copy never equals a built
// group.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class GroupBackupsTest : public ::testing::Test {
protected:
    TemporaryDataHome home;
    QTemporaryDir dir;
    // The copies of the group file in the temporary folder go under its GroupDataFolder, inside
    // the temporary data home.
    GroupBackups backups{dir.filePath("Grupo5.k09")};
    // April 2026: the month collected is March of an even year.
    const QDateTime first{QDate(2026, 4, 2), QTime(20, 15, 7)};
};

} // namespace

TEST_F(GroupBackupsTest, TheTenNewestAreKeptNewestFirst)
{
    EXPECT_EQ(backups.Path(), GroupDataFolder(dir.filePath("Grupo5.k09")) + "/backups");
    EXPECT_TRUE(backups.Copies().empty());
    std::vector<QString> kept;
    QFile foreign(backups.Path() + "/notas.txt");
    // Thirteen copies one hour apart (n = 0 to 12) with reported counts cycling n % 4. After the
    // first copy, a non-copy file is placed in the backups folder.
    for (int n = 0; n <= 12; ++n) {
        const GroupBackups::Kept copy = backups.Keep(GroupWith(n % 4), first.addSecs(3600 * n));
        ASSERT_FALSE(copy.failure) << copy.failure->reason.toStdString();
        kept.push_back(copy.path);
        if (n == 0) {
            ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
            foreign.close();
        }
    }
    // The name is the group file's stem plus the date and the time with dots, keeping the
    // extension.
    EXPECT_EQ(kept[0], backups.Path() + "/Grupo5 2026-04-02 20.15.07.k09");

    const std::vector<GroupCopy> copies = backups.Copies();
    ASSERT_EQ(copies.size(), 10u);
    // Newest first, so copies[k] is kept[12 - k]. For example, k = 0 is n = 12 with 12 % 4 = 0
    // reported, and k = 9 is n = 3.
    for (std::size_t k = 0; k < copies.size(); ++k) {
        const int n = 12 - static_cast<int>(k);
        EXPECT_EQ(copies[k].path, kept[static_cast<std::size_t>(n)]) << k;
        EXPECT_EQ(copies[k].time, first.addSecs(3600 * n)) << k;
        EXPECT_EQ(copies[k].publishers, 3) << k;
        EXPECT_EQ(copies[k].reported, n % 4) << k;
        EXPECT_EQ(Contents(copies[k].path), GroupWith(n % 4)) << k;
    }
    // Only the three oldest, n = 0 to 2, were removed to stay at ten.
    for (std::size_t n = 0; n < kept.size(); ++n)
        EXPECT_EQ(QFile::exists(kept[n]), n >= 3) << n;
    EXPECT_TRUE(foreign.exists()) << "only copies are removed";
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(backups.Path()).constData(), &st), 0);
    // The backups folder is private to the user: permission bits 0700.
    EXPECT_EQ(st.st_mode & 07777, 0700u);
}

TEST_F(GroupBackupsTest, CopiesOfOneSecondAndCopiesThatCannotBeRead)
{
    const GroupBackups::Kept one = backups.Keep(GroupWith(1), first);
    // A second copy in the same second gets " (2)" before the extension instead of replacing the
    // first.
    const GroupBackups::Kept two = backups.Keep(GroupWith(2), first);
    // 816 bytes of 0xFF cannot be read as a group, so its counts are -1. Being a minute older, it
    // sorts last.
    const GroupBackups::Kept junk = backups.Keep(QByteArray(816, '\xFF'), first.addSecs(-60));
    EXPECT_EQ(two.path, backups.Path() + "/Grupo5 2026-04-02 20.15.07 (2).k09");
    const std::vector<GroupCopy> copies = backups.Copies();
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0].path, two.path);
    EXPECT_EQ(copies[0].reported, 2);
    EXPECT_EQ(copies[1].path, one.path);
    EXPECT_EQ(copies[1].reported, 1);
    EXPECT_EQ(copies[2].path, junk.path);
    EXPECT_EQ(copies[2].publishers, -1);
    EXPECT_EQ(copies[2].reported, -1);
}

TEST_F(GroupBackupsTest, ACopyThatCannotBeWrittenIsAFailure)
{
    ASSERT_TRUE(QDir().mkpath(GroupDataFolder(dir.filePath("Grupo5.k09"))));
    QFile blocker(backups.Path());
    // With a plain file at the backups folder's path, Keep cannot create the folder and returns an
    // empty path with a failure.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder goes
    blocker.close();
    const GroupBackups::Kept kept = backups.Keep(GroupWith(1), first);
    EXPECT_TRUE(kept.path.isEmpty());
    ASSERT_TRUE(kept.failure);
    EXPECT_EQ(kept.failure->message, IDS_BACKUP_NOT_KEPT);
    EXPECT_EQ(kept.failure->arguments, QStringList{QDir::toNativeSeparators(dir.filePath("Grupo5.k09"))});
    EXPECT_FALSE(kept.failure->reason.isEmpty());
}
