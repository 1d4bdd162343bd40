#include "data/csv_export.h"
#include "group_fixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace rekol;

namespace {

constexpr int kMarch = 2;

// The rows of a CSV file as Python's csv module reads them.
QList<QStringList> ReadWithPython(const QString& path)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    EXPECT_FALSE(python.isEmpty()) << "python3 is needed to read the file back";
    QProcess p;
    p.start(python, {QStringLiteral("-c"),
                     QStringLiteral("import csv, json, sys\n"
                                    "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                                    "    json.dump(list(csv.reader(f)), sys.stdout)\n"),
                     path});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QList<QStringList> rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue& field : row.toArray())
            fields << field.toString();
        rows << fields;
    }
    return rows;
}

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

// Names with commas, quotes and accents survive a spreadsheet's reading.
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
    Load(b, kMarch, 0);

    const QString path = dir.filePath("Marzo.csv");
    QString error;
    ASSERT_TRUE(ExportMonthCsv(group, kMarch, path, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 4);

    const QList<QStringList> rows = ReadWithPython(path);
    const QList<QStringList> expected = {
        {"Apellido", "Nombre", "Participó", "Horas", "Crédito", "Cursos bíblicos", "Precursor auxiliar", "Tardío",
         "Nota", "Actividad"},
        {"Ruiz, Jr.", "Ana \"Anita\"", "Sí", "0", "0", "2", "No", "No", "Enfermo, \"en casa\"", "inactivo"},
        {"Muñoz", "José", "Sí", "52", "15", "3", "No", "No", "", "activo"},
        {"Domínguez", "Ángel", "No", "15", "0", "0", "Sí", "Sí", "", "irregular"},
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(CsvExportTest, AFailedWriteSaysWhyAndLeavesNoFile)
{
    GroupBuilder b(5, kMarch);
    b.AddPublisher("Ana", "Ruiz");
    Load(b, kMarch, 0);
    const QString path = dir.filePath("no/such/folder/Marzo.csv");
    QString error;
    EXPECT_FALSE(ExportMonthCsv(group, kMarch, path, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}
