// rekol-cli speaks the system's language in its messages, its printed form
// and the words of its CSV, as rekol does; the JSON scripts read, and the
// CSV's columns, are the same in every language.
#include "data/builder/group_builder.h"
#include "testing/cli_runner.h"
#include "testing/read_all.h"
#include "testing/read_csv.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

using namespace rekol;
using test::CliRun;
using test::ReadAll;
using test::ReadCsvWithPython;
using test::RunCli;

namespace {

const QString kToday = QStringLiteral("2024-04-10"); // report month March

class LanguageCliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Ana reported March; José took part in each of the six months
        // before (February .. September of the year before, in slot 1), Luis
        // only in February.
        GroupBuilder b(5, 2);
        b.AddPublisher(QStringLiteral("Ana"), QStringLiteral("Ruiz")).Report(2, 0, true, 1, 10);
        PublisherBuilder jose = b.AddPublisher(QString::fromUtf8("José"), QString::fromUtf8("Muñoz"));
        const std::pair<int, int> sixMonths[] = {{1, 0}, {0, 0}, {11, 1}, {10, 1}, {9, 1}, {8, 1}};
        for (const auto& [m, slot] : sixMonths)
            jose.Report(m, slot, true, 0);
        b.AddPublisher(QStringLiteral("Luis"), QStringLiteral("Gil")).Report(1, 0, true, 0);
        ASSERT_TRUE(b.WriteTo(file));
    }

    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("Grupo.k09"));
};

} // namespace

TEST_F(LanguageCliTest, MessagesAndTheFormFollowTheLanguage)
{
    const QString folder = dir.filePath(QStringLiteral("folder.k09"));
    ASSERT_TRUE(QDir().mkdir(folder));
    struct Case {
        QString language;
        QString refusal;
        QString formTitle;
    };
    const QString spanishRefusal = folder + QString::fromUtf8(" es una carpeta, no un archivo normal.");
    const Case cases[] = {
        {"es", spanishRefusal, "Lista para recoger informes - Marzo"},
        {"en", folder + " is a folder, not a regular file.", "Report Collection Form - March"},
        // No translation: Spanish, the program's own language.
        {"de", spanishRefusal, "Lista para recoger informes - Marzo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language.toStdString());
        const CliRun refused = RunCli({"show", folder}, c.language);
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_TRUE(refused.err.startsWith(c.refusal)) << refused.err.toStdString();

        const QString trace = dir.filePath(c.language + ".txt");
        const CliRun form = RunCli({"form", file, "-o", dir.filePath(c.language + ".pdf"), "--trace", trace,
                                    "--today", kToday},
                                   c.language);
        ASSERT_EQ(form.exitCode, 0) << form.err.toStdString();
        EXPECT_TRUE(ReadAll(trace).contains("\"" + c.formTitle.toUtf8() + "\"")) << c.formTitle.toStdString();
    }
}

TEST_F(LanguageCliTest, TheJsonIsTheSameInEveryLanguage)
{
    const CliRun spanish = RunCli({"show", file, "--today", kToday}, "es");
    ASSERT_EQ(spanish.exitCode, 0) << spanish.err.toStdString();
    const CliRun english = RunCli({"show", file, "--today", kToday}, "en");
    ASSERT_EQ(english.exitCode, 0) << english.err.toStdString();
    EXPECT_EQ(english.out, spanish.out);
}

// The header and the words of the export are the program's language's; the
// columns stand in the same order in every language.
TEST_F(LanguageCliTest, TheCsvSpeaksTheLanguageInTheSameColumns)
{
    const QList<QStringList> spanish = {
        {"Apellido", "Nombre", "Participó", "Horas", "Crédito", "Cursos bíblicos", "Precursor auxiliar", "Tardío",
         "Nota", "Actividad", "Informó"},
        {"Ruiz", "Ana", "Sí", "10", "0", "1", "No", "No", "", "inactivo", "Sí"},
        {"Muñoz", "José", "", "", "", "", "", "No", "", "activo", "No"},
        {"Gil", "Luis", "", "", "", "", "", "No", "", "irregular", "No"},
    };
    const QList<QStringList> english = {
        {"Last name", "First name", "Participated", "Hours", "Credit", "Bible studies", "Auxiliary pioneer", "Late",
         "Note", "Activity", "Reported"},
        {"Ruiz", "Ana", "Yes", "10", "0", "1", "No", "No", "", "inactive", "Yes"},
        {"Muñoz", "José", "", "", "", "", "", "No", "", "active", "No"},
        {"Gil", "Luis", "", "", "", "", "", "No", "", "irregular", "No"},
    };
    // No translation: Spanish, the program's own language.
    const std::pair<QString, QList<QStringList>> cases[] = {{"es", spanish}, {"en", english}, {"de", spanish}};
    for (const auto& [language, rows] : cases) {
        SCOPED_TRACE(language.toStdString());
        const QString csv = dir.filePath(language + ".csv");
        const CliRun run = RunCli({"export", file, "-o", csv, "--today", kToday}, language);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(ReadCsvWithPython(csv), rows);
    }
}

// What rekol-cli says in words of its own, under the program's messages or
// in their place, is in the program's language too.
TEST_F(LanguageCliTest, ItsOwnReasonsFollowTheLanguage)
{
    struct Case {
        QStringList args;
        int exitCode;
        QString spanish; // the start of stderr
        QString english;
    };
    const QString folder = dir.filePath(QStringLiteral("no/such/folder/x.csv"));
    const Case cases[] = {
        {{"remind", file, "--publisher", "1", "--today", kToday}, 4,
         QString::fromUtf8("sin recordatorio para el registro 1: ya informó este mes\n"),
         "no reminder for record 1: already reported for the month\n"},
        {{"remind", file, "--publisher", "2", "--today", kToday}, 4,
         QString::fromUtf8("sin recordatorio para el registro 2: sin una dirección de correo electrónico utilizable\n"),
         "no reminder for record 2: no usable e-mail address\n"},
        {{"export", file, "-o", folder, "--today", kToday}, 2, QString::fromUtf8("no se pudo escribir ") + folder + ": ",
         "cannot write " + folder + ": "},
    };
    for (const Case& c : cases) {
        for (const QString& language : {QStringLiteral("es"), QStringLiteral("en")}) {
            SCOPED_TRACE((language + " " + c.args.join(' ')).toStdString());
            const CliRun run = RunCli(c.args, language);
            EXPECT_EQ(run.exitCode, c.exitCode);
            const QString expected = language == QLatin1String("en") ? c.english : c.spanish;
            EXPECT_TRUE(run.err.startsWith(expected)) << run.err.toStdString();
        }
    }
}
