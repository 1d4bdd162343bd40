#pragma once

#include <QStringList>

namespace rekol::test {

// The languages of the program's texts, by locale name: the dialog tests
// realise every dialog in each. Spanish, the program's own texts, comes
// first. A translation adds its locale here and makes UseLanguage load it.
const QStringList& ProgramLanguages();

// Makes `locale` the language of the texts of everything created from now
// on; false when the program has no texts in that language.
bool UseLanguage(const QString& locale);

} // namespace rekol::test
