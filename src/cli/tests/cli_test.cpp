/*
 * Runs rekol-cli's show and results commands on a group file that the builder writes into a
 * temporary folder. It checks the JSON that show prints, the exit codes and single stderr line of
 * refused commands, and where results puts its output. Most runs happen in this process through
 * RunCliInProcess. The results tests use RunCli, a process of its own. Each test starts from a
 * fresh copy of SampleGroup in its own folder, so no test sees another's writes.
 */
#include "cli/tests/cli_in_process.h"
#include "data/builder/group_builder.h"
#include "testing/cli_runner.h"
#include "testing/read_all.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rekol;
using test::CliRun;
using test::ReadAll;
using test::RunCli;
using test::RunCliInProcess;

namespace {

// Three publishers in group 5. Ana has three phones and no report. José is a regular pioneer who
// reported for month 2 of slot 0, with a note, a credit and a late flag for month 7. Luis reported
// for month 1 of slot 0 and month 2 of slot 1. The show tests read these figures back.
GroupBuilder SampleGroup()
{
    GroupBuilder b(5, 2);
    b.SecretaryEmail("secretario@example.org");
    // Show lists the first and third of these numbers under phones and formPhones, and the second
    // as phone2.
    b.AddPublisher("Ana", "Ruiz").Email("ana@example.org").Phones("5551234", "123", "5559999");
    b.AddPublisher(QString::fromUtf8("José"), QString::fromUtf8("Muñoz"))
        .StatusAll(StatusRegularPioneer)
        .Appointment(6)
        .Group(-3)
        .Report(2, 0, true, 2, 30)
        .Credit(2, 0, 0x1214)
        .NoteLink(2, 0, b.AddNote("20 escuela"))
        .Late(7);
    b.AddPublisher("Luis", "Vega").Report(1, 0, true, 1).Report(2, 1, true, 4);
    return b;
}

// Each test gets its own temporary folder and writes SampleGroup to Grupo.k09 in it; the ASSERT in
// SetUp stops the test if that write fails.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = dir.filePath("Grupo.k09");
        ASSERT_TRUE(SampleGroup().WriteTo(file));
    }

    // Runs show in process, records a nonzero exit together with stderr, and returns stdout parsed
    // as a JSON object, which is empty when stdout is not one.
    QJsonObject Show(const QStringList& extra)
    {
        const CliRun run = RunCliInProcess(QStringList{"show"} << extra);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return QJsonDocument::fromJson(run.out.toUtf8()).object();
    }

    QTemporaryDir dir;
    QString file;
};

} // namespace

TEST_F(CliTest, ShowPrintsTheGroupForTheReportPeriod)
{
    // Kept so that the test can prove at the end that show leaves the file's bytes as they were.
    const QByteArray before = ReadAll(file);
    // --today 2024-04-02 makes month 2 of year slot 0 the report period.
    const QJsonObject o = Show({file, "--today", "2024-04-02"});
    EXPECT_EQ(o["groupNumber"].toInt(), 5);
    EXPECT_EQ(o["reportMonth"].toInt(), 2);
    EXPECT_EQ(o["yearSlot"].toInt(), 0);
    EXPECT_EQ(o["month"].toInt(), 2);
    EXPECT_EQ(o["publisherCount"].toInt(), 3);
    EXPECT_EQ(o["noteCount"].toInt(), 1);
    EXPECT_EQ(o["secretaryEmail"].toString(), QString("secretario@example.org"));
    // Ana and Luis have no report for month 2 of slot 0; José has one.
    EXPECT_EQ(o["notReportedCount"].toInt(), 2);

    const QJsonArray publishers = o["publishers"].toArray();
    ASSERT_EQ(publishers.size(), 3);
    const QJsonObject ana = publishers[0].toObject();
    EXPECT_EQ(ana["index"].toInt(), 1);
    EXPECT_EQ(ana["phones"].toArray(), (QJsonArray{"5551234", "5559999"}));
    EXPECT_EQ(ana["formPhones"].toArray(), (QJsonArray{"5551234", "5559999"}));
    EXPECT_EQ(ana["phone2"].toString(), QString("123"));
    EXPECT_TRUE(ana["notReported"].toBool());
    EXPECT_EQ(ana["note"].toString(), QString(""));

    const QJsonObject jose = publishers[1].toObject();
    EXPECT_EQ(jose["displayName"].toString(), QString::fromUtf8("José Muñoz"));
    EXPECT_EQ(jose["listName"].toString(), QString::fromUtf8("Muñoz, José"));
    EXPECT_EQ(jose["group"].toInt(), -3);
    EXPECT_EQ(jose["appointment"].toInt(), 2);
    EXPECT_EQ(jose["status"].toInt(), 2);
    EXPECT_EQ(jose["statusByte"].toInt(), 2);
    EXPECT_TRUE(jose["participated"].toBool());
    EXPECT_EQ(jose["studies"].toInt(), 2);
    EXPECT_EQ(jose["hours"].toInt(), 30);
    // Credit stored 0x1214 for this cell, and show is expected to report only its low byte, 0x14.
    EXPECT_EQ(jose["credit"].toInt(), 0x14);
    EXPECT_EQ(jose["noteIndex"].toInt(), 1);
    EXPECT_EQ(jose["note"].toString(), QString("20 escuela"));
    EXPECT_EQ(jose["phones"].toArray(), QJsonArray());
    // José has no phones, so phones is empty while formPhones still holds two empty strings.
    EXPECT_EQ(jose["formPhones"].toArray(), (QJsonArray{"", ""}));
    const QJsonArray late = jose["late"].toArray();
    // One flag per month, twelve in all; Late(7) set only index 7.
    ASSERT_EQ(late.size(), 12);
    EXPECT_TRUE(late[7].toBool());
    EXPECT_FALSE(late[6].toBool());
    EXPECT_FALSE(jose["notReported"].toBool());

    EXPECT_EQ(ReadAll(file), before);
}

TEST_F(CliTest, ShowTakesMonthAndDateOptionsAnywhere)
{
    // --month before the file name works as well as after it. Month 1 of slot 0 holds Luis's
    // report, which leaves Ana and José unreported.
    const QJsonObject february = Show({"--month", "1", file, "--today", "2024-04-02"});
    EXPECT_EQ(february["month"].toInt(), 1);
    EXPECT_EQ(february["notReportedCount"].toInt(), 2);
    EXPECT_TRUE(february["publishers"].toArray()[2].toObject()["participated"].toBool());

    // Odd report year: slot 1, where only Luis has reported for March.
    const QJsonObject odd = Show({file, "--today", "2025-04-02"});
    EXPECT_EQ(odd["yearSlot"].toInt(), 1);
    EXPECT_EQ(odd["notReportedCount"].toInt(), 2);
    EXPECT_EQ(odd["publishers"].toArray()[2].toObject()["studies"].toInt(), 4);
}

// Each refused command line must end with its exit code and exactly one stderr line. Exit 2 covers
// a missing file, month 12, a bad date, an unknown option, no file, an unknown command, and
// results on Grupo.txt. Exit 3 covers a file whose contents are refused.
TEST_F(CliTest, ExitCodesOfRefusals)
{
    struct Case {
        QStringList args;
        int exitCode;
    };
    // A copy of the sample group with one byte changed, which both show and results refuse with
    // exit 3.
    QByteArray outside = SampleGroup().Build();
    outside[180] = char(0x90);
    QFile f(dir.filePath("bad.k09"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(outside);
    f.close();
    ASSERT_TRUE(QFile::copy(file, dir.filePath("Grupo.txt")));

    const Case cases[] = {
        {{"show", dir.filePath("missing.k09")}, 2},
        {{"show", file, "--month", "12"}, 2},
        {{"show", file, "--today", "2024-13-01"}, 2},
        {{"show", file, "--bogus"}, 2},
        {{"show"}, 2},
        {{"frobnicate", file}, 2},
        {{"show", dir.filePath("bad.k09")}, 3},
        {{"results", dir.filePath("bad.k09")}, 3},
        {{"results", dir.filePath("Grupo.txt")}, 2},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCliInProcess(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    }
}

// The folder's own name ends in .k09 and the file's in upper-case .K09. Results must still write
// Grupo.k19 beside the file inside that folder and print its path. For this group, the test
// expects its bytes to equal the group file's.
TEST_F(CliTest, ResultsWritesTheK19BesideTheFile)
{
    const QString folder = dir.filePath("Grupos.k09");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString upper = folder + "/Grupo.K09";
    ASSERT_TRUE(QFile::copy(file, upper));
    const CliRun run = RunCli({"results", upper, "--today", "2024-04-02"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString results = folder + "/Grupo.k19";
    EXPECT_EQ(run.out.trimmed(), results);
    EXPECT_EQ(ReadAll(results), ReadAll(upper));
}

// For a group built with a single publisher, results exits with 4, gives this one line, and writes
// no .k19.
TEST_F(CliTest, ResultsOfAOnePublisherGroupIsRefused)
{
    GroupBuilder one;
    one.AddPublisher("Ana", "Ruiz");
    ASSERT_TRUE(one.WriteTo(dir.filePath("one.k09")));
    const CliRun run = RunCli({"results", dir.filePath("one.k09")});
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_EQ(run.err, QString("El grupo tiene menos de 3 publicadores\n"));
    EXPECT_FALSE(QFile::exists(dir.filePath("one.k19")));
}
