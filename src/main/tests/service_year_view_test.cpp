/*
 * Builds a group file in memory, loads it, and checks the service-year table made from it: the
 * title, the headings, one row per month from September to the report month, the tab-separated
 * text, and months that are no longer held. A last test checks how tenths are written with a
 * decimal comma. Each fixture test calls Load first. Load reads the built bytes through a QBuffer,
 * then sets the report month and year slot, and keeps the day the view is made against.
 */
#include "data/builder/group_builder.h"
#include "data/group_file.h"
#include "main/month_views.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace rekol;

namespace {

class ServiceYearViewTest : public ::testing::Test {
protected:
    void Load(const GroupBuilder& builder, int reportMonth, int yearSlot, QDate today)
    {
        QByteArray bytes = builder.Build();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        ASSERT_EQ(GroupFile::Read(buffer, "/grupos/Grupo5.k09").ApplyTo(group, QDate::currentDate()), LoadStatus::Loaded);
        // These are set after ApplyTo, so they replace whatever the file gave the group.
        group.reportMonth = static_cast<std::uint8_t>(reportMonth);
        group.yearSlot = static_cast<std::uint8_t>(yearSlot);
        today_ = today;
    }

    GroupData group;
    QDate today_;
};

// This is the heading line as Text() writes it, all on one line and joined by tabs. In
// view.headings, the second heading is "Han\ninformado" with a line break.
const QString kHeadings = QString::fromUtf8(
    "Mes\tHan informado\tHoras de precursores auxiliares\tHoras de precursores regulares\t"
    "Horas de precursores especiales\tCursos bíblicos\tCursos por publicador\tHoras por precursor auxiliar\t"
    "Horas por precursor regular\tHoras por precursor especial\n");
// Text() writes this note after the last row.
const QString kAveragesNote = QString::fromUtf8(
    "Los promedios son por publicador que informó en el mes; los de horas, por precursor de esa clase que "
    "informó.\n");

} // namespace

// February 2024: September to December in slot 1, January and February in
// slot 0. Figures counted by hand; an average nobody counts in is empty.
TEST_F(ServiceYearViewTest, RowsFromSeptemberToTheReportMonth)
{
    GroupBuilder b(5, 1);
    b.AddPublisher("Ana", "Ruiz").Report(8, 1, true, 2).Report(1, 0, true, 1);
    b.AddPublisher(QString::fromUtf8("José"), QString::fromUtf8("Muñoz"))
        .StatusAll(StatusRegularPioneer)
        .Report(8, 1, true, 0, 50)
        .Report(0, 0, true, 0, 70)
        .Report(1, 0, true, 2, 52);
    b.AddPublisher("Luis", "Abad").Status(11, 1, StatusAuxPioneer).Report(11, 1, true, 0, 30);
    // Months count from 0 (8 is September, 11 is December, 1 is February), so report month 1 in
    // slot 0 gives six rows, September to February.
    Load(b, 1, 0, QDate(2024, 3, 12));

    const ServiceYearView view = MakeServiceYearView(group, today_);
    EXPECT_EQ(view.title, QString::fromUtf8("Año de servicio 2024"));
    ASSERT_EQ(view.headings.size(), ServiceYearColumnCount);
    EXPECT_EQ(view.headings[ServiceYearReportedColumn], QString("Han\ninformado"));
    ASSERT_EQ(view.rows.size(), 6u);
    // Ana and José reported, so the count is 2. Their courses are 2 + 0 = 2, and 2 / 2 publishers
    // gives "1,0". José alone gives 50 regular hours, "50,0" a head. Nobody counts toward the
    // auxiliary or special averages, so those cells are empty.
    EXPECT_EQ(view.rows[0], (QStringList{"Septiembre", "2", "0", "50", "0", "2", "1,0", "", "50,0", ""}));
    // Only Luis, an auxiliary pioneer from December, reported: 30 hours and 0 courses over 1
    // publisher gives "0,0".
    EXPECT_EQ(view.rows[3], (QStringList{"Diciembre", "1", "30", "0", "0", "0", "0,0", "30,0", "", ""}));
    EXPECT_EQ(view.Text(), QString::fromUtf8("Año de servicio 2024\n") + kHeadings +
                               "Septiembre\t2\t0\t50\t0\t2\t1,0\t\t50,0\t\n"
                               "Octubre\t0\t0\t0\t0\t0\t\t\t\t\n"
                               "Noviembre\t0\t0\t0\t0\t0\t\t\t\t\n"
                               "Diciembre\t1\t30\t0\t0\t0\t0,0\t30,0\t\t\n"
                               "Enero\t1\t0\t70\t0\t0\t0,0\t\t70,0\t\n"
                               "Febrero\t2\t0\t52\t0\t3\t1,5\t\t52,0\t\n" +
                               kAveragesNote);
}

// December of the report's own slot seen in October 2024 is December 2022:
// September and October 2022 are gone, and say so instead of showing zeros.
TEST_F(ServiceYearViewTest, MonthsNoLongerHeldSaySo)
{
    GroupBuilder b(5, 9);
    b.AddPublisher("Ana", "Ruiz").Report(8, 0, true, 4).Report(10, 0, true, 1).Report(11, 0, true, 2);
    Load(b, 9, 0, QDate(2024, 11, 5));

    // The view is made from the summary for month 11 (December) instead of from the group and the
    // day.
    const ServiceYearView view = MakeServiceYearView(SummarizeServiceYear(group, 11, today_), group.language);
    EXPECT_EQ(view.title, QString::fromUtf8("Año de servicio 2023"));
    ASSERT_EQ(view.rows.size(), 4u);
    // A month that is no longer held has only two cells: its name and "no disponible".
    EXPECT_EQ(view.rows[0], (QStringList{"Septiembre", "no disponible"}));
    EXPECT_EQ(view.rows[1], (QStringList{"Octubre", "no disponible"}));
    EXPECT_EQ(view.rows[2], (QStringList{"Noviembre", "1", "0", "0", "0", "1", "1,0", "", "", ""}));
    EXPECT_TRUE(view.Text().contains("\nSeptiembre\tno disponible\nOctubre\tno disponible\nNoviembre\t1\t"));
}

// FormatTenths takes a count of tenths: 23 gives "2,3" and 1300 gives "130,0".
TEST(ServiceYearView, TenthsWithTheDecimalComma)
{
    EXPECT_EQ(FormatTenths(0), QString("0,0"));
    EXPECT_EQ(FormatTenths(7), QString("0,7"));
    EXPECT_EQ(FormatTenths(23), QString("2,3"));
    EXPECT_EQ(FormatTenths(1300), QString("130,0"));
}
