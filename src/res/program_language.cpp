/*
 * Picks the language of the program's texts and switches to it. ChooseProgramLanguage walks the
 * preferred UI languages and looks for a rekol_<code>.qm file for each, dropping one '_' part at a
 * time. UseProgramLanguage removes the translators it installed before, then installs new ones for
 * the program and, if asked, for Qt. UseSystemLanguage chains the two from the system locale. The
 * installed translators live in one function-local static, so each call replaces the language set
 * by the call before.
 */
#include "res/program_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace rekol {
namespace {

QString TranslationFile(const QString& folder, const QString& language)
{
    return QDir(folder).filePath(QStringLiteral("rekol_%1.qm").arg(language));
}

// The translators installed by UseProgramLanguage. Each belongs to the
// application object; deleting one takes it out of the application.
struct Translators {
    QPointer<QTranslator> program;
    QPointer<QTranslator> qt;
};

Translators& Installed()
{
    static Translators translators;
    return translators;
}

// A translator loaded from `name` (a file, or a file's base name in `folder`)
// and installed, or nullptr.
QTranslator* Install(const QString& name, const QString& folder = {})
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    // A translator whose file does not load, or that the application does not install, is deleted
    // at once, so Installed() is left with a null pointer and not with a translator that has no
    // effect.
    if (translator->load(name, folder) && QCoreApplication::installTranslator(translator))
        return translator;
    delete translator;
    return nullptr;
}

} // namespace

QString TranslationsFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/" REKOL_TRANSLATIONS_FROM_BIN));
}

QString ChooseProgramLanguage(const QStringList& uiLanguages, const QString& folder)
{
    for (const QString& name : uiLanguages) {
        const QLocale locale(name);
        if (locale.language() == QLocale::Spanish)
            return kSourceLanguage;
        // Skipped rather than searched, since such names give no language code to look for.
        if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
            continue;
        // "pt-BR" looks for pt_BR, then pt; "en-Latn-US" for en_Latn_US,
        // en_Latn, en.
        QString code = QString(name).replace(QLatin1Char('-'), QLatin1Char('_'));
        for (;;) {
            if (QFileInfo::exists(TranslationFile(folder, code)))
                return code;
            // Example: "pt_BR" tries pt_BR, then cuts at 2 and tries "pt"; there lastIndexOf gives
            // -1 and the loop ends. A leading '_' (cut 0) also ends it, so an empty code is never
            // tried.
            const qsizetype cut = code.lastIndexOf(QLatin1Char('_'));
            if (cut <= 0)
                break;
            code.truncate(cut);
        }
    }
    return kSourceLanguage;
}

bool UseProgramLanguage(const QString& language, const QString& folder, QtTexts qtTexts)
{
    Translators& installed = Installed();
    // Deleting through a null QPointer does nothing. Each translator leaves the application when
    // it is destroyed, so no translator of the old language stays in effect under the new one.
    delete installed.program;
    delete installed.qt;
    bool translated = true;
    if (language != kSourceLanguage) {
        installed.program = Install(TranslationFile(folder, language));
        translated = installed.program != nullptr;
    }
    if (qtTexts == QtTexts::Translate) {
        // When the program's translation did not load, Qt's texts fall back to Spanish as well, so
        // its buttons match the program's Spanish texts.
        const QString spoken = translated ? language : kSourceLanguage;
        installed.qt = Install(QStringLiteral("qtbase_") + spoken, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    return translated;
}

QString UseSystemLanguage(QtTexts qtTexts)
{
    const QString folder = TranslationsFolder();
    const QString language = ChooseProgramLanguage(QLocale::system().uiLanguages(), folder);
    return UseProgramLanguage(language, folder, qtTexts) ? language : kSourceLanguage;
}

} // namespace rekol
