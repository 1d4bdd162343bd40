// The program must end, no one can be asked and the group file takes
// nothing: the group goes to a recovery copy in the user's data folder,
// offered when the group opens again; a report left unfinished goes there as
// a draft.
#include "data/builder/group_builder.h"
#include "data/group_file.h"
#include "main/changed_publishers.h"
#include "main/reports_model.h"
#include "main/tests/recording_questions.h"
#include "settings/user_data_folder.h"
#include "testing/data_home.h"
#include "testing/file_system_cases.h"
#include "testing/read_all.h"
#include "testing/recording_sink.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <optional>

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
    b.AddPublisher("Eva", "Soto").NoteLink(kMarch, 0, b.AddNote("Enferma"));
    b.AddPublisher("Pablo", "Mora");
    return b;
}

mode_t Mode(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 07777;
}

class RecoveryTest : public ::testing::Test {
protected:
    RecoveryTest()
    {
        QDir(dir.path()).mkdir("grupos");
        path = dir.filePath("grupos/Cinco.k09");
        EXPECT_TRUE(FiveOfGroupSeven().WriteTo(path));
        original = ReadAll(path);
        model = NewModel();
    }
    std::unique_ptr<ReportsModel> NewModel()
    {
        auto m = std::make_unique<ReportsModel>(sink, dir.filePath("rekol.ini"));
        m->SetClock([] { return kToday; });
        return m;
    }
    // What the entry dialog does when it stores publisher i's report.
    void Store(int i, int studies = 1)
    {
        model->Group().Record(i).SetCell(layout::StudyWord, kMarch, 0,
                                       static_cast<std::uint16_t>(layout::ParticipatedBit | studies));
    }
    QString RecoveryFolder() const { return GroupDataFolder(path) + "/recovery"; }
    QStringList Copies() const { return QDir(RecoveryFolder()).entryList({"*.k09"}, QDir::Files); }
    std::unique_ptr<GroupData> Read(const QByteArray& bytes)
    {
        auto g = std::make_unique<GroupData>();
        QByteArray data = bytes;
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_EQ(GroupFile::Read(buffer, "copy").ApplyTo(*g, QDate::currentDate()), LoadStatus::Loaded);
        return g;
    }
    // The run before: reports 1 and 3 stored while the file's folder takes
    // nothing, the program ended by a signal. The file is back as it was.
    bool EndUnsaved()
    {
        EXPECT_TRUE(model->Start(path));
        EXPECT_TRUE(QFile::remove(path));
        {
            const test::LockedFolder locked(dir.filePath("grupos"));
            if (!locked.made)
                return false;
            Store(1);
            Store(3, 2);
            EXPECT_EQ(model->Session().SaveAfterStore(ask), SaveOutcome::Failed);
            model->Exit();
        }
        EXPECT_TRUE(FiveOfGroupSeven().WriteTo(path));
        return true;
    }

    test::TemporaryDataHome dataHome;
    QTemporaryDir dir;
    QString path;
    QByteArray original;
    test::RecordingSink sink;
    test::RecordingQuestions ask;
    std::unique_ptr<ReportsModel> model;
};

} // namespace

// Ended by a signal with a file that takes nothing: the group goes whole to
// a copy named after the group and the time, in folders only the user can
// read; stderr is told where, and the program ends with a failure.
TEST_F(RecoveryTest, NoOneToAskAndNoFileTheGroupGoesToARecoveryCopy)
{
    ASSERT_TRUE(model->Start(path));
    const QByteArray group = [&] {
        EXPECT_TRUE(QFile::remove(path));
        const test::LockedFolder locked(dir.filePath("grupos"));
        if (!locked.made)
            return QByteArray();
        Store(1);
        EXPECT_EQ(model->Session().SaveAfterStore(ask), SaveOutcome::Failed);
        // The session ends first, then the program: one copy, the last.
        EXPECT_TRUE(model->Session().ReadyToLeave(nullptr));
        EXPECT_EQ(model->TakeNotices().size(), 1);
        Store(3, 2);
        EXPECT_EQ(model->Session().SaveAfterStore(ask), SaveOutcome::Failed);
        const QByteArray bytes = GroupFile::Serialize(model->Group());
        model->Exit();
        return bytes;
    }();
    if (group.isEmpty())
        GTEST_SKIP() << "running as root on a file system without the immutable attribute";
    EXPECT_TRUE(model->Session().EndsUnsaved());
    ASSERT_EQ(Copies().size(), 1) << Copies().join(", ").toStdString();
    const QString copy = RecoveryFolder() + "/" + Copies()[0];
    EXPECT_TRUE(QRegularExpression(R"(^Cinco \d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d\.k09$)").match(Copies()[0]).hasMatch())
        << Copies()[0].toStdString();
    EXPECT_EQ(ReadAll(copy), group);
    EXPECT_FALSE(Read(ReadAll(copy))->IsNotReported(3, kMarch, 0));
    const QStringList notices = model->TakeNotices();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0], "No se pudo guardar el archivo " + path +
                              QString::fromUtf8(": los informes sin guardar quedaron en la copia de recuperación ") +
                              copy + QString::fromUtf8(", que se ofrecerá la próxima vez que se abra este grupo."));
    for (const QString& folder : {dataHome.Path() + "/rekol", GroupDataFolder(path), RecoveryFolder()})
        EXPECT_EQ(Mode(folder), 0700u) << folder.toStdString();
    EXPECT_TRUE(model->TakeNotices().isEmpty()) << "said once";
}

// A save that succeeds later in the run (the session did not end after
// all) makes the copy needless: it goes, and the run ends well.
TEST_F(RecoveryTest, ASaveThatSucceedsLaterRemovesTheCopy)
{
    ASSERT_TRUE(model->Start(path));
    ASSERT_TRUE(QFile::remove(path));
    {
        const test::LockedFolder locked(dir.filePath("grupos"));
        if (!locked.made)
            GTEST_SKIP() << "running as root on a file system without the immutable attribute";
        Store(1);
        EXPECT_EQ(model->Session().SaveAfterStore(ask), SaveOutcome::Failed);
        EXPECT_TRUE(model->Session().ReadyToLeave(nullptr));
    }
    EXPECT_TRUE(model->Session().EndsUnsaved());
    EXPECT_EQ(Copies().size(), 1);
    Store(3);
    EXPECT_EQ(model->Session().SaveAfterStore(ask), SaveOutcome::Saved);
    EXPECT_TRUE(Copies().isEmpty());
    model->Exit();
    EXPECT_FALSE(model->Session().EndsUnsaved());
}

// Nowhere to keep them: said, with the reason, and the run ends with a
// failure.
TEST_F(RecoveryTest, NoRecoveryCopyEitherIsSaidWithTheReason)
{
    ASSERT_TRUE(QFile(dataHome.Path() + "/rekol").open(QIODevice::WriteOnly)); // a file where the folder goes
    ASSERT_TRUE(model->Start(path));
    ASSERT_TRUE(QFile::remove(path));
    const test::LockedFolder locked(dir.filePath("grupos"));
    if (!locked.made)
        GTEST_SKIP() << "running as root on a file system without the immutable attribute";
    Store(1);
    model->Exit();
    EXPECT_TRUE(model->Session().EndsUnsaved());
    const QStringList notices = model->TakeNotices();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith("No se pudo guardar el archivo " + path +
                                      " ni una copia de recuperación: los informes sin guardar se perdieron.\n" +
                                      dataHome.Path() + "/rekol"))
        << notices[0].toStdString();
}

// The next start on the group offers the copy: opened, the window goes on
// with it and saves it into the file at once; discarded, it goes; kept, it
// waits for the next start.
TEST_F(RecoveryTest, TheNextStartOffersTheCopy)
{
    struct Case {
        const char* what;
        int answer;
        bool opened;
        bool copyStays;
    };
    const Case cases[] = {
        {"open it", 0, true, false},
        {"discard it", 1, false, false},
        {"keep it", 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(GroupDataFolder(path)).removeRecursively();
        model = NewModel();
        if (!EndUnsaved())
            GTEST_SKIP() << "running as root on a file system without the immutable attribute";
        const QString copy = RecoveryFolder() + "/" + Copies().value(0);
        sink.messages.clear();

        model = NewModel();
        ask = {};
        ask.answers = {c.answer};
        ASSERT_TRUE(model->Start(path));
        EXPECT_FALSE(model->Session().TellAboutOpenedGroup(ask));
        EXPECT_EQ(model->Session().OfferRecoveryCopy(ask), c.opened);
        ASSERT_EQ(ask.texts.size(), 1);
        EXPECT_TRUE(ask.texts[0].startsWith(QString::fromUtf8(
                        "Se recuperaron 2 informes sin guardar de este grupo: Rekol tuvo que cerrarse sin poder "
                        "escribirlos en su archivo y los guardó en la copia de recuperación ") +
                    copy + ".\n\n\"Abrir la copia\": "))
            << ask.texts[0].toStdString();
        EXPECT_EQ(ask.choices[0], QStringList({"Abrir la copia", "Descartar la copia", "Conservar la copia"}));
        EXPECT_EQ(QFile::exists(copy), c.copyStays);
        EXPECT_EQ(model->Group().IsNotReported(1, kMarch, 0), !c.opened);
        EXPECT_EQ(model->Group().GetReportCell(3, kMarch, 0, CellStudies), c.opened ? 2 : 0);
        EXPECT_EQ(ReadAll(path), c.opened ? GroupFile::Serialize(model->Group()) : original);
        EXPECT_EQ(model->Group().groupPath, path);
        EXPECT_FALSE(model->Session().Unsaved());
        EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.join('\n').toStdString();
        model->Exit();

        // The start after: offered again only when kept.
        model = NewModel();
        ask = {};
        ASSERT_TRUE(model->Start(path));
        EXPECT_FALSE(model->Session().OfferRecoveryCopy(ask));
        EXPECT_EQ(ask.texts.size(), c.copyStays ? 1 : 0);
        model->Exit();
    }
}

// The secretary's new list was copied over the file after the copy was
// written: opening the copy asks before writing over it, as any change
// behind the program's back does.
TEST_F(RecoveryTest, OpeningTheCopyOverAFileChangedSinceAsks)
{
    if (!EndUnsaved())
        GTEST_SKIP() << "running as root on a file system without the immutable attribute";
    ASSERT_TRUE(FiveOfGroupSeven(9).WriteTo(path));
    const QByteArray theirs = ReadAll(path);
    const QString copy = RecoveryFolder() + "/" + Copies().value(0);

    model = NewModel();
    ask.answers = {0, 2}; // open it; then, asked about the changed file, cancel
    ASSERT_TRUE(model->Start(path));
    EXPECT_TRUE(model->Session().OfferRecoveryCopy(ask));
    ASSERT_EQ(ask.texts.size(), 2);
    EXPECT_TRUE(ask.texts[1].startsWith(QString::fromUtf8("Otro programa cambió el archivo ") + path))
        << ask.texts[1].toStdString();
    EXPECT_EQ(ReadAll(path), theirs);
    EXPECT_EQ(model->Group().groupNumber, 7);
    EXPECT_FALSE(model->Group().IsNotReported(1, kMarch, 0));
    EXPECT_TRUE(model->Session().Unsaved());
    EXPECT_TRUE(QFile::exists(copy)) << "the copy goes only once it is saved";
}

// A copy that holds nothing the file lacks (the same reports were entered
// again meanwhile) is removed without a word.
TEST_F(RecoveryTest, ACopyWithNothingNewIsRemovedUnasked)
{
    if (!EndUnsaved())
        GTEST_SKIP() << "running as root on a file system without the immutable attribute";
    const QString copy = RecoveryFolder() + "/" + Copies().value(0);
    QFile::copy(copy, path + ".tmp");
    QFile::remove(path);
    QFile::rename(path + ".tmp", path);
    model = NewModel();
    ASSERT_TRUE(model->Start(path));
    EXPECT_FALSE(model->Session().OfferRecoveryCopy(ask));
    EXPECT_TRUE(ask.texts.isEmpty());
    EXPECT_FALSE(QFile::exists(copy));
}

// N counts publishers: a record changed anywhere, a note changed in the note
// table only, a publisher the file does not have.
TEST_F(RecoveryTest, ChangedPublishersCountsEachPublisherOnce)
{
    struct Case {
        const char* what;
        std::function<void(GroupBuilder&)> change;
        int changed;
    };
    const Case cases[] = {
        {"nothing", [](GroupBuilder&) {}, 0},
        {"one report", [](GroupBuilder& b) { b.publishers[0].SetCell(layout::Hours, kMarch, 0, 7); }, 1},
        {"two cells of one publisher",
         [](GroupBuilder& b) {
             b.publishers[2].SetCell(layout::Hours, kMarch, 0, 7);
             b.publishers[2].bytes[layout::LateFlagOffset(1)] = 1;
         },
         1},
        {"a note's text only", [](GroupBuilder& b) { b.notes[0][0] = 'X'; }, 1},
        {"two publishers",
         [](GroupBuilder& b) {
             b.publishers[0].SetCell(layout::StudyWord, kMarch, 0, layout::ParticipatedBit);
             b.publishers[4].SetCell(layout::StudyWord, kMarch, 0, layout::ParticipatedBit);
         },
         2},
        {"a publisher more", [](GroupBuilder& b) { b.AddPublisher("Nuevo", "Ortiz"); }, 1},
    };
    const std::unique_ptr<GroupData> file = Read(FiveOfGroupSeven().Build());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GroupBuilder b = FiveOfGroupSeven();
        c.change(b);
        EXPECT_EQ(ChangedPublishers(*Read(b.Build()), *file), c.changed);
    }
}

// The draft of a report left unfinished is offered by the publisher's name
// and month: going on hands it to the entry, found by name where the list
// has moved; discarded, it goes; put off, or for a publisher no longer
// there, it stays.
TEST_F(RecoveryTest, ADraftIsOfferedForItsPublisher)
{
    const EntryDraft draft{.record = 3,
                           .name = "Luis Abad",
                           .month = kMarch,
                           .yearSlot = 0,
                           .participated = true,
                           .auxPioneer = false,
                           .hours = "0",
                           .studies = "2",
                           .note = ""};
    struct Case {
        const char* what;
        GroupBuilder group;
        int answer;
        std::optional<int> record; // of the draft handed to the entry
        bool asked;
        bool draftStays;
    };
    GroupBuilder moved(7, kMarch);
    moved.AddPublisher("Luis", "Abad");
    moved.AddPublisher("Zoe", "Zamora");
    GroupBuilder gone(7, kMarch);
    gone.AddPublisher("Zoe", "Zamora");
    gone.AddPublisher("Ana", "Ruiz");
    const Case cases[] = {
        {"yes", FiveOfGroupSeven(), 0, 3, true, true},
        {"no, discard it", FiveOfGroupSeven(), 1, std::nullopt, true, false},
        {"later", FiveOfGroupSeven(), 2, std::nullopt, true, true},
        {"the list has moved", moved, 0, 1, true, true},
        {"the publisher is gone", gone, 0, std::nullopt, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.group.WriteTo(path));
        model = NewModel();
        ask = {};
        ask.answers = {c.answer};
        ASSERT_TRUE(model->Start(path));
        model->KeepDraft(draft);
        const QString file = RecoveryFolder() + "/draft.ini";
        ASSERT_TRUE(QFile::exists(file));
        model->Exit();

        model = NewModel();
        ASSERT_TRUE(model->Start(path));
        const std::optional<EntryDraft> offered = model->OfferDraft(ask);
        EXPECT_EQ(ask.texts, c.asked ? QStringList{QString::fromUtf8("¿Continuar el informe sin terminar de Luis Abad "
                                                                     "(Marzo)?")}
                                     : QStringList{});
        if (c.asked) {
            EXPECT_EQ(ask.choices[0], QStringList({QString::fromUtf8("Sí"), "No, descartarlo",
                                                   QString::fromUtf8("Más tarde")}));
        }
        EXPECT_EQ(offered.has_value(), c.record.has_value());
        if (offered) {
            EntryDraft expected = draft;
            expected.record = *c.record;
            EXPECT_EQ(*offered, expected);
        }
        EXPECT_EQ(QFile::exists(file), c.draftStays);
        // The entry gone on with ends: the draft is needed no more.
        model->DropDraft();
        EXPECT_EQ(QFile::exists(file), c.draftStays && !offered);
        QFile::remove(file);
        model->Exit();
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}
