// How rekol-cli reads its command line: --help, --version, --opt=value, and
// the option values it refuses before anything runs.
#include "cli/tests/cli_in_process.h"
#include "data/builder/group_builder.h"
#include "res/version.h"
#include "testing/cli_runner.h"
#include "testing/read_all.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rekol;
using rekol::test::CliRun;
using rekol::test::ReadAll;
using rekol::test::RunCli;
using rekol::test::RunCliInProcess;

namespace {

class CliOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Three publishers: only Ana has an e-mail, and José has StatusRegularPioneer set
        // throughout.
        GroupBuilder b(5, 2);
        b.SecretaryEmail("secretario@example.org");
        b.AddPublisher("Ana", "Ruiz").Email("ana@example.org");
        b.AddPublisher(QString::fromUtf8("José"), QString::fromUtf8("Muñoz")).StatusAll(StatusRegularPioneer);
        b.AddPublisher("Luis", "Vega");
        // The .k09 extension is needed because some commands accept only group list files.
        file = dir.filePath("Grupo.k09");
        ASSERT_TRUE(b.WriteTo(file));
    }

    QTemporaryDir dir;
    QString file;
};

} // namespace

TEST_F(CliOptionsTest, RefusedOptionValuesExit2AndLeaveTheFileAlone)
{
    // The PDF path is only checked afterwards, to show that a refused form run never creates it.
    const QString pdf = dir.filePath("form.pdf");
    // The base enter line already contains --participated 1, and each case adds one bad or
    // repeated value to it.
    const QStringList enter = {"enter", file, "--today", "2024-04-02", "--participated", "1"};
    struct Case {
        QStringList args;
        QString option; // the option the reason names
    };
    // Each case carries one malformed value (a sign, hex, blanks, an empty value, a decimal or
    // exponent where a whole number is expected) or a second use of a single-value option. The
    // reason must begin with that option's name.
    const Case cases[] = {
        {enter + QStringList{"--publisher", "2", "--studies", "-5"}, "--studies"},
        {enter + QStringList{"--publisher", "2", "--studies", "+3"}, "--studies"},
        {enter + QStringList{"--publisher", "2", "--studies", "0x10"}, "--studies"},
        {enter + QStringList{"--publisher", "2", "--studies", " 3"}, "--studies"},
        {enter + QStringList{"--publisher", "2", "--studies", "3 "}, "--studies"},
        {enter + QStringList{"--publisher", "2", "--studies", ""}, "--studies"},
        {enter + QStringList{"--publisher", "2", "--studies", "1.2.3"}, "--studies"},
        {enter + QStringList{"--publisher", "2", "--hours", "-1"}, "--hours"},
        {enter + QStringList{"--publisher", "2", "--hours", "."}, "--hours"},
        {enter + QStringList{"--publisher", "2", "--hours=", "--studies", "1"}, "--hours"},
        {enter + QStringList{"--publisher", "2", "--hours", "1e2"}, "--hours"},
        {enter + QStringList{"--publisher", "2", "--month", "-1"}, "--month"},
        {enter + QStringList{"--publisher", "2", "--month", "+2"}, "--month"},
        {enter + QStringList{"--publisher", "2", "--month", "0x2"}, "--month"},
        {enter + QStringList{"--publisher", "2", "--month", " 2"}, "--month"},
        {enter + QStringList{"--publisher", "2", "--month", "2.0"}, "--month"},
        {enter + QStringList{"--publisher", "2", "--month", ""}, "--month"},
        {enter + QStringList{"--publisher", "+2"}, "--publisher"},
        {enter + QStringList{"--publisher", "2", "--publisher=2"}, "--publisher"},
        {enter + QStringList{"--publisher", "2", "--participated", "1"}, "--participated"},
        {enter + QStringList{"--publisher", "2", "--aux", "-1"}, "--aux"},
        {enter + QStringList{"--publisher", "2", "--note", "a", "--note", "b"}, "--note"},
        {enter + QStringList{"--publisher", "2", "--today", "2024-04-02"}, "--today"},
        {{"show", file, "--month=12"}, "--month"},
        {{"show", file, "--month", "1", "--month", "1"}, "--month"},
        {{"remind", file, "--publisher", "-1"}, "--publisher"},
        {{"form", file, "-o", pdf, "--dpi", "0x258"}, "--dpi"},
        {{"form", file, "-o", pdf, "--dpi", "-600"}, "--dpi"},
        {{"form", file, "-o", pdf, "--dpi="}, "--dpi"},
    };
    // The file's bytes are kept so that each case can show the file unchanged.
    const QByteArray before = ReadAll(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char('|')).toStdString());
        const CliRun run = RunCliInProcess(c.args);
        EXPECT_EQ(run.exitCode, 2);
        // Exactly one line on stderr: the reason, and nothing else.
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith(c.option)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(ReadAll(file), before);
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

TEST_F(CliOptionsTest, HelpDescribesTheProgramAndEachCommand)
{
    const CliRun program = RunCliInProcess({"--help"});
    EXPECT_EQ(program.exitCode, 0);
    EXPECT_EQ(program.err, QString());
    EXPECT_TRUE(program.out.startsWith("Usage: rekol-cli COMMAND FILE [options]\n")) << qPrintable(program.out);

    struct Case {
        QString command;
        QString usage; // the help's first line
    };
    const Case cases[] = {
        {"show", "rekol-cli show FILE [--month M]"},
        {"results", "rekol-cli results FILE"},
        {"enter", "rekol-cli enter FILE --publisher I [--month M] [--participated 0|1] [--aux 0|1] [--hours H] "
                  "[--studies N] [--note TEXT]"},
        {"form", "rekol-cli form FILE -o OUT.pdf [--month M] [--dpi N] [--trace OUT.txt]"},
        {"send", "rekol-cli send FILE [--yes]"},
        {"remind", "rekol-cli remind FILE [--publisher I] [--missing] [--yes]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.toStdString());
        // mid(10) drops "rekol-cli " (ten characters), leaving the command line as the program's
        // help lists it, indented by two spaces.
        EXPECT_TRUE(program.out.contains("  " + c.usage.mid(10) + "\n"));
        // Help needs no FILE and wins over the command's other options.
        const CliRun run = RunCliInProcess({c.command, "--today", "2024-99-99", "--help"});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.err, QString());
        const QString help = run.out;
        EXPECT_EQ(help.section(QLatin1Char('\n'), 0, 0), "Usage: " + c.usage);
        // --today and --settings are added by the runner for every command, so every command's
        // help lists them.
        EXPECT_TRUE(help.contains("--today <YYYY-MM-DD>"));
        EXPECT_TRUE(help.contains("--settings <PATH>"));
    }
}

TEST_F(CliOptionsTest, VersionPrintsTheProgramsVersion)
{
    for (const char* option : {"--version", "-v"}) {
        // This uses the separate-process runner, because --version ends the process that handles
        // it.
        const CliRun run = RunCli({option});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, "rekol-cli " + ProgramVersion() + "\n");
        EXPECT_EQ(run.err, QString());
    }
}

TEST_F(CliOptionsTest, OptionsTakeTheirValueAfterAnEqualsSign)
{
    // Two copies of the same file let both runs start from identical bytes.
    const QString spaced = dir.filePath("spaced.k09");
    const QString joined = dir.filePath("joined.k09");
    ASSERT_TRUE(QFile::copy(file, spaced));
    ASSERT_TRUE(QFile::copy(file, joined));
    // The options come both before and after FILE, in the spaced form.
    const CliRun a = RunCliInProcess({"enter", "--publisher", "2", spaced, "--today", "2024-04-02", "--participated",
                                      "1", "--hours", "12", "--studies", "3", "--month", "1", "--note", "de viaje"});
    const CliRun b = RunCliInProcess({"enter", "--publisher=2", joined, "--today=2024-04-02", "--participated=1",
                                      "--hours=12", "--studies=3", "--month=1", "--note=de viaje"});
    ASSERT_EQ(a.exitCode, 0) << a.err.toStdString();
    ASSERT_EQ(b.exitCode, 0) << b.err.toStdString();
    // The spaced run really changed its copy, so the equality check on the next line compares an
    // actual change.
    EXPECT_NE(ReadAll(spaced), ReadAll(file));
    EXPECT_EQ(ReadAll(joined), ReadAll(spaced));
    // Both forms print the same output, not only write the same file.
    EXPECT_EQ(b.out, a.out);
    EXPECT_TRUE(a.out.contains("\"hours\": 12"));

    // This runs on the original, unchanged file and compares the equals form of --month and
    // --today with the spaced form.
    const CliRun show = RunCliInProcess({"show", "--month=1", file, "--today=2024-04-02"});
    ASSERT_EQ(show.exitCode, 0) << show.err.toStdString();
    EXPECT_EQ(show.out, RunCliInProcess({"show", file, "--month", "1", "--today", "2024-04-02"}).out);
    // This shows that --month=1 was read as month 1.
    EXPECT_TRUE(show.out.contains("\"month\": 1,"));
}
