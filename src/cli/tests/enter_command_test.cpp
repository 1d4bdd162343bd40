// rekol-cli enter on files made by the builder, run in this process; the
// message of a refused group as a process of its own.
#include "cli/tests/cli_in_process.h"
#include "data/builder/group_builder.h"
#include "testing/cli_runner.h"
#include "testing/read_all.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rekol;
using test::ReadAll;
using test::RunCli;
using test::RunCliInProcess;

namespace {

// What one enter run left behind: its exit code, stdout parsed as a JSON object (empty when stdout
// is not one), and stderr. exitCode starts at -1 until a run sets it.
struct EnterRun {
    int exitCode = -1;
    QJsonObject publisher;
    QString err;
};

// Keeps the builder as a member, so a test can apply its expected changes to the same records and
// compare builder.Build() with the written file byte for byte.
class EnterCommandTest : public ::testing::Test {
protected:
    // Ana: a publisher whose record is full of bytes nobody interprets.
    // José: a regular pioneer with a note. Luis: a plain publisher.
    void SetUp() override
    {
        builder.SecretaryEmail("secretario@example.org");
        PublisherRecord& ana = builder.AddPublisher("Ana", "Ruiz").Late(7).record;
        // These loops fill Ana's record with patterned values. If a command rewrote any of these
        // bytes, the byte-for-byte comparisons below would show the difference.
        for (std::size_t k : {std::size_t{0}, std::size_t{1}})
            ana.bytes[k] = static_cast<std::uint8_t>(0xC0 + k);
        for (std::size_t k = 170; k <= 180; ++k)
            ana.bytes[k] = static_cast<std::uint8_t>(k);
        for (std::size_t k = 182; k < layout::RecordSize; ++k)
            ana.bytes[k] = static_cast<std::uint8_t>(k * 37 + 11);
        // Sets each NoteIndex cell of Ana, for every month and s from 0 to 2, to 0, whatever the
        // patterns above put there.
        for (int m = 0; m < layout::MonthCount; ++m)
            for (int s = 0; s < 3; ++s)
                ana.SetCell(layout::NoteIndex, m, s, 0);
        ana.bytes[layout::StatusOffset(2, 0)] = 0xA5; // auxiliary pioneer, bits 2..7 set
        ana.bytes[layout::StatusOffset(0, 0)] = 0xA5;
        ana.SetCell(layout::StudyWord, 2, 0, 0xA405); // bits 12..15 and 10 set, studies 5
        // Month 0 gets its own study word and zero hours; LateReportSetsTheLateFlag expects 0x5000
        // still in this word after its entry.
        ana.SetCell(layout::StudyWord, 0, 0, 0x5000);
        ana.SetCell(layout::Hours, 0, 0, 0);
        ana.SetCell(layout::Hours, 2, 0, 0);
        builder.AddPublisher(QString::fromUtf8("José"), QString::fromUtf8("Muñoz"))
            .StatusAll(StatusRegularPioneer)
            .Report(2, 0, true, 2, 30)
            .NoteLink(2, 0, builder.AddNote("20 escuela"));
        builder.AddPublisher("Luis", "Vega");
        file = dir.filePath("Grupo.k09");
        ASSERT_TRUE(builder.WriteTo(file));
    }

    // Runs enter in process on target, or on the fixture's file when target is empty. It always
    // passes --today 2024-04-02, so with no --month the entry is for month 2, and then adds the
    // options.
    EnterRun Enter(const QStringList& options, const QString& target = {})
    {
        const test::CliRun run = RunCliInProcess(QStringList{"enter", target.isEmpty() ? file : target, "--today",
                                                             "2024-04-02"}
                                                 << options);
        return {run.exitCode, QJsonDocument::fromJson(run.out.toUtf8()).object(), run.err};
    }

    GroupBuilder builder{5, 2};
    QTemporaryDir dir;
    QString file;
};

} // namespace

// Enters publisher 1 with participation, 12 hours and 3 studies; with no --month this goes to
// month 2.
TEST_F(EnterCommandTest, StoresOnlyTheMonthEntered)
{
    const EnterRun run = Enter({"--publisher", "1", "--participated", "1", "--hours", "12", "--studies", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Ana is an auxiliary pioneer in March.
    EXPECT_EQ(run.err, QString("Precursor auxiliar con menos de 15 h: 12 h\n"));

    // Builds the expected file: Hours 12 and CreditHours 0. The study word keeps 0xA000 of the
    // earlier 0xA405, with ParticipatedBit and 3 in place of the rest. Status byte 0xA5 and every
    // patterned byte are expected unchanged.
    PublisherRecord& ana = builder.publishers[0];
    ana.SetCell(layout::Hours, 2, 0, 12);
    ana.SetCell(layout::StudyWord, 2, 0, 0xA000 | layout::ParticipatedBit | 3);
    ana.SetCell(layout::CreditHours, 2, 0, 0);
    EXPECT_EQ(ReadAll(file), builder.Build()) << "showing a month takes no note entry";

    EXPECT_EQ(run.publisher["index"].toInt(), 1);
    EXPECT_EQ(run.publisher["hours"].toInt(), 12);
    EXPECT_EQ(run.publisher["studies"].toInt(), 3);
    EXPECT_TRUE(run.publisher["participated"].toBool());
    EXPECT_EQ(run.publisher["statusByte"].toInt(), 0xA5);
    EXPECT_FALSE(run.publisher["notReported"].toBool());
}

// Entering month 0 while --today is in April counts as late. The file gains a 1 at
// LateFlagOffset(0), and the flag for month 7 from SetUp stays.
TEST_F(EnterCommandTest, LateReportSetsTheLateFlag)
{
    // The typed 1.5 hours are stored as 1, as both the expected Hours cell and the hours on stdout
    // show.
    const EnterRun run = Enter({"--month", "0", "--publisher", "1", "--participated", "1", "--hours", "1.5"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    PublisherRecord& ana = builder.publishers[0];
    ana.SetCell(layout::Hours, 0, 0, 1);
    // The 0x5000 written in SetUp is kept, and only ParticipatedBit is added to it.
    ana.SetCell(layout::StudyWord, 0, 0, 0x5000 | layout::ParticipatedBit);
    ana.SetCell(layout::CreditHours, 0, 0, 0);
    ana.bytes[layout::LateFlagOffset(0)] = 1;
    EXPECT_EQ(ReadAll(file), builder.Build());

    const QJsonArray late = run.publisher["late"].toArray();
    EXPECT_TRUE(late[0].toBool());
    EXPECT_TRUE(late[7].toBool());
    EXPECT_FALSE(late[2].toBool());
    EXPECT_EQ(run.publisher["hours"].toInt(), 1);
}

TEST_F(EnterCommandTest, NotesAreStored)
{
    // A note with no other option still counts as a report: Luis stops being notReported without
    // participating.
    const EnterRun luis = Enter({"--publisher", "3", "--note", "de viaje"});
    ASSERT_EQ(luis.exitCode, 0) << luis.err.toStdString();
    EXPECT_EQ(luis.publisher["note"].toString(), QString("de viaje"));
    EXPECT_EQ(luis.publisher["noteIndex"].toInt(), 2);
    EXPECT_FALSE(luis.publisher["notReported"].toBool());
    EXPECT_FALSE(luis.publisher["participated"].toBool());
    // The new note takes the entry after the last one in use.
    builder.publishers[2].SetCell(layout::NoteIndex, 2, 0, 2);
    builder.AddNote("de viaje");
    EXPECT_EQ(ReadAll(file), builder.Build());

    // A regular pioneer's credit typed at the start of the note.
    const EnterRun jose = Enter({"--publisher", "2", "--note", QString::fromUtf8("12 señal"), "--hours", "50"});
    ASSERT_EQ(jose.exitCode, 0) << jose.err.toStdString();
    EXPECT_EQ(jose.publisher["note"].toString(), QString::fromUtf8("12 señal"));
    EXPECT_EQ(jose.publisher["noteIndex"].toInt(), 1);
    // The test expects credit 5 and hours 50 from this entry. José stays on note entry 1, which
    // now holds the new text.
    EXPECT_EQ(jose.publisher["credit"].toInt(), 5);
    EXPECT_EQ(jose.publisher["hours"].toInt(), 50);
    // The note is stored one byte per character, with ñ as the single byte 0xF1, at this place in
    // the file.
    EXPECT_EQ(ReadAll(file).mid(4 * 816, 9), QByteArray("12 se\xF1" "al", 9));
}

// Each refused entry must exit with 4 and print exactly its message as one stderr line, with
// nothing on stdout. Both files are read again after every case, so a write by any case fails at
// once.
TEST_F(EnterCommandTest, RefusedEntriesWriteNothing)
{
    // A note table that holds all 254 entries.
    GroupBuilder full = builder;
    // Works on a copy, so the fixture's builder stays as it was; notes are added until there are
    // MaxNotes.
    while (full.notes.size() < layout::MaxNotes)
        full.AddNote("otra");
    const QString fullFile = dir.filePath("Lleno.k09");
    ASSERT_TRUE(full.WriteTo(fullFile));

    struct Case {
        QStringList options;
        QString message;
        QString target = {}; // the fixture's file when empty
    };
    // The refused entries are studies over 63 or not whole, hours over 65535, boxes not shown for
    // that publisher and month, a character the file's character set lacks, and a full note table.
    const Case cases[] = {
        {{"--publisher", "1", "--participated", "1", "--studies", "64"},
         "Escriba un número entero entre 0 y 63."},
        {{"--publisher", "1", "--participated", "1", "--studies", "1.5"}, "Escriba un número entero positivo."},
        {{"--publisher", "1", "--participated", "1", "--hours", "70000"},
         "Escriba un número entero entre 0 y 65535."},
        {{"--publisher", "3", "--participated", "1", "--hours", "5"},
         "--hours: the box \"Horas\" is not shown for this publisher and month"},
        {{"--publisher", "3", "--studies", "5"},
         "--studies: the box \"Cr.Bi.\" is not shown for this publisher and month"},
        {{"--publisher", "2", "--aux", "1"},
         "--aux: the box \"Precursor Auxiliar\" is not shown for this publisher and month"},
        {{"--publisher", "3", "--note", QString::fromUtf8("visita Ω")},
         QString::fromUtf8("No se puede guardar la nota: el carácter \"Ω\" no existe en el juego de caracteres del "
                           "archivo.")},
        {{"--publisher", "3", "--note", "de viaje"}, "No hay suficiente espacio para notas.", fullFile},
    };
    const QByteArray before = ReadAll(file);
    const QByteArray fullBefore = ReadAll(fullFile);
    for (const Case& c : cases) {
        const EnterRun run = Enter(c.options, c.target);
        EXPECT_EQ(run.exitCode, 4) << c.options.join(' ').toStdString();
        EXPECT_EQ(run.err, c.message + "\n");
        EXPECT_TRUE(run.publisher.isEmpty());
        EXPECT_EQ(ReadAll(file), before);
        EXPECT_EQ(ReadAll(fullFile), fullBefore);
    }
}

// Exit 2 covers no --publisher, index 4 or 0 of three publishers, a non-numeric index,
// --participated 2, --aux si, --month 12, --hours with no value, a .txt name and a missing file.
// Exit 3 covers a file with one byte changed. Exit 4 covers a group of fewer than 3 publishers.
TEST_F(EnterCommandTest, ExitCodes)
{
    GroupBuilder one;
    one.AddPublisher("Ana", "Ruiz");
    const QString small = dir.filePath("uno.k09");
    ASSERT_TRUE(one.WriteTo(small));
    QByteArray outside = builder.Build();
    outside[238] = 12;
    QFile bad(dir.filePath("malo.k09"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(outside);
    bad.close();
    ASSERT_TRUE(QFile::copy(file, dir.filePath("Grupo.txt")));

    struct Case {
        QStringList args;
        int exitCode;
    };
    const Case cases[] = {
        {{file}, 2},
        {{file, "--publisher", "4"}, 2},
        {{file, "--publisher", "0"}, 2},
        {{file, "--publisher", "uno"}, 2},
        {{file, "--publisher", "1", "--participated", "2"}, 2},
        {{file, "--publisher", "1", "--aux", "si"}, 2},
        {{file, "--publisher", "1", "--month", "12"}, 2},
        {{file, "--publisher", "1", "--hours"}, 2},
        {{dir.filePath("Grupo.txt"), "--publisher", "1"}, 2},
        {{dir.filePath("falta.k09"), "--publisher", "1"}, 2},
        {{dir.filePath("malo.k09"), "--publisher", "1"}, 3},
        {{small, "--publisher", "1", "--participated", "1"}, 4},
    };
    const QByteArray before = ReadAll(file);
    const QByteArray smallBefore = ReadAll(small);
    // None of these runs passes --today; each must refuse with one stderr line and an empty
    // stdout.
    for (const Case& c : cases) {
        const test::CliRun run = RunCliInProcess(QStringList{"enter"} << c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // Checked once after all cases, since none of the refusals may write.
    EXPECT_EQ(ReadAll(file), before);
    EXPECT_EQ(ReadAll(small), smallBefore);

    // The small group's refusal, run as a process of its own and without --participated, must give
    // exactly this line.
    EXPECT_EQ(RunCli({"enter", small, "--publisher", "1"}).err, QString("El grupo tiene menos de 3 publicadores\n"));
}

// Figures that look unlikely are said on stderr, one line each, and stored
// as any other: the same exit code, the same object on stdout, the same
// bytes in the file.
TEST(EnterHints, SaidOnStderrAndStoredAsBefore)
{
    // Pía, a regular pioneer, has 12 h in months 1 and 0 of slot 0 and in month 11 of slot 1; the
    // first hint calls 12 h her usual figure.
    GroupBuilder builder{5, 2};
    builder.AddPublisher(QString::fromUtf8("Pía"), "Sanz")
        .StatusAll(StatusRegularPioneer)
        .Report(1, 0, true, 1, 12)
        .Report(0, 0, true, 1, 12)
        .Report(11, 1, true, 1, 12);
    builder.AddPublisher("Ana", "Ruiz");
    builder.AddPublisher("Luis", "Vega");
    QTemporaryDir dir;

    struct Case {
        const char* hours;
        QString err;
    };
    // 120 h gives two hint lines and 36 h gives none; in both cases the exit code is 0 and the
    // hours are stored.
    const Case cases[] = {
        {"120", QString::fromUtf8("Mucho más de lo habitual: 120 h (habitual 12 h)\n"
                                  "Muchas horas para un mes: 120 h (más de 100 h)\n")},
        {"36", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        // One file per case, so the second case starts from the builder's group rather than from
        // the first case's entry.
        const QString file = dir.filePath(QStringLiteral("Grupo%1.k09").arg(c.hours));
        ASSERT_TRUE(builder.WriteTo(file));
        const test::CliRun run = RunCliInProcess(
            {"enter", file, "--today", "2024-04-02", "--publisher", "1", "--participated", "1", "--hours", c.hours});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, c.err);

        // The expected file is a copy of the builder with Hours set to the typed figure and only
        // ParticipatedBit in the study word.
        GroupBuilder stored = builder;
        PublisherRecord& pia = stored.publishers[0];
        pia.SetCell(layout::Hours, 2, 0, static_cast<std::uint16_t>(QString(c.hours).toInt()));
        pia.SetCell(layout::StudyWord, 2, 0, layout::ParticipatedBit);
        EXPECT_EQ(ReadAll(file), stored.Build());

        // What enter printed must equal Pía's object in a later show of the same file.
        const test::CliRun show = RunCliInProcess({"show", file, "--today", "2024-04-02"});
        ASSERT_EQ(show.exitCode, 0) << show.err.toStdString();
        EXPECT_EQ(QJsonDocument::fromJson(run.out.toUtf8()).object(),
                  QJsonDocument::fromJson(show.out.toUtf8()).object()["publishers"].toArray()[0].toObject());
    }
}
