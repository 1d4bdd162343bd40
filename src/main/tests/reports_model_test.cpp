/*
 * Tests ReportsModel against group files that GroupBuilder writes into a temporary folder, with a
 * settings file below it and the clock fixed to 10 April 2024. Start resolves the group path from
 * the command line or from the remembered LoadPath, loads the group and takes its file lock.
 * FillList, the filters and UpdateSelection turn the group into list lines and control texts.
 * OpenGroup saves the open group before moving to another, together with its lock, and Exit saves
 * the group back and writes the Last settings. Messages to the user are gathered by a
 * RecordingSink, and questions are answered by RecordingQuestions.
 */
#include "settings/profile_file.h"
#include "data/builder/group_builder.h"
#include "data/history.h"
#include "fs/group_lock.h"
#include "fs/local_bytes.h"
#include "entry/credit_rule.h"
#include "main/reports_model.h"
#include "main/tests/recording_questions.h"
#include "res/string_table.h"
#include "testing/data_home.h"
#include "testing/file_system_cases.h"
#include "testing/languages.h"
#include "testing/read_all.h"
#include "testing/recording_sink.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace rekol;

namespace {

// April 2024: the report month is March, year slot 0.
const QDate kToday(2024, 4, 10);

// Five publishers, not in alphabetical order; 2 and 4 have reported March.
GroupBuilder FiveOfGroupSeven()
{
    // Group 7, built with month 2. Builder order fixes the record numbers 1 to 5, so Zoe is record
    // 1 although Abad would sort first.
    GroupBuilder b(7, 2);
    b.AddPublisher("Zoe", "Zamora");
    // Ana takes part in month 2 of slot 0, which makes record 2 reported. Eva's note link makes
    // record 4 count as reported too, as the "Sin Informar en Marzo = 3" status line later shows.
    b.AddPublisher("Ana", "Ruiz").Report(2, 0, true, 1);
    b.AddPublisher("Luis", "Abad");
    b.AddPublisher("Eva", "Soto").NoteLink(2, 0, b.AddNote("Enferma"));
    b.AddPublisher("Pablo", "Mora");
    return b;
}

class ReportsModelTest : public ::testing::Test {
protected:
    ReportsModelTest() { model.SetClock([] { return kToday; }); }

    QString WriteGroup(const QString& name, const GroupBuilder& builder)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(builder.WriteTo(path));
        return path;
    }
    // Writes the two Last keys a previous run would have left, so that a new model's Start can
    // fall back on LoadPath when the command line names nothing. Save must succeed, or the case
    // would run on stale settings.
    void Remember(const QString& loadPath, const QString& post = {})
    {
        ProfileFile settings(settingsPath);
        settings.WriteString("Last", "LoadPath", loadPath);
        settings.WriteString("Last", "Post", post);
        ASSERT_TRUE(settings.Save());
    }
    QString Setting(const char* key) const { return ProfileFile(settingsPath).ReadString("Last", key, "<none>"); }
    QByteArray FileBytes(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Marks publisher i as participating in March, as an entry would.
    void EnterReport(int i)
    {
        PublisherRecord& r = model.Group().Record(i);
        // ORs the participated bit into the month 2, slot 0 cell, keeping any studies count
        // already there. The publisher then counts as reported, and the not-reported filter drops
        // him.
        r.SetCell(layout::StudyWord, 2, 0, static_cast<std::uint16_t>(r.Cell(layout::StudyWord, 2, 0) | layout::ParticipatedBit));
    }

    test::TemporaryDataHome dataHome;
    QTemporaryDir dir;
    // The config subfolder is never made by hand, so the writes in Remember and Exit have to
    // produce it.
    QString settingsPath = dir.filePath("config/rekol.ini");
    test::RecordingSink sink;
    test::RecordingQuestions ask;
    // Declared after sink and settingsPath, which it is built from; members are initialised in
    // declaration order.
    ReportsModel model{sink, settingsPath};
};

} // namespace

TEST_F(ReportsModelTest, StartupTakesTheCommandLineOrTheRememberedFile)
{
    GroupBuilder one(1, 2);
    one.AddPublisher("A", "Uno");
    one.AddPublisher("B", "Dos");
    const QString upper = WriteGroup("Uno.K09", one);
    const QString remembered = WriteGroup("Cinco.k09", FiveOfGroupSeven());
    const QString missing = dir.filePath("Falta.k09");

    struct Case {
        const char* what;
        QString commandLine;
        QString remembered;
        bool loaded;
        QString groupPath;
        int publishers;
    };
    // Quotes are stripped and an upper-case .K09 ending is accepted. A trailing blank or any other
    // ending makes Start ignore the command line and take the remembered file. A missing file
    // still counts as loaded, with no publishers, and Start returns false only when neither source
    // names anything. Quotes inside the path are dropped as well, so the last case reaches
    // Uno.K09.
    const Case cases[] = {
        {"quoted, upper case", '"' + upper + '"', remembered, true, upper, 2},
        {"trailing blank", upper + ' ', remembered, true, remembered, 5},
        {"no command line", "", remembered, true, remembered, 5},
        {"another ending", dir.filePath("Uno.txt"), remembered, true, remembered, 5},
        {"missing file named", missing, remembered, true, missing, 0},
        {"missing file remembered", "", missing, true, missing, 0},
        {"nothing at all", "", "", false, "", 0},
        {"quotes inside", '"' + dir.path() + "/\"Uno.K09\"", "", true, upper, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The remembered Post becomes LastRegistered in every case, even when nothing loads.
        Remember(c.remembered, "Ana Ruiz");
        ReportsModel m(sink, settingsPath);
        m.SetClock([] { return kToday; });
        EXPECT_EQ(m.Start(c.commandLine), c.loaded);
        EXPECT_EQ(m.Group().groupPath, c.groupPath);
        EXPECT_EQ(m.Group().publisherCount, c.publishers);
        EXPECT_EQ(m.LastRegistered(), QString("Ana Ruiz"));
        // The language and StartDirectory do not depend on the case: "esp" and the process's
        // current folder.
        EXPECT_EQ(m.Group().language, QString("esp"));
        EXPECT_EQ(m.StartDirectory(), QDir::currentPath());
    }
    // No case shows a message, not even a missing file.
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(ReportsModelTest, StartupWithoutSettingsFileStartsEmptyWithThePeriodOfTheClock)
{
    // With no settings file and no command line, Start returns false yet still takes the period
    // from the clock. The date 10 April 2024 gives month 2 in slot 0, and nothing is allocated.
    EXPECT_FALSE(model.Start(""));
    EXPECT_EQ(model.Group().groupPath, QString());
    EXPECT_EQ(model.LastRegistered(), QString());
    EXPECT_EQ(model.Group().reportMonth, 2);
    EXPECT_EQ(model.Group().yearSlot, 0);
    EXPECT_FALSE(model.Group().isAllocated);
}

TEST_F(ReportsModelTest, RelativeCommandLinePathIsRememberedAbsolute)
{
    WriteGroup("Cinco.k09", FiveOfGroupSeven());
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // Start runs from inside the temporary folder so that the bare name resolves there. The
    // working folder is then restored, and the path kept must be the absolute one.
    EXPECT_TRUE(model.Start("Cinco.k09"));
    QDir::setCurrent(before);
    EXPECT_EQ(model.Group().groupPath, dir.filePath("Cinco.k09"));
}

TEST_F(ReportsModelTest, ExitSavesTheGroupBackAndWritesBothSettings)
{
    // An upper-case name must also be saved back on Exit, just like a lower-case one.
    for (const char* name : {"Cinco.k09", "CINCO.K09"}) {
        SCOPED_TRACE(name);
        const QString path = WriteGroup(name, FiveOfGroupSeven());
        ReportsModel m(sink, settingsPath);
        m.SetClock([] { return kToday; });
        ASSERT_TRUE(m.Start(path));
        PublisherRecord& r = m.Group().Record(3);
        // Record 3 gets the participated bit with 2 studies, which the second model must read back
        // as a studies cell of 2.
        r.SetCell(layout::StudyWord, 2, 0, layout::ParticipatedBit | 2);
        m.SetLastRegistered("Luis Abad");
        m.Exit();
        // After Exit the group data is released, so isAllocated is false.
        EXPECT_FALSE(m.Group().isAllocated);

        // A new model started with an empty command line shows that Exit also wrote LoadPath and
        // Post.
        ReportsModel again(sink, settingsPath);
        again.SetClock([] { return kToday; });
        ASSERT_TRUE(again.Start(""));
        EXPECT_EQ(again.Group().groupPath, path);
        EXPECT_FALSE(again.Group().IsNotReported(3, 2, 0)) << "the report was not saved";
        EXPECT_EQ(again.Group().GetReportCell(3, 2, 0, CellStudies), 2);
        EXPECT_EQ(again.LastRegistered(), QString("Luis Abad"));
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(ReportsModelTest, ExitLeavesFilesItMustNotSave)
{
    GroupBuilder single(3, 2);
    single.AddPublisher("Sola", "Una");
    const QString one = WriteGroup("Una.k09", single);
    const QByteArray before = FileBytes(one);
    ASSERT_TRUE(model.Start(one));
    model.Group().Record(1).SetCell(layout::StudyWord, 2, 0, layout::ParticipatedBit);
    model.Exit();
    EXPECT_EQ(FileBytes(one), before); // a group of one publisher is never saved
    EXPECT_TRUE(sink.messages.isEmpty()); // ... and no refusal is shown
    EXPECT_EQ(Setting("LoadPath"), one);

    // A missing file loads empty. Exit does not create it and keeps the LoadPath left by the first
    // run, and Post stays empty because neither run registered a name.
    const QString missing = dir.filePath("Falta.k09");
    ReportsModel m(sink, settingsPath);
    m.SetClock([] { return kToday; });
    ASSERT_TRUE(m.Start(missing));
    m.Exit();
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(Setting("LoadPath"), one); // the missing file is not remembered in its place
    EXPECT_EQ(Setting("Post"), QString());
}

TEST_F(ReportsModelTest, ExitWithoutAnyGroupStillWritesTheSettings)
{
    EXPECT_FALSE(model.Start(""));
    model.Exit();
    EXPECT_EQ(Setting("LoadPath"), QString());
    EXPECT_EQ(Setting("Post"), QString());
    model.Exit(); // a second exit finds nothing to save or release
}

TEST_F(ReportsModelTest, ListIsInRecordOrderAndTheFilterKeepsThePosition)
{
    ASSERT_TRUE(model.Start(WriteGroup("Cinco.k09", FiveOfGroupSeven())));
    auto texts = [&] {
        QStringList t;
        for (const PublisherLine& line : model.Lines())
            t << line.text + '#' + QString::number(line.record);
        return t;
    };
    // Without filters the lines follow record order, not names. Each line reads "Surname, Given"
    // and carries its 1-based record number.
    model.FillList();
    EXPECT_EQ(texts(), QStringList({"Zamora, Zoe#1", "Ruiz, Ana#2", "Abad, Luis#3", "Soto, Eva#4", "Mora, Pablo#5"}));

    model.SetFilterNotReported(true);
    // With the not-reported filter only records 1, 3 and 5 remain, so index 1 is the second
    // filtered line, record 3.
    model.SetSelectedIndex(1);
    model.FillList();
    EXPECT_EQ(texts(), QStringList({"Zamora, Zoe#1", "Abad, Luis#3", "Mora, Pablo#5"}));
    EXPECT_EQ(model.SelectedIndex(), 1);
    EXPECT_EQ(model.RecordAt(1), 3);

    // Luis reports: the same line now holds the next one not reported.
    EnterReport(3);
    model.FillList();
    EXPECT_EQ(model.SelectedIndex(), 1);
    EXPECT_EQ(model.RecordAt(1), 5);

    // Past the new end: the first line.
    EnterReport(5);
    model.FillList();
    EXPECT_EQ(model.SelectedIndex(), 0);
    EXPECT_EQ(model.RecordAt(0), 1);
    EXPECT_EQ(model.RecordAt(1), 0);

    EnterReport(1);
    model.SetSelectedIndex(-1);
    model.FillList();
    EXPECT_TRUE(model.Lines().empty());
    EXPECT_EQ(model.SelectedIndex(), -1);
    EXPECT_EQ(model.RecordForEntry(0), std::nullopt);
}

TEST_F(ReportsModelTest, SelectionDecidesPhoneAndReminderControls)
{
    GroupBuilder b(5, 2);
    // Cero's numbers "123" and "12345" give no phone text and no next button, so they do not count
    // as numbers here. Uno's empty first slot is passed over to "555 1234". The next button shows
    // only when a second usable number exists.
    b.AddPublisher("Cero", "Telefonos").Phones("123", "", "12345").Email("cero@ejemplo.org");
    b.AddPublisher("Uno", "Telefono").Phones("", "555 1234").Email("  uno@ejemplo.org ");
    b.AddPublisher("Dos", "Telefonos").Phones("555 1111", "555 2222").Email("dos@ejemplo");
    b.AddPublisher("Tres", "Telefonos").Phones("555 1111", "555 2222", "555 3333").Email("tres@ejemplo.org")
        .Report(2, 0, true, 0);
    b.AddPublisher("José", "Muñoz").Phones("600 123 456").Email("jose@ejemplo.org");
    ASSERT_TRUE(model.Start(WriteGroup("Grupo.k09", b)));
    model.FillList();

    struct Case {
        int row;
        const char* ok;
        const char* phone;
        bool next;
        const char* reminder; // empty: hidden
    };
    // The reminder is hidden for Dos, whose address is not usable, and for Tres, who has reported.
    // Uno's address is shown without its surrounding blanks.
    const Case cases[] = {
        {0, "Entrar el Informe - Cero Telefonos", "", false, "Correo - cero@ejemplo.org"},
        {1, "Entrar el Informe - Uno Telefono", "555 1234", false, "Correo - uno@ejemplo.org"},
        {2, "Entrar el Informe - Dos Telefonos", "555 1111", true, ""},   // address not usable
        {3, "Entrar el Informe - Tres Telefonos", "555 1111", true, ""},  // has reported
        {4, "Entrar el Informe - José Muñoz", "600 123 456", false, "Correo - jose@ejemplo.org"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // The cursor is moved off 0 before each call, to show that UpdateSelection restarts it at
        // the first number.
        model.Contacts().phoneCursor = 2;
        const std::optional<SelectionView> view = model.UpdateSelection(c.row);
        ASSERT_TRUE(view.has_value());
        EXPECT_EQ(view->okText, QString::fromUtf8(c.ok));
        EXPECT_EQ(view->phoneNumber, QString(c.phone));
        // Visibility follows the texts: an empty phone or reminder string means that control is
        // hidden.
        EXPECT_EQ(view->phoneVisible, *c.phone != 0);
        EXPECT_EQ(view->nextPhoneVisible, c.next);
        EXPECT_EQ(view->reminderText, QString(c.reminder));
        EXPECT_EQ(view->reminderVisible, *c.reminder != 0);
        EXPECT_EQ(model.Contacts().phoneCursor, 0); // restarts at the first number
        EXPECT_EQ(model.SelectedIndex(), c.row);
    }
    // A row of -1 means no selection: no view is returned and the index is stored as -1.
    EXPECT_EQ(model.UpdateSelection(-1), std::nullopt);
    EXPECT_EQ(model.SelectedIndex(), -1);
}

TEST_F(ReportsModelTest, GroupOfOnePublisherNeverChangesTheSelectionControls)
{
    GroupBuilder b(5, 2);
    b.AddPublisher("Sola", "Una").Phones("555 1234").Email("una@ejemplo.org");
    ASSERT_TRUE(model.Start(WriteGroup("Una.k09", b)));
    model.FillList();
    ASSERT_EQ(model.Lines().size(), 1u);
    EXPECT_EQ(model.UpdateSelection(0), std::nullopt);
    EXPECT_EQ(model.Contacts().phoneCount, 0);
    EXPECT_EQ(model.RecordForEntry(0), std::optional<int>(1)); // Enter still reaches it
}

TEST_F(ReportsModelTest, StatusLinesTitleAndGroupControls)
{
    ASSERT_TRUE(model.Start(WriteGroup("Cinco.k09", FiveOfGroupSeven())));
    model.SetLastRegistered("Ana Ruiz");
    model.FillList();
    StatusView view = model.Status();
    // The title ends with a blank after the group number. The 3 not reported are records 1, 3 and
    // 5, since the reports of 2 and 4 come from the file.
    EXPECT_EQ(view.title, QString("Informes Marzo - Grupo 7 "));
    EXPECT_EQ(view.notReportedLine, QString("Sin Informar en Marzo = 3"));
    EXPECT_EQ(view.totalLine, QString("Total Publicadores = 5"));
    EXPECT_EQ(view.lastRegistered, QString("Ana Ruiz"));
    EXPECT_TRUE(view.sendVisible);
    EXPECT_TRUE(view.filterVisible);

    // Everybody reported and the filter on: an empty list.
    for (int i : {1, 3, 5})
        EnterReport(i);
    model.SetFilterNotReported(true);
    model.FillList();
    view = model.Status();
    EXPECT_EQ(view.notReportedLine, QString("Sin Informar en Marzo = 0"));
    // Once nobody is left unreported, sendVisible turns false, while filterVisible stays true
    // because the group still has publishers.
    EXPECT_FALSE(view.sendVisible);
    EXPECT_TRUE(view.filterVisible);
}

// March 2024 (slot 0): Zoe and Eva took part in each of the six months
// before, Ana in one, Luis in none; Pablo in March and the five months before
// it but not in September, so he counts as active only once March counts.
// Ana, Zoe and Pablo have reported March.
TEST_F(ReportsModelTest, TheIrregularFilterKeepsTheIrregularAndInactiveAndCombines)
{
    GroupBuilder b(7, 2);
    auto participate = [](PublisherBuilder p, std::initializer_list<int> ks) {
        for (int k : ks) {
            // MonthsBack gives the month and year slot k months before month 2 of slot 0; k = 0 is
            // that month itself.
            const MonthSlot at = MonthsBack(2, 0, k);
            p.Report(at.month, at.yearSlot, true, 1);
        }
    };
    participate(b.AddPublisher("Zoe", "Zamora"), {0, 1, 2, 3, 4, 5, 6});
    participate(b.AddPublisher("Ana", "Ruiz"), {0, 1});
    participate(b.AddPublisher("Luis", "Abad"), {});
    participate(b.AddPublisher("Eva", "Soto"), {1, 2, 3, 4, 5, 6});
    participate(b.AddPublisher("Pablo", "Mora"), {0, 1, 2, 3, 4, 5});
    QDate today = kToday;
    // The clock captures today by reference, so changing it later moves the period without
    // restarting the model.
    model.SetClock([&today] { return today; });
    ASSERT_TRUE(model.Start(WriteGroup("Cinco.k09", b)));
    auto records = [&] {
        model.FillList();
        std::vector<int> r;
        for (const PublisherLine& line : model.Lines())
            r.push_back(line.record);
        return r;
    };
    model.SetFilterIrregular(true);
    // Irregular alone keeps Ana, Luis and Pablo. Adding not-reported leaves only Luis, because Ana
    // and Pablo reported. Not-reported alone gives Luis and Eva, who has no report for month 2.
    EXPECT_EQ(records(), (std::vector<int>{2, 3, 5}));
    model.SetFilterNotReported(true);
    EXPECT_EQ(records(), (std::vector<int>{3}));
    model.SetFilterIrregular(false);
    EXPECT_EQ(records(), (std::vector<int>{3, 4}));

    // From the 20th of April March counts: Pablo is active, Eva, without
    // March, no longer.
    today = QDate(2024, 4, 20);
    model.SetFilterNotReported(false);
    model.SetFilterIrregular(true);
    // The filters are evaluated again on each FillList, so the new date takes effect without
    // reloading. Pablo moves out of the irregular set and Eva into it, and with no filter all five
    // return.
    EXPECT_EQ(records(), (std::vector<int>{2, 3, 4}));
    model.SetFilterIrregular(false);
    EXPECT_EQ(records(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(ReportsModelTest, StatusOfAMissingFileShowsGroupZero)
{
    ASSERT_TRUE(model.Start(dir.filePath("Falta.k09")));
    model.FillList();
    const StatusView view = model.Status();
    // A missing file loads as group 0 with no publishers, so both the send and the filter controls
    // are hidden.
    EXPECT_EQ(view.title, QString("Informes Marzo - Grupo 0 "));
    EXPECT_EQ(view.totalLine, QString("Total Publicadores = 0"));
    EXPECT_FALSE(view.sendVisible);
    EXPECT_FALSE(view.filterVisible);
}

TEST_F(ReportsModelTest, OpeningAnotherGroupSavesTheOpenOneFirst)
{
    const QString first = WriteGroup("Cinco.K09", FiveOfGroupSeven());
    GroupBuilder other(9, 2);
    other.AddPublisher("A", "Otro");
    other.AddPublisher("B", "Otro");
    const QString second = WriteGroup("Otro.k09", other);
    ASSERT_TRUE(model.Start(first));
    EnterReport(1);
    model.SetLastRegistered("Zoe Zamora");

    // OpenGroup saves the open group and then loads the other, and LastRegistered is cleared for
    // the new group.
    EXPECT_TRUE(model.OpenGroup(second, ask));
    EXPECT_EQ(model.Group().groupPath, second);
    EXPECT_EQ(model.Group().groupNumber, 9);
    EXPECT_EQ(model.LastRegistered(), QString());

    ReportsModel check(sink, settingsPath);
    check.SetClock([] { return kToday; });
    // A fresh model on the first file finds record 1's report, so the save happened before the
    // switch.
    ASSERT_TRUE(check.Start(first));
    EXPECT_FALSE(check.Group().IsNotReported(1, 2, 0)) << "the typed report was lost";
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(ReportsModelTest, OpeningAnotherGroupKeepsTheOpenOneWhenItCannotBeSaved)
{
    const QString first = WriteGroup("Cinco.k09", FiveOfGroupSeven());
    const QString second = WriteGroup("Otro.k09", FiveOfGroupSeven());
    ASSERT_TRUE(model.Start(first));
    EnterReport(1);
    // The group's file is gone and its folder takes no new file: it cannot
    // be written.
    ASSERT_TRUE(QFile::remove(first));
    // With its file removed and its folder locked, the group cannot be written again. Where the
    // lock cannot be made, the test is skipped.
    const test::LockedFolder locked(dir.path());
    if (!locked.made)
        GTEST_SKIP() << "running as root on a file system without the immutable attribute";

    // With no answer queued, RecordingQuestions returns the last choice, Cancelar. OpenGroup then
    // returns false, and the first group stays open, unsaved, with its typed report.
    EXPECT_FALSE(model.OpenGroup(second, ask)); // the user cancels
    EXPECT_EQ(model.Group().groupPath, first);
    EXPECT_EQ(model.Group().publisherCount, 5);
    EXPECT_FALSE(model.Group().IsNotReported(1, 2, 0));
    ASSERT_EQ(sink.messages.size(), 1);
    // The creation error reaches the sink once, and the question's text starts by naming the file
    // that could not be saved.
    EXPECT_TRUE(sink.messages[0].startsWith("Incapaz crear el archivo nuevo:"));
    ASSERT_EQ(ask.choices.size(), 1);
    EXPECT_EQ(ask.choices[0], QStringList({QString::fromUtf8("Guardar una copia…"), "Abrir sin guardar", "Cancelar"}));
    EXPECT_TRUE(ask.texts[0].startsWith("No se pudo guardar el archivo " + first + ":")) << ask.texts[0].toStdString();
    EXPECT_TRUE(model.Session().Unsaved());
}

// A group file named on a Latin-1 system: the window opens it, saves it back
// under that name and remembers the name as its bytes.
TEST_F(ReportsModelTest, ANameThatIsNotUtf8IsOpenedSavedAndRemembered)
{
    // The ñ is the single Latin-1 byte 0xF1, which is not valid UTF-8. The POSIX open creates the
    // file under exactly those bytes, without QFile choosing the encoding.
    const QByteArray raw = QFile::encodeName(dir.path()) + "/Pe\xF1" "a.k09";
    const QByteArray bytes = FiveOfGroupSeven().Build();
    const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())), bytes.size());
    ::close(fd);

    // DecodeLocalBytes turns the raw bytes into a QString that Start maps back to the same file.
    // The quotes are stripped as on any command line.
    ASSERT_TRUE(model.Start('"' + DecodeLocalBytes(raw) + '"'));
    ASSERT_EQ(model.Group().publisherCount, 5);
    EnterReport(1);
    model.Exit();
    // The remembered LoadPath, encoded again, must give back the original bytes.
    EXPECT_EQ(EncodeLocalBytes(Setting("LoadPath")), raw);

    ReportsModel again(sink, settingsPath);
    again.SetClock([] { return kToday; });
    ASSERT_TRUE(again.Start(""));
    EXPECT_EQ(again.Group().publisherCount, 5);
    EXPECT_FALSE(again.Group().IsNotReported(1, 2, 0)) << "the report was not saved under the file's own name";
    EXPECT_TRUE(sink.messages.isEmpty());
}

// True when no other program has `path` open for writing.
bool IsFree(const QString& path)
{
    GroupFileLock probe;
    // A zero timeout makes Take answer at once whether the lock can be had, instead of waiting.
    return probe.Take(path, std::chrono::milliseconds(0));
}

// The window holds the lock of its group file from the load on: a second
// window on the same file finds it taken, only reads the group and never
// saves it, so the first window's reports are not written over.
TEST_F(ReportsModelTest, ASecondWindowOnTheSameFileOnlyReadsIt)
{
    const QString path = WriteGroup("Cinco.k09", FiveOfGroupSeven());
    ASSERT_TRUE(model.Start(path));
    // An empty ReadOnlyReason means this window holds the lock.
    EXPECT_EQ(model.Session().ReadOnlyReason(), QString());
    EXPECT_FALSE(IsFree(path));

    ReportsModel second(sink, settingsPath);
    second.SetClock([] { return kToday; });
    ASSERT_TRUE(second.Start(path));
    // The second window reads all five publishers but is read-only, with a reason that starts with
    // the path and "está en uso". Its change to record 5 must never reach the file.
    EXPECT_TRUE(second.Session().ReadOnlyReason().startsWith(path + " está en uso: ")) << second.Session().ReadOnlyReason().toStdString();
    EXPECT_EQ(second.Group().publisherCount, 5);
    second.Group().Record(5).SetCell(layout::StudyWord, 2, 0, layout::ParticipatedBit);
    second.Exit();

    EnterReport(1);
    model.Exit();
    // After Exit the lock is free. A third model takes it, sees record 1 saved and finds record 5
    // still unreported.
    EXPECT_TRUE(IsFree(path));
    ReportsModel check(sink, settingsPath);
    check.SetClock([] { return kToday; });
    ASSERT_TRUE(check.Start(path));
    EXPECT_EQ(check.Session().ReadOnlyReason(), QString());
    EXPECT_FALSE(check.Group().IsNotReported(1, 2, 0)) << "the first window's report was lost";
    EXPECT_TRUE(check.Group().IsNotReported(5, 2, 0));
    EXPECT_TRUE(sink.messages.isEmpty());
}

// Opening another group moves the lock; a file that is refused leaves the
// open group, and its lock, where they were.
TEST_F(ReportsModelTest, TheLockFollowsTheOpenGroup)
{
    const QString first = WriteGroup("Cinco.k09", FiveOfGroupSeven());
    const QString second = WriteGroup("Otro.k09", FiveOfGroupSeven());
    QByteArray outside = FiveOfGroupSeven().Build();
    // One byte of an otherwise good group is changed, and the resulting file is refused when
    // opened.
    outside[180] = char(0x90);
    QFile bad(dir.filePath("Malo.k09"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(outside);
    bad.close();

    ASSERT_TRUE(model.Start(first));
    EXPECT_TRUE(model.OpenGroup(second, ask));
    EXPECT_TRUE(IsFree(first));
    EXPECT_FALSE(IsFree(second));

    // OpenGroup returns true even for the refused file, and one message is shown. The group and
    // the lock stay with Otro.k09, and no lock on Malo.k09 is held.
    EXPECT_TRUE(model.OpenGroup(dir.filePath("Malo.k09"), ask));
    EXPECT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(model.Group().groupPath, second);
    EXPECT_FALSE(IsFree(second));
    EXPECT_TRUE(IsFree(dir.filePath("Malo.k09")));

    model.Exit();
    EXPECT_TRUE(IsFree(second));
}

TEST_F(ReportsModelTest, OpenDialogStartsInTheOpenGroupsFolder)
{
    QDir(dir.path()).mkdir("grupos");
    const QString path = WriteGroup("grupos/Cinco.k09", FiveOfGroupSeven());
    ASSERT_TRUE(model.Start(path));
    EXPECT_EQ(model.OpenDialogDirectory(), dir.filePath("grupos"));

    // OpenDialogDirectory gives the group's folder only while the group file exists; for a missing
    // file it falls back to StartDirectory.
    model.Group().groupPath = dir.filePath("grupos/Falta.k09");
    EXPECT_EQ(model.OpenDialogDirectory(), model.StartDirectory());
    model.Group().groupPath = "/a.k09"; // eight characters
    EXPECT_EQ(model.OpenDialogDirectory(), model.StartDirectory());
}

TEST_F(ReportsModelTest, HelpTextIsTheEightPiecesInOrderWithTheCreditRuleAfterTheNotes)
{
    const QString help = model.HelpText();
    EXPECT_TRUE(help.startsWith("Ayudas para usar Rekol\n\nObtenga del Secretario"));
    EXPECT_TRUE(help.contains("recoger informes.  Abra el archivo con Rekol"));
    EXPECT_TRUE(help.endsWith("entregarlo personalmente al secretario."));
    // The credit rule's help sits between resource strings 1063 and 1064. The length check shows
    // the help is exactly strings 1059 to 1066 plus that rule, with nothing added between them.
    EXPECT_TRUE(help.contains(LoadResString(1063) + CreditRuleHelp() + LoadResString(1064)));
    int length = static_cast<int>(CreditRuleHelp().size());
    for (int id = 1059; id <= 1066; ++id)
        length += static_cast<int>(LoadResString(id).size());
    EXPECT_EQ(help.size(), length);
}

// The credit rule in the help, in each language, with the rule's own numbers
// where each is meant.
TEST_F(ReportsModelTest, HelpSaysTheCreditRuleWithItsNumbers)
{
    // Translators are installed into the application.
    int argc = 1;
    char name[] = "rekol_main_tests";
    char* argv[] = {name, nullptr};
    // A QCoreApplication must exist for test::UseLanguage to install translators; this one lives
    // only for this test.
    const QCoreApplication app(argc, argv);
    const auto n = [](int value) { return QString::number(value); };
    struct Case {
        const char* language;
        QStringList phrases;
    };
    // The phrases are built from the credit constants, so each number must appear where the rule
    // means it. The star range is shown one-based, hence the + 1.
    const Case cases[] = {
        {"es",
         {"al principio de la nota (Alt-N), p. ej. «10 LDC»", "juntos no pasan de " + n(kCreditHoursCap) + ":",
          "con " + n(kCreditHoursCap) + " horas o más no queda crédito",
          "del carácter " + n(kCreditStarFirst + 1) + " al " + n(kCreditStarLast + 1),
          "guarda hasta " + n(kCreditMarkedCap) + " horas de crédito",
          "entre los primeros " + n(kCreditBangWithin) + " caracteres", "el crédito llega hasta " + n(kCreditMax) + "."}},
        {"en",
         {"at the start of the note (Alt-N), e.g. “10 LDC”", "together go no further than " + n(kCreditHoursCap) + ":",
          "with " + n(kCreditHoursCap) + " hours or more no credit is left",
          "at character " + n(kCreditStarFirst + 1) + " to " + n(kCreditStarLast + 1),
          "keeps up to " + n(kCreditMarkedCap) + " credit hours",
          "among the first " + n(kCreditBangWithin) + " characters", "the credit goes up to " + n(kCreditMax) + "."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(test::UseLanguage(c.language));
        const QString help = model.HelpText();
        for (const QString& phrase : c.phrases)
            EXPECT_TRUE(help.contains(phrase)) << phrase.toStdString() << "\n" << help.toStdString();
        // CreditRuleHelp must contain no "%", so every placeholder was filled with its number.
        EXPECT_FALSE(CreditRuleHelp().contains('%')) << "every number is filled in";
    }
    // Spanish is restored so that later tests see the default texts.
    ASSERT_TRUE(test::UseLanguage("es"));
}
