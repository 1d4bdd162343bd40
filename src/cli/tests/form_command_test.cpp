/*
 * Runs rekol-cli form as a process of its own on a group of 33 publishers. The first of them is
 * José, with two phones and reports. It checks the PDF that form writes, the trace of its drawing
 * calls, and the requests it refuses. Every run passes --today 2024-04-10, so the form is for
 * March unless --month says otherwise. The PDF's text is read with pdftotext when it is on the
 * PATH, and those text checks are skipped otherwise.
 */
#include "data/builder/group_builder.h"
#include "testing/cli_runner.h"
#include "testing/read_all.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rekol;
using test::CliRun;
using test::ReadAll;
using test::RunCli;

namespace {

// The text of a PDF, or nothing when poppler's pdftotext is missing.
std::optional<QString> PdfText(const QString& pdf)
{
    // findExecutable searches the PATH; an empty result means the tool is absent, and the caller
    // then skips its text checks.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return std::nullopt;
    QProcess p;
    // -layout keeps the page layout, and "-" sends the text to stdout. pdftotext ends each page
    // with a form feed, which the first test counts.
    p.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class FormCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = dir.filePath(QStringLiteral("Grupo.k09"));
        GroupBuilder b(7, 2);
        b.AddPublisher(QString::fromUtf8("José"), QString::fromUtf8("Muñoz"))
            .Phones(QStringLiteral("555 1234"), QStringLiteral("555 9876"))
            .Report(2, 0, true, 2, 30)
            .Report(2, 1, true, 2, 30)
            .Report(0, 0, true, 1, 0)
            .Report(0, 1, true, 1, 0);
        // Adds publishers P2 X to P33 X after José; the tests expect these 33 rows to take two
        // pages.
        for (int i = 2; i <= 33; ++i)
            b.AddPublisher(QStringLiteral("P%1").arg(i), QStringLiteral("X"));
        ASSERT_TRUE(b.WriteTo(file));
    }

    QStringList Args(const QStringList& more) const
    {
        return QStringList{QStringLiteral("form"), file, QStringLiteral("--today"), QStringLiteral("2024-04-10")} +
               more;
    }

    QTemporaryDir dir;
    QString file;
};

TEST_F(FormCommandTest, WritesThePdfAndLeavesTheGroupFileAlone)
{
    const QByteArray before = ReadAll(file);
    const QString pdf = dir.filePath(QStringLiteral("form.pdf"));
    const CliRun run = RunCli(Args({QStringLiteral("-o"), pdf}));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QString());
    EXPECT_TRUE(ReadAll(pdf).startsWith("%PDF-"));
    EXPECT_EQ(ReadAll(file), before);
    const std::optional<QString> text = PdfText(pdf);
    // The PDF header and the untouched group file are checked before this point, so those checks
    // count even when the text checks are skipped.
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(text->contains(QStringLiteral("Lista para recoger informes - Marzo")));
    EXPECT_TRUE(text->contains(QStringLiteral("Grupo #7")));
    EXPECT_TRUE(text->contains(QString::fromUtf8("José Muñoz")));
    EXPECT_TRUE(text->contains(QStringLiteral("555 9876")));
    EXPECT_TRUE(text->contains(QStringLiteral("P33 X")));
    EXPECT_EQ(text->count(QLatin1Char('\f')), 2); // two pages
}

TEST_F(FormCommandTest, TraceHoldsTheDrawingCallsInDevicePixels)
{
    const QString pdf = dir.filePath(QStringLiteral("form.pdf"));
    const QString trace = dir.filePath(QStringLiteral("form.txt"));
    // --dpi 96 sets the device pixels used in the trace, and --month 0 turns the title to Enero.
    const CliRun run = RunCli(Args({QStringLiteral("--dpi"), QStringLiteral("96"), QStringLiteral("-o"), pdf,
                                    QStringLiteral("--trace"), trace, QStringLiteral("--month"), QStringLiteral("0")}));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<QByteArray> lines = ReadAll(trace).split('\n');
    ASSERT_GT(lines.size(), 12);
    // Each trace line is one drawing call. "page" starts a page; "text" gives x, y, an alignment,
    // a number, a weight and the quoted UTF-8 string; "line" gives two points and one more number.
    EXPECT_EQ(lines[0], "page");
    EXPECT_EQ(lines[1], "text 48 48 left 140 bold \"Lista para recoger informes - Enero\"");
    EXPECT_EQ(lines[2], "text 48 80 left 120 bold \"Grupo #7  \"");
    EXPECT_EQ(lines[10], "text 48 147 left 100 normal \"Jos\xC3\xA9 Mu\xC3\xB1oz\"");
    EXPECT_EQ(lines[11], "text 240 141 left 80 normal \"555 1234\"");
    EXPECT_EQ(lines[12], "text 259 152 left 80 normal \"555 9876\"");
    EXPECT_TRUE(lines.contains("text 451 147 right 100 normal \"1\""));
    EXPECT_TRUE(lines.contains("line 44 908 737 908 2"));
    EXPECT_EQ(lines.count("page"), 2);
}

// Each bad request must exit with 2, name its cause in one stderr line and leave no PDF. The
// requests are: no -o, --dpi 0, --month 12, a missing group file, and an output folder that does
// not exist.
TEST_F(FormCommandTest, RefusesBadRequests)
{
    const QString pdf = dir.filePath(QStringLiteral("form.pdf"));
    struct Case {
        QStringList args;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {{QStringLiteral("form"), file}, 2, "-o"},
        {Args({QStringLiteral("-o"), pdf, QStringLiteral("--dpi"), QStringLiteral("0")}), 2, "--dpi"},
        {Args({QStringLiteral("-o"), pdf, QStringLiteral("--month"), QStringLiteral("12")}), 2, "--month"},
        {{QStringLiteral("form"), dir.filePath(QStringLiteral("none.k09")), QStringLiteral("-o"), pdf}, 2, "cannot open"},
        {Args({QStringLiteral("-o"), dir.filePath(QStringLiteral("no/such/dir/form.pdf"))}), 2, "no se pudo escribir"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.err.contains(QLatin1String(c.message))) << run.err.toStdString();
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

} // namespace
