#include "data/builder/group_builder.h"
#include "res/string_table.h"
#include "testing/cli_runner.h"
#include "testing/data_home.h"
#include "testing/read_all.h"
#include "testing/smtp_test_server.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

using namespace rekol;
using test::CliRun;
using test::ReadAll;

namespace {

class MailCliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GroupBuilder b(5, 2);
        b.SecretaryEmail("secretario@example.org;ayudante@example.org");
        b.AddPublisher("Ana", "Ruiz").Email("ana@example.org");
        b.AddPublisher("Luis", "Vega").Email("luis@example.org").Report(2, 0, true, 1);
        b.AddPublisher("Eva", "Sanz");
        file = dir.filePath("Grupo.k09");
        results = dir.filePath("Grupo.k19");
        ASSERT_TRUE(b.WriteTo(file));
        before = ReadAll(file);
    }
    void Configure(const QString& server, const QString& more = {})
    {
        QFile f(settings);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[Last]\nPost=Ruiz, Ana\n\n[Mail]\nServer=%1\nFrom=rek@example.org\n%2")
                    .arg(server, more)
                    .toUtf8());
    }
    // The last two lines on stderr: the program's message and the reason.
    static QStringList MessageAndReason(const CliRun& run)
    {
        const QStringList lines = run.err.trimmed().split(QLatin1Char('\n'));
        return lines.size() < 2 ? lines : lines.mid(lines.size() - 2);
    }
    CliRun Cli(const QStringList& args)
    {
        return test::RunCli(args + QStringList{"--today", "2024-04-02", "--settings", settings});
    }

    test::TemporaryDataHome home; // where the reminders sent are remembered
    QTemporaryDir dir;
    QString file;
    QString results;
    QString settings = dir.filePath("rekol.ini");
    QByteArray before;
};

TEST_F(MailCliTest, SendWithYesMailsTheResultsFile)
{
    rekol::test::SmtpTestServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Log().toStdString();
    Configure(server.Url());
    const CliRun run = Cli({"send", file, "--yes"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, results + "\nResultados enviados a secretario@example.org;ayudante@example.org.\n")
        << "the path, then the address it went to";
    EXPECT_TRUE(run.err.startsWith("Faltan 2 de 3 informes.\n")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8("Sus archivos puestos al día")));
    EXPECT_EQ(ReadAll(file), before) << "FILE itself never changes";

    const auto arrived = server.Messages();
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0]["rcpt_tos"].toArray(), QJsonArray({"secretario@example.org", "ayudante@example.org"}));
    EXPECT_EQ(arrived[0]["subject"].toString(), QString("Archivo de Recogidos - Marzo - Grupo 5"));
    const QJsonObject attachment = arrived[0]["attachments"].toArray()[0].toObject();
    EXPECT_EQ(QByteArray::fromBase64(attachment["data"].toString().toLatin1()), ReadAll(results));
}

TEST_F(MailCliTest, SendWithoutYesStopsAfterTheFile)
{
    rekol::test::SmtpTestServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Log().toStdString();
    Configure(server.Url());
    const CliRun run = Cli({"send", file});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, results + "\n");
    EXPECT_TRUE(QFile::exists(results));
    EXPECT_TRUE(server.Messages().empty());
    // How many reports are missing, then a sentence for the terminal, not the
    // window's question.
    EXPECT_EQ(run.err, QString("Faltan 2 de 3 informes.\n"
                               "El archivo de resultados no se envió al secretario: añada --yes para enviarlo.\n"));
}

// Before anything else, send says how many publishers have not reported, in
// the program's language; that changes nothing else.
TEST_F(MailCliTest, SendSaysFirstHowManyReportsAreMissing)
{
    const std::pair<const char*, const char*> cases[] = {{"es", "Faltan 2 de 3 informes."},
                                                         {"en", "2 of 3 reports are missing."}};
    for (const auto& [language, line] : cases) {
        const CliRun run = test::RunCli({"send", file, "--today", "2024-04-02", "--settings", settings}, language);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, results + "\n");
        EXPECT_EQ(run.err.split('\n').first(), QString(line)) << run.err.toStdString();
    }

    // Every one reported: nothing to say.
    for (int i : {1, 3}) {
        const CliRun entered = Cli({"enter", file, "--publisher", QString::number(i), "--participated", "1"});
        ASSERT_EQ(entered.exitCode, 0) << entered.err.toStdString();
    }
    const CliRun run = Cli({"send", file});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QString("El archivo de resultados no se envió al secretario: añada --yes para enviarlo.\n"));
}

TEST_F(MailCliTest, SendFailuresKeepTheResultsFile)
{
    rekol::test::SmtpTestServer noLogOn({{}, {}, {}, {}, true});
    ASSERT_TRUE(noLogOn.IsRunning()) << noLogOn.Log().toStdString();
    rekol::test::SmtpTestServer noSecretary({{}, {}, {}, QStringLiteral("secretario@example.org")});
    ASSERT_TRUE(noSecretary.IsRunning()) << noSecretary.Log().toStdString();
    struct Case {
        QString server;
        QString more; // further keys of section Mail
        QString message;
        QString reason;
    };
    const Case cases[] = {
        {QString(), {}, "No se pudo cargar el sistema de correo electrónico.", "no hay ningún servidor de correo configurado"},
        {"http://127.0.0.1", {}, "El sistema de correo electrónico no es válido.", "http://127.0.0.1"},
        {"smtp://rek:clave@127.0.0.1:25", {}, "El sistema de correo electrónico no es válido.",
         FormatMessage(LoadResString(IDS_SERVER_CREDENTIALS), "smtp://127.0.0.1:25")},
        {"http://rek:clave@127.0.0.1", {}, "El sistema de correo electrónico no es válido.", "\"http://127.0.0.1\""},
        {"smtp://rek:clave@127.0.0.1:99999", {}, "El sistema de correo electrónico no es válido.", "\"smtp://127.0.0.1:99999\""},
        {"smtp://127.0.0.1:25", "Security=ssl\n", "El sistema de correo electrónico no es válido.",
         FormatMessage(LoadResString(IDS_BAD_SECURITY), "ssl")},
        {QStringLiteral("smtp://127.0.0.1:%1").arg(rekol::test::FreeLoopbackPort()), {},
         "No se pudo enviar el mensaje.", "Couldn't connect to server"},
        {noLogOn.Url(), "User=rek\nPassword=mala\nSecurity=none\n", "No se pudo enviar el mensaje.",
         "535 5.7.8 Authentication credentials invalid"},
        {noSecretary.Url(), {}, "No se pudo enviar el mensaje.", "550 5.1.1 User unknown (secretario@example.org)"},
    };
    for (const Case& c : cases) {
        QFile::remove(results);
        Configure(c.server, c.more);
        const CliRun run = Cli({"send", "--yes", file});
        EXPECT_EQ(run.exitCode, 5) << c.server.toStdString();
        const QStringList last = MessageAndReason(run);
        ASSERT_EQ(last.size(), 2) << run.err.toStdString();
        EXPECT_EQ(last[0], c.message) << run.err.toStdString();
        EXPECT_TRUE(last[1].contains(c.reason)) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains("clave")) << "a password is never shown";
        EXPECT_EQ(run.out, results + "\n");
        EXPECT_TRUE(QFile::exists(results));
    }
    EXPECT_TRUE(noLogOn.Messages().empty());
    EXPECT_TRUE(noSecretary.Messages().empty());
}

TEST_F(MailCliTest, NamedAddressesInTheGroupFileReachTheirMailboxes)
{
    rekol::test::SmtpTestServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Log().toStdString();
    Configure(server.Url());
    GroupBuilder b(5, 2);
    b.SecretaryEmail(" Sec <sec@example.org> ;\"R, A\" <ay@ex.org>"); // 43 bytes hold it
    b.AddPublisher("Ana", "Ruiz").Email("Ana Ruiz <ana@example.org>");
    b.AddPublisher("Luis", "Vega");
    ASSERT_TRUE(b.WriteTo(file));

    const CliRun send = Cli({"send", file, "--yes"});
    EXPECT_EQ(send.exitCode, 0) << send.err.toStdString();
    const CliRun remind = Cli({"remind", file, "--publisher", "1"});
    EXPECT_EQ(remind.exitCode, 0) << remind.err.toStdString();
    EXPECT_EQ(remind.out, QString("Recordatorio enviado a Ana Ruiz <ana@example.org>.\n"));

    const auto arrived = server.Messages();
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_EQ(arrived[0]["rcpt_tos"].toArray(), QJsonArray({"sec@example.org", "ay@ex.org"}));
    EXPECT_EQ(arrived[0]["to"].toString(), QString("Sec <sec@example.org>, \"R, A\" <ay@ex.org>"));
    EXPECT_EQ(arrived[1]["rcpt_tos"].toArray(), QJsonArray({"ana@example.org"}));
    EXPECT_EQ(arrived[1]["to"].toString(), QString("Ana Ruiz <ana@example.org>"));
}

TEST_F(MailCliTest, SendRefusesWhatTheProgramWouldNotWrite)
{
    Configure(QString());
    EXPECT_EQ(Cli({"send", dir.filePath("Grupo.k19"), "--yes"}).exitCode, 2);
    GroupBuilder small(5, 2);
    small.AddPublisher("Ana", "Ruiz");
    ASSERT_TRUE(small.WriteTo(file));
    const CliRun run = Cli({"send", file, "--yes"});
    EXPECT_EQ(run.exitCode, 4);
    // The count of missing reports comes first, whatever follows.
    EXPECT_EQ(run.err.trimmed(), QString("Falta 1 de 1 informes.\nEl grupo tiene menos de 3 publicadores"));
    EXPECT_FALSE(QFile::exists(results));
}

TEST_F(MailCliTest, RemindMailsThePublisherWhenTheButtonWouldShow)
{
    rekol::test::SmtpTestServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Log().toStdString();
    Configure(server.Url());
    const CliRun run = Cli({"remind", file, "--publisher", "1"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err.trimmed(), QString("ana@example.org")) << "the address box";
    EXPECT_EQ(run.out, QString("Recordatorio enviado a ana@example.org.\n"));
    const auto arrived = server.Messages();
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0]["rcpt_tos"].toArray(), QJsonArray({"ana@example.org"}));
    EXPECT_EQ(arrived[0]["subject"].toString(), QString("Informe"));
    EXPECT_TRUE(arrived[0]["body"].toString().startsWith(QString::fromUtf8("Por favor envíe su informe de Marzo.")));
    EXPECT_EQ(ReadAll(file), before);

    struct Case {
        QStringList args;
        int exitCode;
    };
    const Case refused[] = {
        {{"remind", file, "--publisher", "2"}, 4}, // has reported
        {{"remind", file, "--publisher", "3"}, 4}, // no address
        {{"remind", file, "--publisher", "4"}, 2},
        {{"remind", file, "--publisher", "0"}, 2},
        {{"remind", file}, 2},
    };
    for (const Case& c : refused) {
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
    EXPECT_EQ(server.Messages().size(), 1u);
}

TEST_F(MailCliTest, RemindReportsAFailedMailService)
{
    Configure(QStringLiteral("smtp://127.0.0.1:%1").arg(rekol::test::FreeLoopbackPort()));
    const CliRun run = Cli({"remind", file, "--publisher", "1"});
    EXPECT_EQ(run.exitCode, 5);
    const QStringList last = MessageAndReason(run);
    ASSERT_EQ(last.size(), 2) << run.err.toStdString();
    EXPECT_EQ(last[0], QString("No se pudo enviar el mensaje.")) << run.err.toStdString();
    EXPECT_TRUE(last[1].contains("Couldn't connect to server")) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
}

} // namespace
