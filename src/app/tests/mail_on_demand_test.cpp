// Neither program loads the libraries of mail to start: they come with the
// mail plugin (libcurl with its TLS, LDAP, SSH and HTTP/2 libraries,
// QtKeychain with libsecret) when a mail is sent. When the plugin cannot be
// loaded, sending says so with the loader's reason.
#include "data/builder/group_builder.h"
#include "testing/smtp_test_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace rekol;

namespace {

// Sanitized builds start slowly on a busy machine.
constexpr int kPatience = 60000;

// What a run of a program said and which shared objects it loaded, by file
// name, as the dynamic loader tells (LD_DEBUG=files).
struct WatchedRun {
    int exitCode = -1;
    QString err;
    QStringList loaded;
};

WatchedRun RunWatched(const QString& program, const QStringList& args, const QString& settings)
{
    QTemporaryDir logs;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("REKOL_QUIT_WHEN_SHOWN", "1");
    env.insert("REKOL_SETTINGS", settings);
    env.insert("XDG_DATA_HOME", logs.filePath("data"));
    env.insert("LANGUAGE", "es");
    env.insert("LD_DEBUG", "files");
    env.insert("LD_DEBUG_OUTPUT", logs.filePath("ld"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    WatchedRun run;
    if (!process.waitForFinished(kPatience) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.err = QString::fromUtf8(process.readAllStandardError());
    // One file per process, "ld.PID"; a line "file=NAME [0];  generating
    // link map" for every object loaded.
    for (const QFileInfo& log : QDir(logs.path()).entryInfoList({"ld.*"}, QDir::Files)) {
        QFile f(log.filePath());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const qsizetype at = line.indexOf("file=");
            if (at < 0 || !line.contains("generating link map"))
                continue;
            const QByteArray name = line.mid(at + 5, line.indexOf(' ', at) - at - 5);
            run.loaded.append(QFileInfo(QString::fromLocal8Bit(name)).fileName());
        }
    }
    return run;
}

// The loaded objects that belong to mail, separated by blanks.
std::string MailLibraries(const QStringList& loaded)
{
    static const QStringList kMail = {"librekol_mail_plugin", "libcurl", "libqt6keychain", "libsecret",
                                      "libgmime",             "libssh2", "libldap",        "libQt6Network"};
    QStringList found;
    for (const QString& name : loaded) {
        // "libcurl.so.4", "libldap-2.5.so.0"
        const auto isMail = [&](const QString& mail) {
            return name.startsWith(mail) && name.size() > mail.size() && QStringLiteral(".-").contains(name[mail.size()]);
        };
        if (std::any_of(kMail.begin(), kMail.end(), isMail))
            found.append(name);
    }
    return found.join(' ').toStdString();
}

class MailOnDemandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GroupBuilder b(5, 2);
        b.SecretaryEmail("secretario@example.org");
        b.AddPublisher("Ana", "Ruiz").Email("ana@example.org");
        b.AddPublisher("Luis", "Vega");
        b.AddPublisher("Eva", "Sanz");
        ASSERT_TRUE(b.WriteTo(file));
    }
    void Configure(const QString& server)
    {
        QFile f(settings);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[Mail]\nServer=%1\nFrom=rek@example.org\n").arg(server).toUtf8());
    }

    QTemporaryDir dir;
    QString file = dir.filePath("Grupo.k09");
    QString settings = dir.filePath("rekol.ini");
};

TEST_F(MailOnDemandTest, RekolOpensAGroupWithoutTheLibrariesOfMail)
{
    const WatchedRun run = RunWatched(QStringLiteral(REKOL_PROGRAM), {file}, settings);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_TRUE(run.loaded.contains("libQt6Widgets.so.6")) << "the loader's report was read";
    EXPECT_EQ(MailLibraries(run.loaded), "");
}

TEST_F(MailOnDemandTest, RekolCliLoadsThemToMailAndNotBefore)
{
    test::SmtpTestServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Log().toStdString();
    Configure(server.Url());
    const WatchedRun show = RunWatched(QStringLiteral(REKOL_CLI), {"show", file}, settings);
    ASSERT_EQ(show.exitCode, 0) << show.err.toStdString();
    ASSERT_TRUE(show.loaded.contains("libQt6Core.so.6"));
    EXPECT_EQ(MailLibraries(show.loaded), "");

    const WatchedRun send = RunWatched(QStringLiteral(REKOL_CLI), {"send", file, "--yes"}, settings);
    ASSERT_EQ(send.exitCode, 0) << send.err.toStdString();
    EXPECT_EQ(server.Messages().size(), 1u);
    EXPECT_TRUE(send.loaded.contains("librekol_mail_plugin.so")) << send.loaded.join(' ').toStdString();
    EXPECT_TRUE(send.loaded.contains("libcurl.so.4")) << send.loaded.join(' ').toStdString();
}

TEST_F(MailOnDemandTest, APluginThatCannotBeLoadedIsSaidWithTheLoadersReason)
{
    // A copy of rekol-cli with its own folders: the plugin's is empty, or
    // holds something that is not a library, or another Qt plugin.
    QTemporaryDir installed;
    const QString program = installed.filePath("bin/rekol-cli");
    ASSERT_TRUE(QDir().mkpath(installed.filePath("bin")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(REKOL_CLI), program));
    const QString plugin =
        QDir::cleanPath(installed.filePath("bin/" REKOL_MAIL_PLUGIN_FROM_BIN "/" REKOL_MAIL_PLUGIN_FILE));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(plugin).path()));
    Configure(QStringLiteral("smtp://127.0.0.1:%1").arg(test::FreeLoopbackPort()));

    QFile offscreen(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/libqoffscreen.so");
    ASSERT_TRUE(offscreen.open(QIODevice::ReadOnly)) << "the plugin the tests run on";
    struct Case {
        QByteArray contents; // of the plugin's file; none when empty
        const char* says;
    };
    const Case cases[] = {
        {{}, ": The shared library was not found."},
        {"not a library\n", "is not a valid ELF object"},
        {offscreen.readAll(), " no es el módulo de correo de este programa"},
    };
    for (const Case& c : cases) {
        QFile::remove(plugin);
        if (!c.contents.isEmpty()) {
            QFile f(plugin);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.contents);
        }
        const WatchedRun run = RunWatched(program, {"send", file, "--yes"}, settings);
        EXPECT_EQ(run.exitCode, 5) << run.err.toStdString();
        const QStringList lines = run.err.trimmed().split('\n');
        ASSERT_GE(lines.size(), 2) << run.err.toStdString();
        EXPECT_EQ(lines[lines.size() - 2], QString::fromUtf8("No se pudo cargar el sistema de correo electrónico."));
        EXPECT_TRUE(lines.last().startsWith(plugin)) << lines.last().toStdString();
        EXPECT_TRUE(lines.last().contains(c.says)) << lines.last().toStdString();
        EXPECT_FALSE(run.loaded.contains("libcurl.so.4"));
        EXPECT_TRUE(QFile::exists(dir.filePath("Grupo.k19"))) << "the results file is written all the same";
    }
}

} // namespace
