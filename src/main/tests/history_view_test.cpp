/*
 * Tests that build a group file in memory with GroupBuilder, read it through GroupFile into a
 * GroupData, and check the texts of the history dialog, the month summary and the activity line,
 * in Spanish and, with translators installed, in English, along with the path offered for export.
 * Each test loads through the fixture's Load, which pins the report month and year slot after
 * reading, so the expected month names do not depend on the day the tests run.
 */
#include "data/builder/group_builder.h"
#include "data/group_file.h"
#include "main/history_view.h"
#include "main/month_views.h"
#include "testing/languages.h"

#include <QBuffer>
#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace rekol;

namespace {

// Months count from 0 for January, so 2 is March; as the rows below show, 1 is February, 8
// September and 10 November.
constexpr int kMarch = 2;
// March of year slot 0 is March 2026; its reports are being collected.
const QDate kCollecting(2026, 4, 10);

// Holds the one GroupData that the views under test read.
class HistoryViewTest : public ::testing::Test {
protected:
    void Load(const GroupBuilder& builder)
    {
        // The bytes stay in memory; the path is only the name handed to Read.
        QByteArray bytes = builder.Build();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        // ApplyTo is given the real current date, so the two fields below are overwritten
        // afterwards to make every view work on March of slot 0.
        ASSERT_EQ(GroupFile::Read(buffer, "/grupos/Grupo5.k09").ApplyTo(group, QDate::currentDate()), LoadStatus::Loaded);
        group.reportMonth = kMarch;
        group.yearSlot = 0;
    }

    GroupData group;
};

} // namespace

// The dialog's texts: the title with the given name first, the month names
// newest first, "Sí"/"No" for participation, empty cells for 0 and false,
// and "sin informe" without figures for a month not reported (November's
// hours without participation are no report), never "No".
TEST_F(HistoryViewTest, RowsOfTheTwelveMonths)
{
    GroupBuilder b(5, kMarch);
    // Report takes month, year slot, participation, studies and hours: Report(kMarch, 0, true, 3,
    // 52) becomes row 0 with "Sí", "52" hours and "3" studies, while Report(10, 1, false, 0, 12)
    // is November of slot 1 with hours but no participation, so it shows as "sin informe".
    b.AddPublisher("José", "Muñoz")
        .StatusAll(StatusRegularPioneer)
        .Report(kMarch, 0, true, 3, 52)
        .Credit(kMarch, 0, 15)
        .NoteLink(kMarch, 0, b.AddNote("Escuela de precursores"))
        .Status(1, 0, StatusAuxPioneer)
        .Report(1, 0, true, 0, 30)
        .Late(1)
        .NoteLink(0, 0, b.AddNote("Enfermo"))
        .Report(10, 1, false, 0, 12)
        .Late(10)
        .Report(8, 1, true, 1);
    Load(b);
    // Record 1 is the first publisher added, José.
    const HistoryView view = MakeHistoryView(group, 1, kCollecting);
    EXPECT_EQ(view.title, QString::fromUtf8("Historial - José Muñoz"));
    EXPECT_EQ(view.headings, (QStringList{"Mes", "Particip.", "Horas", QString::fromUtf8("Crédito"), "Cr.Bi.", "PAux",
                                          QString::fromUtf8("Tardío"), "Notas", "Actividad"}));
    // Twelve rows, newest first: row 0 is March of slot 0 and row 11 is April of the year before.
    ASSERT_EQ(view.rows.size(), 12u);
    EXPECT_EQ(view.rows[0], (QStringList{"Marzo", QString::fromUtf8("Sí"), "52", "15", "3", "", "",
                                         "Escuela de precursores", ""}));
    EXPECT_EQ(view.rows[1],
              (QStringList{"Febrero", QString::fromUtf8("Sí"), "30", "", "", QString::fromUtf8("Sí"),
                           QString::fromUtf8("Sí"), "", ""}));
    EXPECT_EQ(view.rows[2], (QStringList{"Enero", "No", "", "", "", "", "", "Enfermo", ""}));
    // December has no report call at all.
    EXPECT_EQ(view.rows[3], (QStringList{"Diciembre", "sin informe", "", "", "", "", "", "", ""}));
    EXPECT_EQ(view.rows[4], (QStringList{"Noviembre", "sin informe", "", "", "", "", QString::fromUtf8("Sí"), "", ""}));
    EXPECT_EQ(view.rows[6][HistoryMonthColumn], QString("Septiembre"));
    EXPECT_EQ(view.rows[6][HistoryStudiesColumn], QString("1"));
    // September's report made him irregular; February's kept him so.
    EXPECT_EQ(view.rows[6][HistoryChangeColumn], QString::fromUtf8("pasó a irregular"));
    EXPECT_EQ(view.rows[11][HistoryMonthColumn], QString("Abril"));
    for (const QStringList& row : view.rows)
        EXPECT_EQ(row.size(), HistoryColumnCount);
    // Of the six months from September to February, only September and February count; November's
    // hours without participation do not.
    EXPECT_EQ(view.activityText, QString::fromUtf8("Irregular: participó en 2 de los seis meses anteriores a Marzo."));
}

TEST_F(HistoryViewTest, ActivityInWords)
{
    GroupBuilder b(5, kMarch);
    b.AddPublisher("Ana", "Ruiz");
    Load(b);
    // The third argument is the count of months shared in: 6 reads as "cada uno" and 0 as
    // "ninguno".
    EXPECT_EQ(ActivityText(group, Activity::Active, 6, 1),
              QString::fromUtf8("Activo: participó en cada uno de los seis meses anteriores a Marzo."));
    EXPECT_EQ(ActivityText(group, Activity::Inactive, 0, 1),
              QString::fromUtf8("Inactivo: no participó en ninguno de los seis meses anteriores a Marzo."));
}

TEST_F(HistoryViewTest, SummaryLinesAndTheirText)
{
    GroupBuilder b(5, kMarch);
    b.AddPublisher("Ana", "Ruiz").Report(kMarch, 0, true, 2);
    b.AddPublisher("Luis", "Abad").Status(kMarch, 0, StatusAuxPioneer).Report(kMarch, 0, true, 1, 30);
    b.AddPublisher("Eva", "Soto");
    Load(b);
    // Expected figures: three publishers with Eva unreported, 30 auxiliary pioneer hours from
    // Luis, and 2 + 1 = 3 studies.
    const SummaryView view = MakeSummaryView(group);
    EXPECT_EQ(view.title, QString("Resumen del mes - Marzo"));
    // The lines follow the order of Text(), so index 7 is the auxiliary pioneer hours and index 11
    // the studies.
    ASSERT_EQ(view.lines.size(), 12u);
    EXPECT_EQ(view.lines[0], std::pair(QString("Publicadores"), 3));
    EXPECT_EQ(view.lines[2], std::pair(QString("Sin informar"), 1));
    EXPECT_EQ(view.lines[7], std::pair(QString("Horas de precursores auxiliares"), 30));
    EXPECT_EQ(view.lines[11], std::pair(QString::fromUtf8("Cursos bíblicos"), 3));
    EXPECT_EQ(view.Text(), QString::fromUtf8("Resumen del mes - Marzo\n"
                                             "Publicadores: 3\n"
                                             "Han informado: 2\n"
                                             "Sin informar: 1\n"
                                             "Participaron en el ministerio: 2\n"
                                             "Precursores auxiliares: 1\n"
                                             "Precursores regulares: 0\n"
                                             "Precursores especiales: 0\n"
                                             "Horas de precursores auxiliares: 30\n"
                                             "Horas de precursores regulares: 0\n"
                                             "Horas de precursores especiales: 0\n"
                                             "Horas de crédito: 0\n"
                                             "Cursos bíblicos: 3\n"));
}

// The English program's history and summary speak English, a month not
// reported included.
TEST_F(HistoryViewTest, TheHistoryAndTheSummaryInEnglish)
{
    // Translators are installed into the application.
    int argc = 1;
    char name[] = "rekol_main_tests";
    char* argv[] = {name, nullptr};
    // Lives until the end of the test, since the translators are installed into it.
    const QCoreApplication app(argc, argv);
    // Switches back to Spanish in the destructor, so later tests still see Spanish even when an
    // ASSERT below returns early.
    struct InEnglish {
        InEnglish() { EXPECT_TRUE(test::UseLanguage("en")); }
        ~InEnglish() { EXPECT_TRUE(test::UseLanguage("es")); }
    } english;
    GroupBuilder b(5, kMarch);
    // January is shared in without hours, and February is late with hours but no participation, so
    // it reads "not reported"; that leaves January as the one month counted in the activity line.
    b.AddPublisher("Ana", "Ruiz").Report(kMarch, 0, true, 2).Report(0, 0, true, 0).Late(1).Report(1, 0, false, 0, 5);
    b.AddPublisher("Eva", "Soto");
    Load(b);
    const HistoryView history = MakeHistoryView(group, 1, kCollecting);
    EXPECT_EQ(history.headings, (QStringList{"Month", "Shared", "Hours", "Credit", "Studies", "AuxP", "Late", "Notes", "Activity"}));
    ASSERT_EQ(history.rows.size(), 12u);
    EXPECT_EQ(history.rows[0], (QStringList{"March", "Yes", "", "", "2", "", "", "", ""}));
    EXPECT_EQ(history.rows[1], (QStringList{"February", "not reported", "", "", "", "", "Yes", "", ""}));
    EXPECT_EQ(history.rows[2], (QStringList{"January", "Yes", "", "", "", "", "", "", "became irregular"}));
    EXPECT_EQ(history.activityText, QString("Irregular: shared in the ministry in 1 of the six months before March."));

    const SummaryView summary = MakeSummaryView(group);
    // The 2 Bible studies are Ana's March studies; Eva has no report.
    EXPECT_EQ(summary.Text(), QString("Month Summary - March\n"
                                      "Publishers: 2\n"
                                      "Reported: 1\n"
                                      "Not reported: 1\n"
                                      "Shared in the ministry: 1\n"
                                      "Auxiliary pioneers: 0\n"
                                      "Regular pioneers: 0\n"
                                      "Special pioneers: 0\n"
                                      "Auxiliary pioneer hours: 0\n"
                                      "Regular pioneer hours: 0\n"
                                      "Special pioneer hours: 0\n"
                                      "Credit hours: 0\n"
                                      "Bible studies: 2\n"));
}

TEST_F(HistoryViewTest, ExportIsOfferedBesideTheGroupFile)
{
    Load(GroupBuilder(5, kMarch));
    group.groupPath = "/grupos/Grupo5.k09";
    // Offered in the group file's folder: its base name, a dash, the report month's name and
    // ".csv".
    EXPECT_EQ(DefaultExportPath(group), QString("/grupos/Grupo5-Marzo.csv"));
}
