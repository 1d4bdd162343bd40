// Saving the open group as reports are entered, and what the user chooses
// when it cannot be saved as it stands.
#include "data/builder/group_builder.h"
#include "data/group_file.h"
#include "fs/group_lock.h"
#include "fs/local_bytes.h"
#include "fs/posix_file.h"
#include "main/reports_model.h"
#include "main/tests/recording_questions.h"
#include "res/string_table.h"
#include "settings/profile_file.h"
#include "testing/data_home.h"
#include "testing/file_system_cases.h"
#include "testing/read_all.h"
#include "testing/recording_sink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <memory>

using namespace rekol;
using rekol::test::ReadAll;

namespace {

// April 2024: the report month is March, year slot 0.
const QDate kToday(2024, 4, 10);
constexpr int kMarch = 2;

GroupBuilder FiveOfGroupSeven(int groupNumber = 7)
{
    GroupBuilder b(groupNumber, kMarch);
    b.AddPublisher("Zoe", "Zamora");
    b.AddPublisher("Ana", "Ruiz").Report(kMarch, 0, true, 1);
    b.AddPublisher("Luis", "Abad");
    b.AddPublisher("Eva", "Soto");
    b.AddPublisher("Pablo", "Mora");
    return b;
}

// True when no other program has `path` open for writing.
bool IsFree(const QString& path)
{
    GroupFileLock probe;
    return probe.Take(path, std::chrono::milliseconds(0));
}

const QString kCreateFileError = QStringLiteral("Incapaz crear el archivo nuevo:");

class GroupSavingTest : public ::testing::Test {
protected:
    GroupSavingTest()
    {
        QDir(dir.path()).mkdir("grupos");
        path = dir.filePath("grupos/Cinco.k09");
        EXPECT_TRUE(FiveOfGroupSeven().WriteTo(path));
        model = NewModel();
    }
    std::unique_ptr<ReportsModel> NewModel()
    {
        auto m = std::make_unique<ReportsModel>(sink, settingsPath);
        m->SetClock([] { return kToday; });
        return m;
    }
    // What the entry dialog does when it stores publisher i's report.
    void Store(int i, int studies = 1)
    {
        PublisherRecord& r = model->Group().Record(i);
        r.SetCell(layout::StudyWord, kMarch, 0, static_cast<std::uint16_t>(layout::ParticipatedBit | studies));
    }
    // The file as another program leaves it: the secretary's new list.
    void ReplaceBehindItsBack() { ASSERT_TRUE(FiveOfGroupSeven(9).WriteTo(path)); }
    int CreateFileErrors() const { return static_cast<int>(sink.messages.filter(kCreateFileError).size()); }
    QString Setting(const char* key) const { return ProfileFile(settingsPath).ReadString("Last", key, "<none>"); }
    // A group loaded from `file` by another reader.
    std::unique_ptr<GroupData> Read(const QString& file)
    {
        auto g = std::make_unique<GroupData>();
        EXPECT_EQ(GroupFile(file).Read().ApplyTo(*g, QDate::currentDate()), LoadStatus::Loaded);
        return g;
    }

    test::TemporaryDataHome dataHome;
    QTemporaryDir dir;
    QString settingsPath = dir.filePath("rekol.ini");
    QString path;
    test::RecordingSink sink;
    test::RecordingQuestions ask;
    std::unique_ptr<ReportsModel> model;
};

} // namespace

// Each store writes the group file at once, before any exit.
TEST_F(GroupSavingTest, EachStoreSavesTheFileInPlace)
{
    ASSERT_TRUE(model->Start(path));
    for (int i : {1, 3, 4}) {
        SCOPED_TRACE(i);
        Store(i);
        EXPECT_EQ(model->Session().SaveAfterStore(ask), SaveOutcome::Saved);
        EXPECT_EQ(ReadAll(path), GroupFile::Serialize(model->Group()));
        EXPECT_FALSE(Read(path)->IsNotReported(i, kMarch, 0));
    }
    EXPECT_FALSE(model->Session().Unsaved());
    EXPECT_EQ(model->Status().title, QString("Informes Marzo - Grupo 7 "));
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_TRUE(ask.texts.isEmpty());
    // Nothing else is left in the folder (no temporary file).
    EXPECT_EQ(QDir(dir.filePath("grupos")).entryList(QDir::Files | QDir::Hidden),
              QStringList({QFileInfo(DecodeLocalBytes(posix::LockFileBeside(EncodeLocalBytes(path)))).fileName(),
                           "Cinco.k09"}));
}

// A group that is never saved at exit is not saved after a store either.
TEST_F(GroupSavingTest, StoresIntoGroupsThatAreNeverSavedWriteNothing)
{
    GroupBuilder single(3, kMarch);
    single.AddPublisher("Sola", "Una");
    const QString one = dir.filePath("Una.k09");
    ASSERT_TRUE(single.WriteTo(one));
    const QString other = dir.filePath("Cinco.k9x");
    ASSERT_TRUE(FiveOfGroupSeven().WriteTo(other));
    for (const QString& file : {one, other}) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray before = ReadAll(file);
        model = NewModel();
        ASSERT_TRUE(model->Start(one));
        GroupFile(file).Read().ApplyTo(model->Group(), QDate::currentDate()); // a .k9x file reaches the group only this way
        Store(1);
        EXPECT_EQ(model->Session().SaveAfterStore(ask), SaveOutcome::Saved);
        EXPECT_EQ(ReadAll(file), before);
        EXPECT_FALSE(model->Session().Unsaved());
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

// A save that fails is said once (1231) however often it is retried, the
// title says the file is not saved, and every report stays in memory until
// a save succeeds; the next failure is said again.
TEST_F(GroupSavingTest, AFailingSaveIsSaidOnceAndMarkedUntilOneSucceeds)
{
    ASSERT_TRUE(model->Start(path));
    ASSERT_TRUE(QFile::remove(path));
    {
        const test::LockedFolder locked(dir.filePath("grupos"));
        if (!locked.made)
            GTEST_SKIP() << "running as root on a file system without the immutable attribute";
        for (int i : {1, 3, 4}) {
            SCOPED_TRACE(i);
            Store(i);
            EXPECT_EQ(model->Session().SaveAfterStore(ask), SaveOutcome::Failed);
            EXPECT_TRUE(model->Session().Unsaved());
            EXPECT_EQ(model->Status().title, QString("Informes Marzo - Grupo 7 (sin guardar)"));
        }
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_TRUE(sink.messages[0].startsWith(kCreateFileError + " " + path + ".\n"));
        ASSERT_EQ(sink.reasons.size(), 1);
        EXPECT_FALSE(sink.reasons[0].isEmpty()) << "the message says why";
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_TRUE(ask.texts.isEmpty()) << "a store asks nothing";
    }
    for (int i : {1, 3, 4})
        EXPECT_FALSE(model->Group().IsNotReported(i, kMarch, 0));

    // The folder takes files again: the next store writes every report.
    Store(5);
    EXPECT_EQ(model->Session().SaveAfterStore(ask), SaveOutcome::Saved);
    EXPECT_FALSE(model->Session().Unsaved());
    EXPECT_EQ(model->Status().title, QString("Informes Marzo - Grupo 7 "));
    const std::unique_ptr<GroupData> saved = Read(path);
    for (int i : {1, 3, 4, 5})
        EXPECT_FALSE(saved->IsNotReported(i, kMarch, 0)) << i;

    // A new failure is a new streak: said again.
    ASSERT_TRUE(QFile::remove(path));
    const test::LockedFolder locked(dir.filePath("grupos"));
    Store(1, 2);
    EXPECT_EQ(model->Session().SaveAfterStore(ask), SaveOutcome::Failed);
    EXPECT_EQ(CreateFileErrors(), 2);
}

// Another program replaced the file since it was read: it is not written
// over. The user keeps this group as a copy and goes on with it, loads the
// other file, or puts the question off until the next save.
TEST_F(GroupSavingTest, AFileReplacedByAnotherProgramIsNeverWrittenOverSilently)
{
    const QString copy = dir.filePath("grupos/Mio.k09");
    struct Case {
        const char* what;
        std::vector<int> answers;
        QString copyPath; // empty: the save dialog is cancelled
        SaveOutcome outcome;
        int groupNumber;       // of the group in the window afterwards
        QString groupPath;
        bool unsaved;
    };
    const Case cases[] = {
        {"keep mine as a copy", {0}, copy, SaveOutcome::Saved, 7, copy, false},
        {"keep mine, the save dialog cancelled", {0}, {}, SaveOutcome::PutOff, 7, path, true},
        {"load theirs", {1}, {}, SaveOutcome::Reloaded, 9, path, false},
        {"cancel", {2}, {}, SaveOutcome::PutOff, 7, path, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(FiveOfGroupSeven().WriteTo(path));
        QFile::remove(copy);
        model = NewModel();
        ask = {};
        ask.answers.assign(c.answers.begin(), c.answers.end());
        if (!c.copyPath.isEmpty())
            ask.copyPaths.push_back(c.copyPath.chopped(4)); // the extension is added
        ASSERT_TRUE(model->Start(path));
        Store(1);
        ReplaceBehindItsBack();
        const QByteArray theirs = ReadAll(path);

        EXPECT_EQ(model->Session().SaveAfterStore(ask), c.outcome);
        ASSERT_EQ(ask.texts.size(), 1);
        EXPECT_TRUE(ask.texts[0].startsWith("Otro programa cambió el archivo " + path + " desde que Rekol lo leyó"))
            << ask.texts[0].toStdString();
        EXPECT_EQ(ask.choices[0], QStringList({QString::fromUtf8("Guardar lo mío como copia…"),
                                               "Cargar el archivo cambiado", "Cancelar"}));
        EXPECT_EQ(ReadAll(path), theirs) << "the other program's file was written over";
        EXPECT_EQ(model->Group().groupNumber, c.groupNumber);
        EXPECT_EQ(model->Group().groupPath, c.groupPath);
        EXPECT_EQ(model->Session().Unsaved(), c.unsaved);
        EXPECT_EQ(model->Status().title.endsWith("(sin guardar)"), c.unsaved);
        if (c.answers[0] == 0) {
            EXPECT_EQ(ask.suggestions, QStringList{dir.filePath("grupos/Cinco (copia).k09")});
        }
        if (c.groupPath == copy) {
            // The copy holds the report and is the group's file from now on:
            // its lock is held, the other file's is free.
            EXPECT_FALSE(Read(copy)->IsNotReported(1, kMarch, 0));
            EXPECT_FALSE(IsFree(copy));
            EXPECT_TRUE(IsFree(path));
            Store(3);
            EXPECT_EQ(model->Session().SaveAfterStore(ask), SaveOutcome::Saved);
            EXPECT_FALSE(Read(copy)->IsNotReported(3, kMarch, 0));
        }
        if (c.unsaved) {
            // Asked again at the next save.
            EXPECT_EQ(model->Session().SaveAfterStore(ask), SaveOutcome::PutOff);
            EXPECT_EQ(ask.texts.size(), 2);
            EXPECT_FALSE(IsFree(path));
        }
        if (c.outcome == SaveOutcome::Reloaded) {
            EXPECT_TRUE(model->Group().IsNotReported(1, kMarch, 0)) << "the report typed here was dropped";
            Store(3); // the file now read is saved back as usual
            EXPECT_EQ(model->Session().SaveAfterStore(ask), SaveOutcome::Saved);
            EXPECT_EQ(Read(path)->groupNumber, 9);
        }
    }
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.join('\n').toStdString();
}

// A file deleted while open is written again, as it always was.
TEST_F(GroupSavingTest, AFileDeletedWhileOpenIsWrittenAgain)
{
    ASSERT_TRUE(model->Start(path));
    ASSERT_TRUE(QFile::remove(path));
    Store(1);
    EXPECT_EQ(model->Session().SaveAfterStore(ask), SaveOutcome::Saved);
    EXPECT_FALSE(Read(path)->IsNotReported(1, kMarch, 0));
    EXPECT_TRUE(ask.texts.isEmpty());
}

// Leaving while the group cannot be saved: save a copy (and leave), leave
// without saving, or stay.
TEST_F(GroupSavingTest, LeavingWhileTheGroupCannotBeSaved)
{
    const QString copy = dir.filePath("Copia.k09");
    struct Case {
        const char* what;
        std::vector<int> answers;
        std::vector<QString> copyPaths;
        bool leaves;
        QString loadPath; // remembered after the exit
    };
    const Case cases[] = {
        {"save a copy", {0}, {copy}, true, copy},
        {"save a copy, cancelled, then leave without saving", {0, 1}, {}, true, path},
        {"leave without saving", {1}, {}, true, path},
        {"cancel", {2}, {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(copy);
        ASSERT_TRUE(FiveOfGroupSeven().WriteTo(path));
        model = NewModel();
        sink.messages.clear();
        ask = {};
        ask.answers.assign(c.answers.begin(), c.answers.end());
        ask.copyPaths.assign(c.copyPaths.begin(), c.copyPaths.end());
        ASSERT_TRUE(model->Start(path));
        Store(1);
        ASSERT_TRUE(QFile::remove(path));
        {
            const test::LockedFolder locked(dir.filePath("grupos"));
            if (!locked.made)
                GTEST_SKIP() << "running as root on a file system without the immutable attribute";
            EXPECT_EQ(model->Session().ReadyToLeave(&ask), c.leaves);
            if (c.leaves)
                model->Exit();
        }
        EXPECT_EQ(CreateFileErrors(), 1) << "said once, not again when leaving";
        ASSERT_EQ(ask.texts.size(), static_cast<qsizetype>(c.answers.size()));
        EXPECT_TRUE(ask.texts[0].startsWith("No se pudo guardar el archivo " + path + ":"));
        EXPECT_EQ(ask.choices[0], QStringList({QString::fromUtf8("Guardar una copia…"), "Salir sin guardar", "Cancelar"}));
        EXPECT_FALSE(QFile::exists(path));
        if (!c.leaves) {
            EXPECT_EQ(model->Group().publisherCount, 5);
            EXPECT_FALSE(model->Group().IsNotReported(1, kMarch, 0));
            EXPECT_TRUE(model->Session().Unsaved());
            continue;
        }
        EXPECT_EQ(Setting("LoadPath"), c.loadPath);
        if (c.loadPath == copy) {
            EXPECT_FALSE(Read(copy)->IsNotReported(1, kMarch, 0));
        }
        EXPECT_TRUE(IsFree(c.loadPath));
    }
}

// Opening another group while the open one cannot be saved: save a copy
// first (then the other group opens), open without saving, or cancel.
TEST_F(GroupSavingTest, OpeningAnotherWhileTheGroupCannotBeSaved)
{
    const QString second = dir.filePath("Otro.k09");
    ASSERT_TRUE(FiveOfGroupSeven(8).WriteTo(second));
    const QString copy = dir.filePath("Copia.k09");
    struct Case {
        const char* what;
        std::vector<int> answers;
        std::vector<QString> copyPaths;
        bool opens;
    };
    const Case cases[] = {
        {"save a copy", {0}, {copy}, true},
        {"open without saving", {1}, {}, true},
        {"cancel", {2}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(copy);
        ASSERT_TRUE(FiveOfGroupSeven().WriteTo(path));
        model = NewModel();
        sink.messages.clear();
        ask = {};
        ask.answers.assign(c.answers.begin(), c.answers.end());
        ask.copyPaths.assign(c.copyPaths.begin(), c.copyPaths.end());
        ASSERT_TRUE(model->Start(path));
        Store(1);
        ASSERT_TRUE(QFile::remove(path));
        bool opened = false;
        {
            const test::LockedFolder locked(dir.filePath("grupos"));
            if (!locked.made)
                GTEST_SKIP() << "running as root on a file system without the immutable attribute";
            opened = model->OpenGroup(second, ask);
        }
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(CreateFileErrors(), 1);
        EXPECT_EQ(model->Group().groupNumber, c.opens ? 8 : 7);
        EXPECT_EQ(model->Session().Unsaved(), !c.opens);
        EXPECT_EQ(QFile::exists(copy), !c.copyPaths.empty());
        if (QFile::exists(copy)) {
            EXPECT_FALSE(Read(copy)->IsNotReported(1, kMarch, 0));
            EXPECT_TRUE(IsFree(copy));
        }
        EXPECT_EQ(IsFree(second), !c.opens);
    }
}

// With no one to ask (a signal, the end of the session), a file that another
// program replaced stays as it is and the group is saved beside it, under a
// name no file has yet; that copy is remembered.
TEST_F(GroupSavingTest, NoOneToAskKeepsBothFiles)
{
    for (const char* copyName : {"Cinco (copia).k09", "Cinco (copia 2).k09"}) {
        SCOPED_TRACE(copyName);
        ASSERT_TRUE(FiveOfGroupSeven().WriteTo(path));
        model = NewModel();
        ASSERT_TRUE(model->Start(path));
        Store(1);
        ReplaceBehindItsBack();
        const QByteArray theirs = ReadAll(path);
        model->Exit();
        const QString copy = dir.filePath(QString("grupos/") + copyName);
        EXPECT_EQ(ReadAll(path), theirs);
        EXPECT_FALSE(Read(copy)->IsNotReported(1, kMarch, 0));
        EXPECT_EQ(Setting("LoadPath"), copy);
        EXPECT_TRUE(IsFree(copy));
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

// A second window on a file that another program holds says so once, shows
// it in the title, takes no report and saves nothing.
TEST_F(GroupSavingTest, AReadOnlyGroupSaysSoAndTakesNoReports)
{
    ASSERT_TRUE(model->Start(path));
    std::unique_ptr<ReportsModel> second = NewModel();
    ASSERT_TRUE(second->Start(path));
    ASSERT_FALSE(second->Session().ReadOnlyReason().isEmpty());

    EXPECT_FALSE(second->Session().TellAboutOpenedGroup(ask));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].startsWith(QString::fromUtf8("Otro programa tiene abierto este grupo para escribir en "
                                                              "él:\n") + second->Session().ReadOnlyReason() + "\n"))
        << sink.messages[0].toStdString();
    EXPECT_EQ(sink.lastIcon, MessageIcon::Warning);
    EXPECT_FALSE(second->Session().TellAboutOpenedGroup(ask)) << "said once";
    EXPECT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(second->Status().title, QString("Informes Marzo - Grupo 7 (solo lectura)"));

    EXPECT_FALSE(second->Session().AllowsEntry());
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_TRUE(sink.messages[1].startsWith(QString::fromUtf8("Este grupo está abierto solo para leer")));
    EXPECT_TRUE(sink.messages[1].contains(second->Session().ReadOnlyReason()));
    EXPECT_TRUE(model->Session().AllowsEntry());
    EXPECT_EQ(sink.messages.size(), 2);

    const QByteArray before = ReadAll(path);
    second->Group().Record(3).SetCell(layout::StudyWord, kMarch, 0, layout::ParticipatedBit);
    EXPECT_TRUE(second->Session().ReadyToLeave(&ask));
    second->Exit();
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_TRUE(ask.texts.isEmpty());
}

// A group whose file cannot be locked at all (here a folder at the lock
// file's name, in a folder the program may not read) is only read, and the
// window says why rather than blaming another program.
TEST_F(GroupSavingTest, AGroupThatCannotBeLockedIsOnlyReadAndSaysWhy)
{
    const QByteArray folder = QFile::encodeName(dir.filePath("grupos"));
    ASSERT_TRUE(QDir().mkdir(DecodeLocalBytes(posix::LockFileBeside(EncodeLocalBytes(path)))));
    ASSERT_EQ(::chmod(folder.constData(), 0300), 0);
    {
        const test::ObeyPermissionBits obey;
        if (!obey.made)
            GTEST_SKIP() << "cannot drop the right to read any folder";
        ASSERT_TRUE(model->Start(path));
    }
    ASSERT_EQ(::chmod(folder.constData(), 0700), 0);
    const QString why = FormatMessage(LoadResString(IDS_LOCK_UNAVAILABLE), path, posix::Reason(EACCES));
    EXPECT_EQ(model->Session().ReadOnlyReason(), why);
    EXPECT_EQ(model->Group().publisherCount, 5);

    EXPECT_FALSE(model->Session().TellAboutOpenedGroup(ask));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0], FormatMessage(LoadResString(IDS_READ_ONLY_UNLOCKED), why));
    EXPECT_EQ(model->Status().title, QString("Informes Marzo - Grupo 7 (solo lectura)"));
    EXPECT_FALSE(model->Session().AllowsEntry());
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(sink.messages[1], sink.messages[0]);

    const QByteArray before = ReadAll(path);
    Store(3);
    EXPECT_TRUE(model->Session().ReadyToLeave(&ask));
    model->Exit();
    EXPECT_EQ(ReadAll(path), before);
}

// A group file named at start-up that is not there: nothing is loaded or
// made, the user is told once with the choice to open another file, and it
// is not remembered in place of the file remembered before; a remembered
// file not there stays remembered (a USB stick not plugged in).
TEST_F(GroupSavingTest, AMissingFileIsToldAndTheRememberedOneStays)
{
    const QString missing = dir.filePath("Falta.k09");
    struct Case {
        const char* what;
        QString commandLine;
        QString remembered;
        int answer;
        QString loadPath; // after the exit
    };
    const Case cases[] = {
        {"named, another file remembered", missing, path, 1, path},
        {"named, nothing remembered", missing, "", 1, ""},
        {"remembered", "", missing, 1, missing},
        {"remembered, another file wanted", "", missing, 0, missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileFile settings(settingsPath);
        settings.WriteString("Last", "LoadPath", c.remembered);
        ASSERT_TRUE(settings.Save());
        model = NewModel();
        ask = {};
        ask.answers = {c.answer};
        ASSERT_TRUE(model->Start(c.commandLine));
        EXPECT_EQ(model->Group().publisherCount, 0);
        EXPECT_EQ(model->Session().TellAboutOpenedGroup(ask), c.answer == 0);
        EXPECT_EQ(ask.texts, QStringList{QString::fromUtf8("No se encontró el archivo ") + missing + "."});
        EXPECT_EQ(ask.choices[0], QStringList({QString::fromUtf8("Abrir otro archivo…"), "Cerrar"}));
        EXPECT_FALSE(model->Session().TellAboutOpenedGroup(ask)) << "told once";
        EXPECT_EQ(ask.texts.size(), 1);
        model->Exit();
        EXPECT_EQ(Setting("LoadPath"), c.loadPath);
        EXPECT_FALSE(QFile::exists(missing));
    }
    EXPECT_TRUE(sink.messages.isEmpty());

    // A file found is remembered as always.
    model = NewModel();
    ASSERT_TRUE(model->Start(path));
    EXPECT_FALSE(model->Session().TellAboutOpenedGroup(ask));
    model->Exit();
    EXPECT_EQ(Setting("LoadPath"), path);
}
