#pragma once

#include <QString>
#include <QStringList>

// The language the program speaks. Its own texts, the string table and the
// dialog templates, are Spanish; a translation rekol_<code>.qm in the
// translations folder gives them in another language, and Qt's own
// translation (qtbase_<code>.qm) puts Qt's buttons and its file and print
// dialogs in the same language.
namespace rekol {

// The language of the program's own texts, which needs no translation.
inline const QString kSourceLanguage = QStringLiteral("es");

// The folder of the program's translations: share/rekol/translations beside
// the folder the running program is in, where it is installed and in the
// build tree alike.
QString TranslationsFolder();

// The language for someone who prefers `uiLanguages` (as
// QLocale::uiLanguages gives them, the most preferred first): the first of
// them that is Spanish or that `folder` has a translation for, by country
// ("pt_BR") before language ("pt"); Spanish when none is.
QString ChooseProgramLanguage(const QStringList& uiLanguages, const QString& folder);

// Whether Qt's own texts follow the language too; rekol-cli shows none.
enum class QtTexts { Keep, Translate };

// Makes `language` (a code ChooseProgramLanguage gives) the language of every
// text looked up from now on, in place of the one used before. False, with
// the Spanish texts, when `folder` has no translation into it. Qt's own
// texts stay as they are when Qt's translations are not installed.
bool UseProgramLanguage(const QString& language, const QString& folder, QtTexts qtTexts);

// What a program does at its start, once its application object exists:
// the language of the system (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) among the
// installed translations. Returns the language chosen.
QString UseSystemLanguage(QtTexts qtTexts);

} // namespace rekol
