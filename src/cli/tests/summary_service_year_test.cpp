// rekol-cli summary --service-year: the months of the service year so far as
// the program counts them, through the real rekol-cli.
#include "cli/tests/cli_in_process.h"
#include "data/builder/group_builder.h"
#include "testing/cli_runner.h"
#include "testing/read_all.h"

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

// A March file collected in April 2025 (year slot 1): the service year 2025
// runs from September 2024 (slot 0) to March 2025 (slot 1). José, a regular
// pioneer, also reported April and August 2023, and Ana September 2023 (all
// slot 1): cells of other years, which the service year 2025 leaves out.
GroupBuilder MarchGroup()
{
    GroupBuilder b(5, 2);
    b.AddPublisher("Ana", "Ruiz")
        .Report(8, 0, true, 1)
        .Report(11, 0, true, 2)
        .Report(1, 1, true, 1)
        .Report(2, 1, true, 3)
        .Report(8, 1, true, 7);
    PublisherBuilder jose = b.AddPublisher(QString::fromUtf8("José"), QString::fromUtf8("Muñoz"));
    jose.StatusAll(StatusRegularPioneer);
    jose.Report(8, 0, true, 0, 50).Credit(8, 0, 4).Report(9, 0, true, 0, 48).Report(10, 0, true, 0, 55);
    jose.Report(11, 0, true, 0, 60).Report(0, 1, true, 2, 52).Report(1, 1, true, 0, 47);
    jose.Report(2, 1, true, 0, 51).Credit(2, 1, 10);
    jose.Report(3, 1, true, 0, 40).Report(7, 1, true, 0, 44);
    b.AddPublisher("Luis", "Abad").Status(2, 1, StatusAuxPioneer).Report(2, 1, true, 0, 30);
    b.AddPublisher("Eva", "Soto").StatusAll(StatusSpecialPioneer).Report(9, 0, true, 5, 130).Report(2, 1, true, 0, 125);
    b.AddPublisher("Marta", "Molina").NoteLink(0, 1, b.AddNote("Enferma"));
    return b;
}

const QString kToday = QStringLiteral("2025-04-10");

// One month as summary prints it, for this group of five with one regular
// and one special pioneer every month.
QJsonObject Month(int month, int slot, int reported, int participated, int auxiliary, const QJsonArray& hours,
                  int credit, int studies)
{
    return {{"month", month},
            {"yearSlot", slot},
            {"publishers", 5},
            {"reported", reported},
            {"notReported", 5 - reported},
            {"participated", participated},
            {"auxiliaryPioneers", auxiliary},
            {"regularPioneers", 1},
            {"specialPioneers", 1},
            {"hours", QJsonObject{{"auxiliary", hours[0]}, {"regular", hours[1]}, {"special", hours[2]}}},
            {"credit", credit},
            {"studies", studies},
            {"available", true}};
}

class ServiceYearCliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = dir.filePath("Grupo.k09");
        ASSERT_TRUE(MarchGroup().WriteTo(file));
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

// Counted by hand from the builder's calls above.
TEST_F(ServiceYearCliTest, TheServiceYearSoFarCrossesTheSlots)
{
    const QJsonObject o = Json({"summary", file, "--service-year"});
    const QJsonArray expected{
        Month(8, 0, 2, 2, 0, {0, 50, 0}, 4, 1),     Month(9, 0, 2, 2, 0, {0, 48, 130}, 0, 5),
        Month(10, 0, 1, 1, 0, {0, 55, 0}, 0, 0),    Month(11, 0, 2, 2, 0, {0, 60, 0}, 0, 2),
        Month(0, 1, 2, 1, 0, {0, 52, 0}, 0, 2),     Month(1, 1, 2, 2, 0, {0, 47, 0}, 0, 1),
        Month(2, 1, 4, 4, 1, {30, 51, 125}, 10, 3),
    };
    EXPECT_EQ(o, (QJsonObject{{"serviceYear", 2025}, {"months", expected}}));

    // The report month is the month's own summary.
    QJsonObject march = Json({"summary", file});
    march["available"] = true;
    EXPECT_EQ(march, expected.last().toObject());
}

// --month takes the month in the year slot of show, as summary --month does:
// August of slot 1 is August 2023, whose service year began in September
// 2022. The file still holds the 24 months up to March 2025, so April to
// August 2023 (slot 1 after March); September 2022 to March 2023 are gone.
TEST_F(ServiceYearCliTest, MonthsNoLongerHeldAreNotAvailable)
{
    const QJsonObject o = Json({"summary", "--month", "7", file, "--service-year"});
    EXPECT_EQ(o["serviceYear"].toInt(), 2023);
    const QJsonArray months = o["months"].toArray();
    ASSERT_EQ(months.size(), 12);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const int month = (8 + i) % 12;
        EXPECT_EQ(months[i].toObject(),
                  (QJsonObject{{"month", month}, {"yearSlot", month >= 8 ? 0 : 1}, {"available", false}}));
    }
    for (int i = 7; i < 12; ++i) {
        SCOPED_TRACE(i);
        const QJsonObject m = months[i].toObject();
        EXPECT_EQ(m["month"].toInt(), i - 4);
        EXPECT_EQ(m["yearSlot"].toInt(), 1);
        EXPECT_TRUE(m["available"].toBool());
        EXPECT_EQ(m["publishers"].toInt(), 5);
    }
    EXPECT_EQ(months[7].toObject()["hours"].toObject()["regular"].toInt(), 40);
    EXPECT_EQ(months[11].toObject()["hours"].toObject()["regular"].toInt(), 44);
    EXPECT_EQ(months[11].toObject()["reported"].toInt(), 1);
}

TEST_F(ServiceYearCliTest, TheOptionTwiceIsRefused)
{
    const CliRun run = RunCli({"summary", file, "--service-year", "--service-year", "--today", kToday});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
}
