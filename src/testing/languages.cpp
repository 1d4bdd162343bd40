#include "testing/languages.h"
#include "res/program_language.h"

namespace rekol::test {

const QStringList& ProgramLanguages()
{
    static const QStringList languages = {kSourceLanguage, QStringLiteral("en")};
    return languages;
}

bool UseLanguage(const QString& locale)
{
    // The translations of this build, as the programs of the build tree find
    // them, and Qt's own, as the programs use them.
    return ProgramLanguages().contains(locale) && UseProgramLanguage(locale, TranslationsFolder(), QtTexts::Translate);
}

} // namespace rekol::test
