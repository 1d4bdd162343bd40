/*
 * Tests ProfileFile, which reads and writes sections of key=value lines, and DefaultSettingsPath.
 * Each fixture test gets a fresh temporary folder and a path inside it. Write puts raw bytes at
 * that path before a ProfileFile is built, and Contents reads the bytes back after Save so they
 * can be compared byte for byte. Reads are checked for section and key matching, trimming, quote
 * removal and defaults. Writes are checked for keeping untouched lines, line ends and encodings,
 * for refusing to save what could not be read, and for keeping permission bits.
 */
#include "fs/local_bytes.h"
#include "settings/profile_file.h"
#include "settings/settings_path.h"
#include "testing/file_system_cases.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace rekol;

namespace {

class ProfileFileTest : public ::testing::Test {
protected:
    // Creates or truncates the file at path with exactly these bytes and returns path; a failed
    // open is reported as a test failure, but the test goes on with nothing written.
    QString Write(const QByteArray& bytes)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Returns the marker <missing> when the file cannot be opened, so a comparison with expected
    // bytes fails visibly instead of matching an empty file.
    QByteArray Contents() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir;
    // Built after dir because members are initialized in declaration order; a test may point it
    // elsewhere before building a ProfileFile.
    QString path = dir.filePath("rekol.ini");
};

} // namespace

TEST_F(ProfileFileTest, ReadsLikeThePrivateProfileCalls)
{
    // The [other] section also holds a LoadPath, so the expected value proves the lookup stays
    // within [Last]. The blanks inside the brackets and around key and value are expected to be
    // trimmed, and section and key match whatever their case.
    Write("; comment\r\n[other]\r\nLoadPath=wrong\r\n[ LAST ]\r\n  loadpath =  C:\\Datos\\Grupo5.k09  \r\n"
          "Post=\"Ana Ruiz\"\r\nQuoted='x\"\r\n");
    const ProfileFile profile(path);
    EXPECT_EQ(profile.ReadString("Last", "LoadPath"), QString("C:\\Datos\\Grupo5.k09"));
    EXPECT_EQ(profile.ReadString("last", "POST"), QString("Ana Ruiz"));   // one pair of quotes removed
    EXPECT_EQ(profile.ReadString("Last", "Quoted"), QString("'x\""));     // unmatched quotes stay
    // A missing key gives the default passed, and a missing section with no default gives an empty
    // string.
    EXPECT_EQ(profile.ReadString("Last", "Missing", "def"), QString("def"));
    EXPECT_EQ(profile.ReadString("Nowhere", "Post"), QString());
}

TEST_F(ProfileFileTest, LongValuesAreCutAtTheReadBuffer)
{
    // 5000 characters is more than MaxValueLength, so the read value is cut to exactly that
    // length.
    Write("[Last]\nPost=" + QByteArray(5000, 'x') + "\n");
    EXPECT_EQ(ProfileFile(path).ReadString("Last", "Post").size(), ProfileFile::MaxValueLength);
}

TEST_F(ProfileFileTest, MissingOrUnreadableFileGivesDefaults)
{
    // A file that is not there and a path that is a folder both read as empty, so the default, or
    // an empty string, comes back.
    EXPECT_EQ(ProfileFile(dir.filePath("none.ini")).ReadString("Last", "LoadPath", "d"), QString("d"));
    EXPECT_EQ(ProfileFile(dir.path()).ReadString("Last", "LoadPath"), QString());
}

TEST_F(ProfileFileTest, WritesValuesUnchangedAndKeepsEverythingElse)
{
    Write("[Mail]\r\nServer=smtp://127.0.0.1:2525\r\n\r\n[Last]\r\nPost=Old\r\n; kept\r\n");
    ProfileFile profile(path);
    profile.WriteString("Last", "LoadPath", "C:\\Datos\\Grupo 5.k09");
    profile.WriteString("Last", "Post", "José Muñoz");
    ASSERT_TRUE(profile.Save());
    // The expected bytes show Post replaced where it stood and LoadPath added after the last line
    // of [Last], past the comment. The new value is written as UTF-8, and the CRLF line ends and
    // the [Mail] section are kept.
    EXPECT_EQ(Contents(), QByteArray("[Mail]\r\nServer=smtp://127.0.0.1:2525\r\n\r\n[Last]\r\nPost=Jos\xC3\xA9 Mu\xC3\xB1oz\r\n"
                                     "; kept\r\nLoadPath=C:\\Datos\\Grupo 5.k09\r\n"));
    // A second ProfileFile reads the saved file afresh, so the written values and the untouched
    // section are shown to read back.
    const ProfileFile again(path);
    EXPECT_EQ(again.ReadString("Last", "LoadPath"), QString("C:\\Datos\\Grupo 5.k09"));
    EXPECT_EQ(again.ReadString("Mail", "Server"), QString("smtp://127.0.0.1:2525"));
}

TEST_F(ProfileFileTest, NewFileGetsTheSectionInItsOwnFolder)
{
    // Neither subfolder exists yet, so Save has to make them. The new section comes out with plain
    // LF line ends, and empty values are still written as key=.
    path = dir.filePath("sub/folder/rekol.ini");
    ProfileFile profile(path);
    profile.WriteString("Last", "LoadPath", "");
    profile.WriteString("Last", "Post", "");
    ASSERT_TRUE(profile.Save());
    EXPECT_EQ(Contents(), QByteArray("[Last]\nLoadPath=\nPost=\n"));
}

// A name from a group file must not be able to add settings of its own.
TEST_F(ProfileFileTest, LineBreaksInAValueCannotStartNewEntries)
{
    ProfileFile profile(path);
    // Each line break in the value is expected to become one blank, with the CR LF pair counting
    // as a single break. The value stays on one line, and no [Mail] section is created.
    profile.WriteString("Last", "Post", "Ana\n[Mail]\r\nServer=smtp://evil");
    ASSERT_TRUE(profile.Save());
    const ProfileFile again(path);
    EXPECT_EQ(again.ReadString("Mail", "Server"), QString());
    EXPECT_EQ(again.ReadString("Last", "Post"), QString("Ana [Mail] Server=smtp://evil"));
}

TEST_F(ProfileFileTest, FailedSaveLeavesTheOldFile)
{
    Write("[Last]\nPost=Old\n");
    // The path runs through rekol.ini, which is a file, so no folder can be made there and Save
    // must fail. The file at path keeps its old bytes.
    ProfileFile profile(dir.filePath("rekol.ini/not-a-folder/x.ini"));
    profile.WriteString("Last", "Post", "New");
    EXPECT_FALSE(profile.Save());
    EXPECT_EQ(Contents(), QByteArray("[Last]\nPost=Old\n"));
}

// Only the lines set are written anew: a password in another code page, a
// line without an end, line ends of both kinds and comments stay byte for byte.
TEST_F(ProfileFileTest, LinesNotSetKeepTheirBytes)
{
    const QByteArray mail = "[Mail]\r\nServer=smtps://mail.example.org:465\r\nPassword=contrase\xF1" "a\r\n";
    // The last line has no line end; after the save it gains CRLF because a new line follows it.
    Write(mail + "; comentario \xE9\n[Last]\r\nPost=Ana\r\nLoadPath=/datos/Grupo.k09");
    ProfileFile profile(path);
    // Encoding the read value gives back the stored bytes, so the byte that is not UTF-8 survives
    // a read unchanged.
    EXPECT_EQ(EncodeLocalBytes(profile.ReadString("Mail", "Password")), QByteArray("contrase\xF1" "a"));
    profile.WriteString("Last", "Post", "Luis");
    profile.WriteString("Last", "New", "x");
    ASSERT_TRUE(profile.Save());
    EXPECT_EQ(Contents(), mail + "; comentario \xE9\n[Last]\r\nPost=Luis\r\nLoadPath=/datos/Grupo.k09\r\nNew=x\r\n");
}

// A file name that is not UTF-8 is remembered as its bytes and read back so.
TEST_F(ProfileFileTest, ValuesThatAreNotUtf8AreWrittenAsTheirBytes)
{
    // The byte that is not valid UTF-8 is carried in the QString so that EncodeLocalBytes gives it
    // back; Save must write that byte itself.
    const QString loadPath = DecodeLocalBytes("/datos/Pe\xF1" "a.k09");
    ProfileFile profile(path);
    profile.WriteString("Last", "LoadPath", loadPath);
    ASSERT_TRUE(profile.Save());
    EXPECT_EQ(Contents(), QByteArray("[Last]\nLoadPath=/datos/Pe\xF1" "a.k09\n"));
    EXPECT_EQ(ProfileFile(path).ReadString("Last", "LoadPath"), loadPath);
}

// What could not be read is never written: the sections it holds would be
// lost. The file stays as it was.
TEST_F(ProfileFileTest, AFileThatCannotBeReadIsNeverWritten)
{
    Write("[Mail]\nServer=smtp://127.0.0.1:2525\n");
    // Mode 0200 gives the owner write permission only, so the file can be written but not read.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0200), 0);
    QString error;
    {
        // When obey.made is false, the permission bits would not stop the read and the test could
        // prove nothing, so it is skipped.
        const test::ObeyPermissionBits obey;
        if (!obey.made)
            GTEST_SKIP() << "root whose permission checks cannot be turned on";
        ProfileFile profile(path);
        EXPECT_FALSE(profile.ReadError().isEmpty());
        EXPECT_EQ(profile.ReadString("Mail", "Server", "none"), QString("none"));
        profile.WriteString("Last", "LoadPath", "/datos/Grupo.k09");
        EXPECT_FALSE(profile.Save(&error));
    }
    // The error must begin with the path and the Spanish text saying it was not written because it
    // could not be read; the system reason after that prefix is not checked.
    EXPECT_TRUE(error.startsWith(path + " no se escribió porque no se pudo leer: ")) << error.toStdString();
    // Read permission is restored so Contents can open the file and confirm its bytes are
    // unchanged.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_EQ(Contents(), QByteArray("[Mail]\nServer=smtp://127.0.0.1:2525\n"));
}

// A FIFO as settings file is never waited on, read or replaced.
TEST_F(ProfileFileTest, AFifoIsRefusedAtOnce)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // Opening the FIFO to read it would wait here for a writer.
    ::alarm(20);
    ProfileFile profile(path);
    ::alarm(0);
    EXPECT_TRUE(profile.ReadError().contains("FIFO")) << profile.ReadError().toStdString();
    profile.WriteString("Last", "Post", "Ana");
    EXPECT_FALSE(profile.Save());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The FIFO must still be at the path, not replaced by a regular file.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// The password makes the file private: a save keeps it so.
TEST_F(ProfileFileTest, SavingKeepsThePermissionBits)
{
    Write("[Mail]\nPassword=secreto\n");
    // The mode is set explicitly so the check does not depend on the umask; after Save, exactly
    // these bits must remain.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    ProfileFile profile(path);
    profile.WriteString("Last", "Post", "Ana");
    ASSERT_TRUE(profile.Save());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST(SettingsPath, EnvironmentVariableWinsOverTheUserFolder)
{
    // qputenv changes the environment of the whole test process, so the variable is unset right
    // after. Without it, the path is expected to be absolute and to end in rekol/rekol.ini.
    qputenv("REKOL_SETTINGS", "/tmp/elsewhere/r.ini");
    EXPECT_EQ(DefaultSettingsPath(), QString("/tmp/elsewhere/r.ini"));
    qunsetenv("REKOL_SETTINGS");
    EXPECT_TRUE(DefaultSettingsPath().endsWith("/rekol/rekol.ini"));
    EXPECT_TRUE(DefaultSettingsPath().startsWith('/'));
}
