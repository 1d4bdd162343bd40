// The first start's offer and the demo group it puts among the user's
// documents.
#include "data/builder/demo_group.h"
#include "data/builder/group_builder.h"
#include "main/first_start.h"
#include "main/tests/recording_questions.h"
#include "res/string_table.h"
#include "testing/read_all.h"
#include "testing/scoped_variable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rekol;

namespace {

// Passed both to PlaceDemoGroup and to MakeDemoGroup, so the file placed can be compared byte for
// byte with a demo built directly.
const QDate kToday(2024, 4, 10);

// True only when the file opens and every byte is written; used to make user-dirs.dirs and a plain
// file that blocks a folder.
bool WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

TEST(FirstStart, OffersTheDemoAndAFileAndEscapeChoosesNeither)
{
    // The answer is the index of the button pressed, in the order the offer lists them, so 2 is
    // the cancel button.
    const struct {
        int answer;
        FirstStartChoice choice;
    } cases[] = {
        {0, FirstStartChoice::OpenDemo},
        {1, FirstStartChoice::OpenFile},
        {2, FirstStartChoice::Nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        test::RecordingQuestions ask;
        ask.answers = {c.answer};
        EXPECT_EQ(AskFirstStart(ask, "/home/ana/Documentos/Rekol"), c.choice);
        ASSERT_EQ(ask.choices.size(), 1);
        EXPECT_EQ(ask.choices[0],
                  QStringList({"Abrir el grupo de demostración", "Abrir un archivo…", LoadResString(IDS_CANCEL)}));
        // The offer names the folder the demo would go into, which is the one passed in.
        EXPECT_TRUE(ask.texts[0].contains("en la carpeta /home/ana/Documentos/Rekol,")) << ask.texts[0].toStdString();
    }
    test::RecordingQuestions escape; // no answer queued: the cancelling one
    EXPECT_EQ(AskFirstStart(escape, "/x"), FirstStartChoice::Nothing);
}

// The documents folder the desktop names (user-dirs.dirs), else ~/Documents.
TEST(FirstStart, TheDemoFolderIsRekolAmongTheUsersDocuments)
{
    // HOME and XDG_CONFIG_HOME point into a temporary folder; with no user-dirs.dirs there yet,
    // the fallback Documents under HOME is expected.
    const QTemporaryDir home;
    const test::ScopedVariable homeVariable("HOME", QFile::encodeName(home.path()));
    const test::ScopedVariable config("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
    EXPECT_EQ(DemoFolder(), home.filePath("Documents/Rekol"));

    ASSERT_TRUE(QDir(home.path()).mkpath(".config"));
    // The $HOME in the line is expanded with the HOME set above, so the demo folder becomes
    // Documentos/Rekol.
    ASSERT_TRUE(WriteText(home.filePath(".config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n"));
    EXPECT_EQ(DemoFolder(), home.filePath("Documentos/Rekol"));
}

TEST(FirstStart, TheDemoGroupIsMadeInAFolderMadeForIt)
{
    const QTemporaryDir dir;
    const QString folder = dir.filePath("Documentos/Rekol");
    // The folder does not exist yet, two levels deep; placing the demo has to make it before
    // writing Grupo5.k09.
    const DemoGroup demo = PlaceDemoGroup(folder, kToday);
    ASSERT_FALSE(demo.failure) << demo.failure->Text().toStdString();
    EXPECT_EQ(demo.path, folder + "/Grupo5.k09");
    EXPECT_EQ(test::ReadAll(demo.path), MakeDemoGroup(kToday).Build());
}

// A demo file already there may hold the user's reports: it is opened as it
// is, never made again.
TEST(FirstStart, ADemoFileAlreadyThereIsKeptAsItIs)
{
    const QTemporaryDir dir;
    const QString path = dir.filePath("Grupo5.k09");
    // A group file whose content differs from the demo's, so any rewrite would show in the bytes
    // read back.
    GroupBuilder entered(5, 2);
    entered.AddPublisher("Ana", "Ruiz").Report(2, 0, true, 3, 12);
    entered.AddPublisher("Luis", "Abad");
    ASSERT_TRUE(entered.WriteTo(path));

    const DemoGroup demo = PlaceDemoGroup(dir.path(), kToday);
    EXPECT_FALSE(demo.failure);
    EXPECT_EQ(demo.path, path);
    EXPECT_EQ(test::ReadAll(path), entered.Build());
}

TEST(FirstStart, ADemoThatCannotBeMadeSaysWhy)
{
    const QTemporaryDir dir;
    // A folder at the file's name; a file where the folder would be made.
    ASSERT_TRUE(QDir(dir.path()).mkpath("taken/Grupo5.k09"));
    ASSERT_TRUE(WriteText(dir.filePath("file"), "x"));
    // Both must fail: a folder already holds the demo file's name, or the folder cannot be made
    // beneath a plain file. The failure carries the message, the demo file's path and a non-empty
    // system reason.
    for (const QString& folder : {dir.filePath("taken"), dir.filePath("file/Rekol")}) {
        SCOPED_TRACE(folder.toStdString());
        const DemoGroup demo = PlaceDemoGroup(folder, kToday);
        ASSERT_TRUE(demo.failure);
        EXPECT_TRUE(demo.path.isEmpty());
        EXPECT_EQ(demo.failure->message, IDS_DEMO_NOT_PLACED);
        EXPECT_EQ(demo.failure->arguments, QStringList{folder + "/Grupo5.k09"});
        EXPECT_FALSE(demo.failure->reason.isEmpty());
    }
}
