#include "data/csv_export.h"
#include "group_fixture.h"
#include "testing/read_csv.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace rekol;
using rekol::test::ReadCsvWithPython;

namespace {

constexpr int kMarch = 2;
// March of year slot 0 is March 2026; its reports are being collected.
const QDate kCollecting(2026, 4, 10);

class CsvExportTest : public test::LoadedGroup {
protected:
    QTemporaryDir dir;
};

} // namespace

TEST(CsvRecord, QuotesOnlyWhatNeedsIt)
{
    EXPECT_EQ(CsvRecord({"a", "b c", ""}), QByteArray("a,b c,\r\n"));
    EXPECT_EQ(CsvRecord({"Ruiz, Jr.", "say \"hi\"", "two\nlines"}),
              QByteArray("\"Ruiz, Jr.\",\"say \"\"hi\"\"\",\"two\nlines\"\r\n"));
    EXPECT_EQ(CsvRecord({QString::fromUtf8("Muñoz")}), QByteArray("Mu\xC3\xB1oz\r\n"));
}

// A spreadsheet evaluates a cell that begins with "=", "+", "-" or "@" (also
// after a tab or a carriage return); such a cell is written as text.
TEST(CsvRecord, ACellThatWouldBeAFormulaIsWrittenAsText)
{
    const std::pair<const char*, const char*> cases[] = {
        {"=1+1", "'=1+1"},
        {"+34 555", "'+34 555"},
        {"-Ruiz", "'-Ruiz"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"\r=1", "\"'\r=1\""},
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        // Left as they are: the sign is not the cell's first character, or
        // there is none.
        {"a=b", "a=b"},
        {" =1", " =1"},
        {"1-2", "1-2"},
        {"'=1", "'=1"},
        {"", ""},
    };
    for (const auto& [cell, written] : cases)
        EXPECT_EQ(CsvRecord({QString::fromUtf8(cell)}), QByteArray(written) + "\r\n") << cell;
}

// Names with commas, quotes and accents survive a spreadsheet's reading. A
// publisher who has not reported (Ángel: hours without participation) has no
// figures and says so in the last column, never "No" for participated as one
// who reported without ministry (Eva) does.
TEST_F(CsvExportTest, ReadBackByPythonsCsvModule)
{
    GroupBuilder b(5, kMarch);
    const int note = b.AddNote("Enfermo, \"en casa\"");
    b.AddPublisher("Ana \"Anita\"", "Ruiz, Jr.").Report(kMarch, 0, true, 2).NoteLink(kMarch, 0, note);
    b.AddPublisher("José", "Muñoz")
        .StatusAll(StatusRegularPioneer)
        .Report(kMarch, 0, true, 3, 52)
        .Credit(kMarch, 0, 0x0F0F);
    for (int m : {0, 1, 11, 10, 9, 8})
        b.publishers.back().SetCell(layout::StudyWord, m, m <= 1 ? 0 : 1, layout::ParticipatedBit);
    b.AddPublisher("Ángel", "Domínguez").Status(kMarch, 0, StatusAuxPioneer).Report(kMarch, 0, false, 0, 15)
        .Report(0, 0, true, 0).Late(kMarch);
    const int travelling = b.AddNote("De viaje");
    b.AddPublisher("Eva", "Sanz").NoteLink(kMarch, 0, travelling);
    Load(b, kMarch, 0);

    const QString path = dir.filePath("Marzo.csv");
    QString error;
    ASSERT_TRUE(ExportMonthCsv(group, kMarch, kCollecting, path, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 5);

    const QList<QStringList> rows = ReadCsvWithPython(path);
    const QList<QStringList> expected = {
        {"Apellido", "Nombre", "Participó", "Horas", "Crédito", "Cursos bíblicos", "Precursor auxiliar", "Tardío",
         "Nota", "Actividad", "Informó"},
        {"Ruiz, Jr.", "Ana \"Anita\"", "Sí", "0", "0", "2", "No", "No", "Enfermo, \"en casa\"", "inactivo", "Sí"},
        {"Muñoz", "José", "Sí", "52", "15", "3", "No", "No", "", "activo", "Sí"},
        {"Domínguez", "Ángel", "", "", "", "", "", "Sí", "", "irregular", "No"},
        // Reported with a note, without ministry.
        {"Sanz", "Eva", "No", "0", "0", "0", "No", "No", "De viaje", "inactivo", "Sí"},
    };
    EXPECT_EQ(rows, expected);
}

// Names and notes that a spreadsheet would evaluate are read back as text,
// after the apostrophe that keeps them so.
TEST_F(CsvExportTest, FormulasInNamesAndNotesAreReadBackAsText)
{
    GroupBuilder b(5, kMarch);
    const int hyperlink = b.AddNote("=HYPERLINK(\"http://x.org\",\"ver\")");
    const int sum = b.AddNote("@SUM(1+1)");
    b.AddPublisher("=Ana", "-Ruiz").Report(kMarch, 0, true, 2).NoteLink(kMarch, 0, hyperlink);
    b.AddPublisher("+Luis", "Ortiz").Report(kMarch, 0, true, 1).NoteLink(kMarch, 0, sum);
    Load(b, kMarch, 0);

    const QString path = dir.filePath("Marzo.csv");
    QString error;
    ASSERT_TRUE(ExportMonthCsv(group, kMarch, kCollecting, path, &error)) << error.toStdString();
    const QList<QStringList> rows = ReadCsvWithPython(path);
    ASSERT_EQ(rows.size(), 3);
    // Last name, first name and note of each publisher.
    auto cells = [&](int row) { return QStringList{rows[row][0], rows[row][1], rows[row][8]}.join('|').toStdString(); };
    EXPECT_EQ(cells(1), "'-Ruiz|'=Ana|'=HYPERLINK(\"http://x.org\",\"ver\")");
    EXPECT_EQ(cells(2), "Ortiz|'+Luis|'@SUM(1+1)");
}

// The group's own file, by another spelling of its name or through a link,
// is never replaced by the export.
TEST_F(CsvExportTest, TheOpenGroupFileIsRefusedAndKept)
{
    GroupBuilder b(5, kMarch);
    b.AddPublisher("Ana", "Ruiz");
    b.AddPublisher("Luis", "Ortiz");
    const QString file = dir.filePath("Grupo.k09");
    ASSERT_TRUE(b.WriteTo(file));
    ASSERT_EQ(GroupFile(file).Read().ApplyTo(group, QDate::currentDate()), LoadStatus::Loaded);
    ASSERT_TRUE(QFile::link(file, dir.filePath("Grupo.csv")));
    const QByteArray before = b.Build();
    for (const QString& path : {file, dir.path() + "/./Grupo.k09", dir.filePath("Grupo.csv")}) {
        QString error;
        EXPECT_FALSE(ExportMonthCsv(group, kMarch, kCollecting, path, &error)) << path.toStdString();
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        QFile kept(file);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), before);
    }
    EXPECT_TRUE(QFileInfo(dir.filePath("Grupo.csv")).isSymLink());
}

TEST_F(CsvExportTest, AFailedWriteSaysWhyAndLeavesNoFile)
{
    GroupBuilder b(5, kMarch);
    b.AddPublisher("Ana", "Ruiz");
    Load(b, kMarch, 0);
    const QString path = dir.filePath("no/such/folder/Marzo.csv");
    QString error;
    EXPECT_FALSE(ExportMonthCsv(group, kMarch, kCollecting, path, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}
