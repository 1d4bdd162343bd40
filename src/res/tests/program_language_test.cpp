// The language the program speaks: which one it chooses for the system's
// preferences, and the texts of the string table and the templates once a
// translation is in use.
#include "res/dialog_template.h"
#include "res/program_language.h"
#include "res/string_table.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace rekol;

namespace {

// The text of control `id` of template `dialogId`.
QString TemplateText(int dialogId, int id)
{
    for (const ControlTemplate& c : FindDialogTemplate(dialogId)->controls)
        if (c.id == id)
            return ControlText(c);
    return {};
}

// Translators belong to an application object; each test leaves the
// program's own language in use.
class ProgramLanguageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "rekol_res_tests";
        static char* argv[] = {name, nullptr};
        app_ = new QCoreApplication(argc, argv);
    }
    static void TearDownTestSuite()
    {
        delete app_;
        app_ = nullptr;
    }
    void TearDown() override { UseProgramLanguage(kSourceLanguage, TranslationsFolder(), QtTexts::Keep); }

    static QCoreApplication* app_;
};

QCoreApplication* ProgramLanguageTest::app_ = nullptr;

} // namespace

// The first preferred language that is Spanish or has a translation wins, a
// country's translation before its language's; anything else is Spanish.
TEST(ChooseProgramLanguage, TakesTheFirstPreferredLanguageItSpeaks)
{
    QTemporaryDir folder;
    for (const char* file : {"rekol_en.qm", "rekol_pt_BR.qm", "rekol_fr.qm"}) {
        QFile qm(folder.filePath(file));
        ASSERT_TRUE(qm.open(QIODevice::WriteOnly));
    }
    struct Case {
        QStringList preferred;
        QString chosen;
    };
    const Case cases[] = {
        {{"en-US", "en"}, "en"},
        {{"en-GB"}, "en"},
        {{"es-ES", "es"}, "es"},
        {{"es-MX", "en-US"}, "es"},
        {{"de-DE", "de", "en-US", "en"}, "en"},
        {{"de-DE", "de"}, "es"},
        {{"pt-BR"}, "pt_BR"},
        {{"pt-PT", "pt"}, "es"},
        {{"fr-CA"}, "fr"},
        {{"C"}, "es"},
        {{}, "es"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseProgramLanguage(c.preferred, folder.path()), c.chosen) << c.preferred.join(':').toStdString();
}

TEST_F(ProgramLanguageTest, EnglishTranslatesTheStringTableAndTheTemplates)
{
    ASSERT_TRUE(UseProgramLanguage("en", TranslationsFolder(), QtTexts::Keep));
    EXPECT_EQ(LoadResString(IDS_MONTH_FIRST), QString("January"));
    EXPECT_EQ(LoadResString(IDS_REPORTS_OF, IDS_MONTH_FIRST + 2), QString("March Reports"));
    EXPECT_EQ(LoadResString(IDS_LATE_MONTH_BUTTON), QString("Change &Month ( Late Report )"));
    EXPECT_EQ(LoadResString(IDS_GROUP_TOO_SMALL), QString("Group has less than 3 publishers"));
    EXPECT_EQ(TemplateText(IDD_ENTRY, 2), QString("&Cancel"));
    EXPECT_EQ(TemplateText(IDD_REKOL_DIALOG, 3), QString("&Open the Secretary's List"));
    EXPECT_EQ(CaptionText(*FindDialogTemplate(IDD_ABOUTBOX)), QString("About Rekol"));
    EXPECT_TRUE(TemplateText(IDD_ENTRY, 146).isEmpty());
}

// A text left unmarked in the sources is missing from the translation (and
// from lupdate's view): every text of the table, 1198 apart, and of the
// templates has an entry in the English translation.
TEST(EnglishTranslation, HoldsEveryTextOfTheTableAndTheTemplates)
{
    QTranslator english;
    ASSERT_TRUE(english.load(QDir(REKOL_TRANSLATIONS_DIR).filePath("rekol_en.qm")));
    int texts = 0;
    for (int id = 0; id <= 0xFFFF; ++id) {
        const QString text = LoadResString(id);
        if (text.isEmpty() || id == IDS_LANGUAGE)
            continue;
        ++texts;
        EXPECT_FALSE(english.translate("StringTable", text.toUtf8().constData()).isNull()) << id;
    }
    EXPECT_GT(texts, 150);
    for (int dialog : {IDD_ABOUTBOX, IDD_REKOL_DIALOG, IDD_ENTRY, IDD_COLLECT}) {
        const DialogTemplate& t = *FindDialogTemplate(dialog);
        EXPECT_TRUE(!*t.caption || !english.translate("DialogTemplate", t.caption).isNull()) << dialog;
        for (const ControlTemplate& c : t.controls)
            EXPECT_TRUE(!*c.text || !english.translate("DialogTemplate", c.text).isNull()) << dialog << " " << c.id;
    }
}

// The language code picks the file's code page and other rules: it is data,
// the same whatever the language of the texts.
TEST_F(ProgramLanguageTest, TheLanguageCodeIsNeverTranslated)
{
    ASSERT_TRUE(UseProgramLanguage("en", TranslationsFolder(), QtTexts::Keep));
    EXPECT_EQ(LoadResString(IDS_LANGUAGE), QString("esp"));
}

TEST_F(ProgramLanguageTest, SpanishAgainAndALanguageWithoutTranslation)
{
    ASSERT_TRUE(UseProgramLanguage("en", TranslationsFolder(), QtTexts::Keep));
    ASSERT_TRUE(UseProgramLanguage(kSourceLanguage, TranslationsFolder(), QtTexts::Keep));
    EXPECT_EQ(LoadResString(IDS_MONTH_FIRST), QString("Enero"));
    EXPECT_EQ(TemplateText(IDD_ENTRY, 2), QString("&Cancelar"));

    ASSERT_TRUE(UseProgramLanguage("en", TranslationsFolder(), QtTexts::Keep));
    EXPECT_FALSE(UseProgramLanguage("de", TranslationsFolder(), QtTexts::Keep));
    EXPECT_EQ(LoadResString(IDS_MONTH_FIRST), QString("Enero"));
}

// Qt's own texts follow when asked: a message box's buttons.
TEST_F(ProgramLanguageTest, QtTextsFollowWhenAsked)
{
    const char* const yes = "&Yes";
    ASSERT_TRUE(UseProgramLanguage(kSourceLanguage, TranslationsFolder(), QtTexts::Translate));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", yes), QString::fromUtf8("&Sí"));
    ASSERT_TRUE(UseProgramLanguage(kSourceLanguage, TranslationsFolder(), QtTexts::Keep));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", yes), QString(yes));
}
