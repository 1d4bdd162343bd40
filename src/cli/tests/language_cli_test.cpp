// rekol-cli speaks the system's language in its messages and its printed
// form, as rekol does; what scripts read (JSON, CSV) is the same in every
// language.
#include "data/builder/group_builder.h"
#include "testing/cli_runner.h"
#include "testing/read_all.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rekol;
using test::CliRun;
using test::ReadAll;
using test::RunCli;

namespace {

const QString kToday = QStringLiteral("2024-04-10"); // report month March

class LanguageCliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GroupBuilder b(5, 2);
        b.AddPublisher(QStringLiteral("Ana"), QStringLiteral("Ruiz")).Report(2, 0, true, 1, 10);
        b.AddPublisher(QString::fromUtf8("José"), QString::fromUtf8("Muñoz"));
        b.AddPublisher(QStringLiteral("Luis"), QStringLiteral("Gil"));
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

TEST_F(LanguageCliTest, WhatScriptsReadIsTheSameInEveryLanguage)
{
    QByteArray spanishCsv;
    QString spanishJson;
    for (const QString language : {"es", "en"}) {
        SCOPED_TRACE(language.toStdString());
        const CliRun show = RunCli({"show", file, "--today", kToday}, language);
        ASSERT_EQ(show.exitCode, 0) << show.err.toStdString();
        const QString csv = dir.filePath(language + ".csv");
        ASSERT_EQ(RunCli({"export", file, "-o", csv, "--today", kToday}, language).exitCode, 0);
        EXPECT_TRUE(ReadAll(csv).contains(QString::fromUtf8("Ruiz,Ana,Sí,").toUtf8()));
        if (language == "es") {
            spanishJson = show.out;
            spanishCsv = ReadAll(csv);
        } else {
            EXPECT_EQ(show.out, spanishJson);
            EXPECT_EQ(ReadAll(csv), spanishCsv);
        }
    }
}
