// rekol-cli history, summary and export: what they print and write for a
// group built for the purpose, and what they refuse.
#include "cli/tests/cli_in_process.h"
#include "data/group_file.h"
#include "data/builder/group_builder.h"
#include "data/csv_export.h"
#include "testing/cli_runner.h"
#include "testing/read_all.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rekol;
using rekol::test::CliRun;
using rekol::test::ReadAll;
using rekol::test::RunCli;
using rekol::test::RunCliInProcess;

namespace {

// A January group (collected in February 2025: year slot 1, so December ..
// February of the twelve months lie in slot 0). Ana's hours cells hold
// 100 * slot + month + 1; she participated in January, November and August
// (R, R - 2, R - 5). José is a regular pioneer with everything in all six
// months before. Luis never reported.
GroupBuilder JanuaryGroup()
{
    GroupBuilder b(5, 0);
    const int note = b.AddNote("Escuela, \"aula\" B");
    PublisherBuilder ana = b.AddPublisher("Ana", "Ruiz");
    for (int m = 0; m < 12; ++m) {
        for (int s = 0; s < 2; ++s)
            ana.Report(m, s, false, 0, 100 * s + m + 1);
    }
    ana.Report(0, 1, true, 2, 102).Report(10, 0, true, 1, 11).Report(7, 0, true, 0, 8);
    ana.Status(11, 0, StatusAuxPioneer).NoteLink(11, 0, note).Late(11);
    PublisherBuilder jose = b.AddPublisher(QString::fromUtf8("José"), QString::fromUtf8("Muñoz"));
    jose.StatusAll(StatusRegularPioneer);
    for (int m = 6; m < 12; ++m)
        jose.Report(m, 0, true, 1, 50).Credit(m, 0, 0x0100 | m);
    jose.Report(0, 1, true, 3, 60).Credit(0, 1, 10);
    b.AddPublisher("Luis", "Vega");
    return b;
}

const QString kToday = QStringLiteral("2025-02-10");

class HistoryCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = dir.filePath("Grupo.k09");
        ASSERT_TRUE(JanuaryGroup().WriteTo(file));
        before = ReadAll(file);
    }
    void TearDown() override { EXPECT_EQ(ReadAll(file), before) << "the group file changed"; }

    QJsonObject Json(const QStringList& args)
    {
        const CliRun run = RunCliInProcess(args + QStringList{"--today", kToday});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        return QJsonDocument::fromJson(run.out.toUtf8()).object();
    }

    QTemporaryDir dir;
    QString file;
    QByteArray before;
};

} // namespace

TEST_F(HistoryCommandsTest, HistoryCrossesIntoTheOtherYearSlot)
{
    const QJsonObject o = Json({"history", file, "--publisher", "1"});
    EXPECT_EQ(o["index"].toInt(), 1);
    EXPECT_EQ(o["displayName"].toString(), QString("Ana Ruiz"));
    EXPECT_EQ(o["activity"].toString(), QString("irregular"));
    const QJsonArray months = o["months"].toArray();
    ASSERT_EQ(months.size(), 12);
    const int expectedMonths[] = {0, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    const int expectedHours[] = {102, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        const QJsonObject m = months[k].toObject();
        EXPECT_EQ(m["month"].toInt(), expectedMonths[k]);
        EXPECT_EQ(m["yearSlot"].toInt(), k == 0 ? 1 : 0);
        EXPECT_EQ(m["hours"].toInt(), expectedHours[k]);
        EXPECT_EQ(m["participated"].toBool(), k == 0 || k == 2 || k == 5);
        EXPECT_EQ(m["auxiliary"].toBool(), k == 1);
        EXPECT_EQ(m["late"].toBool(), k == 1);
        EXPECT_EQ(m["note"].toString(), k == 1 ? QString("Escuela, \"aula\" B") : QString());
        EXPECT_EQ(m["credit"].toInt(), 0);
    }
    EXPECT_EQ(months[0].toObject()["studies"].toInt(), 2);

    const QJsonObject jose = Json({"history", file, "--publisher", "2"});
    EXPECT_EQ(jose["displayName"].toString(), QString::fromUtf8("José Muñoz"));
    EXPECT_EQ(jose["activity"].toString(), QString("active"));
    EXPECT_EQ(jose["months"].toArray()[0].toObject()["credit"].toInt(), 10);
    EXPECT_EQ(jose["months"].toArray()[1].toObject()["credit"].toInt(), 11); // low byte of 0x010B

    EXPECT_EQ(Json({"history", file, "--publisher", "3"})["activity"].toString(), QString("inactive"));
}

TEST_F(HistoryCommandsTest, SummaryOfTheReportMonthAndOfAnother)
{
    const QJsonObject january = Json({"summary", file});
    const QJsonObject expected{
        {"month", 0},           {"yearSlot", 1},          {"publishers", 3},      {"reported", 2},
        {"notReported", 1},     {"participated", 2},      {"auxiliaryPioneers", 0}, {"regularPioneers", 1},
        {"specialPioneers", 0}, {"hours", QJsonObject{{"auxiliary", 0}, {"regular", 60}, {"special", 0}}},
        {"credit", 10},         {"studies", 5},
    };
    EXPECT_EQ(january, expected);

    // December in the report's own slot 1: Ana's cell only, no participation.
    const QJsonObject december = Json({"summary", file, "--month", "11"});
    EXPECT_EQ(december["month"].toInt(), 11);
    EXPECT_EQ(december["yearSlot"].toInt(), 1);
    EXPECT_EQ(december["participated"].toInt(), 0);
    EXPECT_EQ(december["auxiliaryPioneers"].toInt(), 0);
    EXPECT_EQ(december["regularPioneers"].toInt(), 1);
    EXPECT_EQ(december["hours"].toObject()["regular"].toInt(), 0);
}

// The file rekol-cli writes is the one the program writes for the same group
// and period: one implementation behind both.
TEST_F(HistoryCommandsTest, ExportWritesTheProgramsCsv)
{
    const QString out = dir.filePath("Enero.csv");
    const CliRun run = RunCli({"export", file, "-o", out, "--today", kToday});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());

    const QDate today(2025, 2, 10);
    GroupData group;
    group.DeriveReportPeriod(today);
    ASSERT_EQ(GroupFile(file).Read().ApplyTo(group, today), LoadStatus::Loaded);
    ASSERT_EQ(group.yearSlot, 1);
    EXPECT_EQ(ReadAll(out), MonthCsv(group, 0, today));
    const QList<QByteArray> lines = ReadAll(out).split('\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[1], QByteArray("Ruiz,Ana,S\xC3\xAD,102,0,2,No,No,,irregular,S\xC3\xAD\r"));
    EXPECT_EQ(lines[2], QByteArray("Mu\xC3\xB1oz,Jos\xC3\xA9,S\xC3\xAD,60,10,3,No,No,,activo,S\xC3\xAD\r"));
    EXPECT_EQ(lines[3], QByteArray("Vega,Luis,,,,,,No,,inactivo,No\r")) << "not reported: no figures";

    const QString december = dir.filePath("Diciembre.csv");
    ASSERT_EQ(RunCli({"export", "--month=11", file, "-o", december, "--today", kToday}).exitCode, 0);
    EXPECT_EQ(ReadAll(december), MonthCsv(group, 11, today));
}

TEST_F(HistoryCommandsTest, RefusalsExit2WithAReason)
{
    const QString out = dir.filePath("x.csv");
    struct Case {
        QStringList args;
        QString reason; // how the line on stderr begins
    };
    const Case cases[] = {
        {{"history", file}, "history needs --publisher"},
        {{"history", file, "--publisher", "4"}, "record 4 is out of range"},
        {{"history", file, "--publisher", "0"}, "--publisher needs"},
        {{"summary", file, "--month", "12"}, "--month needs"},
        {{"export", file}, "export needs -o"},
        {{"export", file, "-o", out, "--month", "x"}, "--month needs"},
        {{"export", file, "-o", dir.filePath("no/such/folder/x.csv")}, "no se pudo escribir"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char('|')).toStdString());
        const CliRun run = RunCliInProcess(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith(c.reason)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(HistoryCommandsTest, HelpNamesTheThreeCommands)
{
    const QString help = RunCliInProcess({"--help"}).out;
    for (const QString& usage : {QString("history FILE --publisher I"), QString("summary FILE [--month M] [--service-year]"),
                                 QString("export FILE -o OUT.csv [--month M]")}) {
        EXPECT_TRUE(help.contains("  " + usage + "\n")) << usage.toStdString();
        const CliRun run = RunCliInProcess({usage.section(' ', 0, 0), "--help"});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out.section('\n', 0, 0), "Usage: rekol-cli " + usage);
    }
}
