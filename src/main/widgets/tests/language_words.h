#pragma once

#include <QString>
#include <QStringList>

namespace rekol::test {

// Words that exist in only one of the program's languages, to find a text of
// the other language among those a program shows. A word spelt the same in
// both ("no", "regular", "total") is in neither list but in SharedWords.
class LanguageWords {
public:
    // The words of `language` ("es", "en") that the other does not have,
    // lower case.
    static const QStringList& OnlyIn(const QString& language);
    static const QStringList& SharedWords();

    // The words of `text` that belong only to a language other than
    // `language`, in order, lower case. What is no language's words is left
    // out first: paths and addresses (anything with '/' or '@'), group file
    // names (".k09"), the settings file's sections and keys ("[Phone]",
    // "Security=none"), rekol-cli's options ("--yes"), a key's name in
    // brackets ("(Enter)"), and each text of `data` (the user's own words, a
    // server's reply); a text that is part of one of `data` has none.
    static QStringList Foreign(const QString& text, const QString& language, const QStringList& data = {});
};

} // namespace rekol::test
