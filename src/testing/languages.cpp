#include "testing/languages.h"

namespace rekol::test {

const QStringList& ProgramLanguages()
{
    static const QStringList languages = {QStringLiteral("es")};
    return languages;
}

bool UseLanguage(const QString& locale)
{
    // The string table and the templates hold the Spanish texts; nothing is
    // loaded for them.
    return locale == ProgramLanguages().constFirst();
}

} // namespace rekol::test
