/*
 * Checks NamesSameFile and OutputOverGroup against real files in a fresh temporary folder. The
 * fixture makes a subfolder "sub", the group file G.k09, and copy.k09 with the same bytes. Each
 * test then adds links or changes the working folder. Every pair of names is tried in both orders,
 * so the answer must not depend on which side is which.
 */
#include "fs/same_file.h"
#include "res/string_table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace rekol;

namespace {

class SameFileTest : public ::testing::Test {
protected:
    // An ASSERT that fails here ends the test before its body runs, so no case is judged against a
    // half-made folder.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sub")));
        group = Path("G.k09");
        ASSERT_TRUE(Write(group, "group"));
        // Equal contents under another name: the case that shows sameness is not judged by bytes.
        ASSERT_TRUE(Write(Path("copy.k09"), "group"));
    }

    QString Path(const QString& name) const { return dir.filePath(name); }
    static bool Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    bool Link(const QString& target, const QString& name) const
    {
        // The target is stored as given, so a relative target is resolved against the link's own
        // folder, not the working one.
        return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(Path(name)).constData()) == 0;
    }

    QTemporaryDir dir;
    QString group;
};

TEST_F(SameFileTest, EverySpellingOfTheGroupFileIsTheGroupFile)
{
    ASSERT_TRUE(Link(QStringLiteral("G.k09"), QStringLiteral("G.k19")));
    ASSERT_TRUE(Link(QStringLiteral("G.k19"), QStringLiteral("chain.pdf")));
    // A link to the temporary folder itself, so folder/G.k09 reaches the group file through a
    // linked directory.
    ASSERT_TRUE(Link(dir.path(), QStringLiteral("folder")));
    ASSERT_EQ(::link(QFile::encodeName(group).constData(), QFile::encodeName(Path("hard.csv")).constData()), 0);
    // Points at a name never created, so it stands for a file not made yet.
    ASSERT_TRUE(Link(QStringLiteral("missing.k09"), QStringLiteral("dangling.k19")));

    struct Case {
        QString a;
        QString b;
        bool same;
    };
    const Case cases[] = {
        {group, group, true},
        {Path("sub/../G.k09"), group, true},
        {dir.path() + QStringLiteral("//./G.k09"), group, true},
        {Path("G.k19"), group, true},     // a link beside it, as NAME.k19 -> NAME.k09
        {Path("chain.pdf"), group, true}, // a link to a link
        {Path("folder/G.k09"), group, true},
        {Path("hard.csv"), group, true}, // another name of the same inode
        {Path("copy.k09"), group, false}, // the same bytes in another file
        {Path("G.csv"), group, false},    // not made yet
        {Path("sub"), group, false},
        // A file not made yet: its name once links are followed.
        {Path("dangling.k19"), Path("missing.k09"), true},
        {Path("sub/../missing.k09"), Path("missing.k09"), true},
        {Path("other.k09"), Path("missing.k09"), false},
        {QString(), QString(), false},
        {QString(), group, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NamesSameFile(c.a, c.b), c.same) << c.a.toStdString() << " / " << c.b.toStdString();
        EXPECT_EQ(NamesSameFile(c.b, c.a), c.same) << c.b.toStdString() << " / " << c.a.toStdString();
    }
}

TEST_F(SameFileTest, ARelativeNameIsTakenFromTheWorkingFolder)
{
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Path("sub")));
    const bool parent = NamesSameFile(QStringLiteral("../G.k09"), group);
    const bool notMadeYet = NamesSameFile(QStringLiteral("../new.csv"), Path("new.csv"));
    // From sub, G.k09 names sub/G.k09, which does not exist and is not the group file.
    const bool here = NamesSameFile(QStringLiteral("G.k09"), group);
    // The answers are taken first and the folder is restored before any check, so later tests run
    // from the folder they started in.
    QDir::setCurrent(before);
    EXPECT_TRUE(parent);
    EXPECT_TRUE(notMadeYet);
    EXPECT_FALSE(here);
}

TEST_F(SameFileTest, TheRefusalNamesBothFiles)
{
    const std::optional<Failure> refusal = OutputOverGroup(Path("sub/../G.k09"), group);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, IDS_OUTPUT_IS_GROUP);
    const QString message = refusal->Text();
    EXPECT_TRUE(message.contains(Path("sub/../G.k09"))) << message.toStdString();
    // The group file's path followed by a period must appear in the text.
    EXPECT_TRUE(message.contains(group + QLatin1Char('.'))) << message.toStdString();
    EXPECT_TRUE(refusal->reason.isEmpty());
    EXPECT_FALSE(OutputOverGroup(Path("copy.k09"), group));
}

} // namespace
