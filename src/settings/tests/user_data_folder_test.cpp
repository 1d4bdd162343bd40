// Where the program keeps what belongs to the user about each group file.
#include "fs/local_bytes.h"
#include "settings/user_data_folder.h"
#include "testing/scoped_variable.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace rekol;
using test::ScopedVariable;

namespace {

// A failed stat is reported as a test failure, and the function then returns 0, the bits of the
// zeroed stat.
mode_t Mode(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 07777;
}

class UserDataFolderTest : public ::testing::Test {
protected:
    // Makes the parent folders first, then creates an empty file, which is closed when file goes
    // out of scope.
    QString MakeFile(const QString& name)
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }
    // What the folder of a file must be called: its safe name and the hash
    // of the path the system resolves it to.
    QString Expected(const QString& safeName, const QString& existing) const
    {
        // canonicalFilePath resolves links and is empty when the file is gone, so Expected must be
        // called while the file exists.
        const QByteArray resolved = QFile::encodeName(QFileInfo(existing).canonicalFilePath());
        // For example, Grupo5.k09 gives <data>/rekol/Grupo5- followed by the first 12 hex digits
        // of the SHA-256 of its resolved path.
        return data.path() + "/rekol/" + safeName + "-" +
               QCryptographicHash::hash(resolved, QCryptographicHash::Sha256).toHex().left(12);
    }

    QTemporaryDir dir;
    QTemporaryDir data;
    // Declared after data so that data's path exists when it is built; it points XDG_DATA_HOME at
    // the temporary folder for each test.
    ScopedVariable xdg{"XDG_DATA_HOME", QFile::encodeName(data.path())};
};

} // namespace

TEST_F(UserDataFolderTest, TheUserDataFolderFollowsXdgDataHomeElseTheHomeFolder)
{
    EXPECT_EQ(UserDataFolder(), data.path() + "/rekol");
    // An empty XDG_DATA_HOME counts as unset, so the folder falls back to HOME followed by
    // .local/share.
    const ScopedVariable noXdg("XDG_DATA_HOME", QByteArray());
    const ScopedVariable home("HOME", QFile::encodeName(dir.path()));
    EXPECT_EQ(UserDataFolder(), dir.path() + "/.local/share/rekol");
}

TEST_F(UserDataFolderTest, AGroupNameIsMadeSafeAndCutTo40Bytes)
{
    struct Case {
        const char* what;
        QString path;
        QString name;
    };
    const QString e = QString::fromUtf8("é");
    // The extension is dropped only at a dot past the first character, so .k09 keeps its text and
    // only its leading dot becomes '_'. The letter é takes two UTF-8 bytes: 25 of them are cut to
    // 20 (40 bytes). With a leading a, a 20th é would reach 41 bytes, so only 19 stay.
    const Case cases[] = {
        {"plain", "/g/Grupo5.k09", "Grupo5"},
        {"blanks and brackets", "/g/Grupo 5 (Norte).K09", "Grupo_5__Norte_"},
        {"accents and signs kept", QString::fromUtf8("/g/Ñandú-Sur_2.1.k09"), QString::fromUtf8("Ñandú-Sur_2.1")},
        {"no leading dot", "/g/.oculto.k09", "_oculto"},
        {"only an extension", "/g/.k09", "_k09"},
        {"quotes and a tab", "/g/a\"b'c\td.k09", "a_b_c_d"},
        {"41 ASCII characters", "/g/" + QString(41, 'x') + ".k09", QString(40, 'x')},
        {"two-byte letters", "/g/" + e.repeated(25) + ".k09", e.repeated(20)},
        {"not cut inside a letter", "/g/a" + e.repeated(25) + ".k09", "a" + e.repeated(19)},
        {"a byte that is no UTF-8", DecodeLocalBytes("/g/Grupo\xF1o.k09"), "Grupo_o"},
        {"nothing left", "/g/", "_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = SafeGroupName(c.path);
        EXPECT_EQ(name, c.name);
        // Whatever the input, the result never exceeds 40 UTF-8 bytes.
        EXPECT_LE(name.toUtf8().size(), 40);
    }
}

// One file, one folder, whichever path reaches it, and whether or not it is
// there at the moment; another file of the same name, another folder.
TEST_F(UserDataFolderTest, AGroupFolderIsNamedAfterTheFileAndItsResolvedPath)
{
    const QString file = MakeFile("usb/grupos/Grupo5.k09");
    const QString expected = Expected("Grupo5", file);
    // enlace links to the folder usb and Atajo.k09 links to the file itself, giving two more paths
    // to one file.
    ASSERT_TRUE(QFile::link(dir.filePath("usb"), dir.filePath("enlace")));
    ASSERT_TRUE(QFile::link(file, dir.filePath("Atajo.k09")));

    EXPECT_EQ(GroupDataFolder(file), expected);
    EXPECT_EQ(GroupDataFolder(dir.filePath("enlace/grupos/Grupo5.k09")), expected) << "through a linked folder";
    EXPECT_EQ(GroupDataFolder(dir.filePath("usb/grupos/../grupos/./Grupo5.k09")), expected);
    const QString before = QDir::currentPath();
    // The working folder is process-wide, so it is changed only to try the relative path and is
    // set back right after.
    QDir::setCurrent(dir.filePath("usb"));
    EXPECT_EQ(GroupDataFolder("grupos/Grupo5.k09"), expected) << "relative";
    QDir::setCurrent(before);
    // A link to the file is named after the link, with the file's hash.
    EXPECT_TRUE(GroupDataFolder(dir.filePath("Atajo.k09")).endsWith(expected.mid(expected.lastIndexOf('-'))));

    // A file of the same name in another folder resolves to another path, so its hash and its
    // folder differ.
    EXPECT_NE(GroupDataFolder(MakeFile("otro/Grupo5.k09")), expected) << "another file of the same name";

    // The drive taken away: its folders are gone, the name stays.
    ASSERT_TRUE(QDir(dir.filePath("usb")).removeRecursively());
    // With usb removed, the missing parts are kept as written and the link enlace still leads to
    // usb. Both paths therefore give the same name as before.
    EXPECT_EQ(GroupDataFolder(file), expected);
    EXPECT_EQ(GroupDataFolder(dir.filePath("enlace/grupos/Grupo5.k09")), expected);
}

TEST_F(UserDataFolderTest, FoldersMadeAreTheUsersAlone)
{
    // The test folder is given mode 0750 so that a later check can tell that MakePrivateFolders
    // left an existing folder's bits alone.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadGroup | QFile::ExeGroup));
    const mode_t parent = Mode(dir.path());
    QString why;
    ASSERT_TRUE(MakePrivateFolders(dir.filePath("a/b/c"), &why)) << why.toStdString();
    for (const char* made : {"a", "a/b", "a/b/c"})
        EXPECT_EQ(Mode(dir.filePath(made)), 0700u) << made;
    EXPECT_EQ(Mode(dir.path()), parent) << "a folder that was there is left as it is";
    // A second call over folders that are already there succeeds, since an existing folder is not
    // an error.
    EXPECT_TRUE(MakePrivateFolders(dir.filePath("a/b/c"))) << "made already";

    const QString file = MakeFile("archivo");
    // A regular file where the folder should be fails the final check for a folder, and a path
    // through that file fails at mkdir. In both cases the reason names the file.
    for (const QString& path : {file, file + "/dentro"}) {
        SCOPED_TRACE(path.toStdString());
        why.clear();
        EXPECT_FALSE(MakePrivateFolders(path, &why));
        EXPECT_TRUE(why.contains(file)) << why.toStdString();
    }
}
