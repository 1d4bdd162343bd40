#pragma once

#include <QStringList>

namespace rekol::test {

// The languages of the program's texts, by locale name: the dialog tests
// realise every dialog in each. Spanish, the program's own texts, comes
// first. A translation adds its locale here.
const QStringList& ProgramLanguages();

// Makes `locale` the language of the texts of everything created from now
// on, Qt's own texts included, as the program does at its start; false when
// the program has no texts in that language.
bool UseLanguage(const QString& locale);

} // namespace rekol::test
