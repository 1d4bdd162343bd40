#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace rekol {

// `text` as type-to-find compares it: decomposed, without its marks, case
// folded, so "Álvarez" and "Nuñez" read "alvarez" and "nunez".
QString SearchKey(const QString& text);

// Type-to-find in the publisher list. What is typed within the keyboard input
// interval of the key before makes one search text; the line to select is the
// first, from the selected one on and round past the end, whose name begins
// with it, case and accents aside. A search started afresh begins after the
// selected line, and one letter typed over and over steps on to the next name
// with that initial, as the list's own search does.
class NameSearch {
public:
    explicit NameSearch(int intervalMs);

    // `text` typed while line `current` (-1: none) of `names` is selected:
    // the line to select, nothing when no name begins with the search text.
    std::optional<int> Type(const QString& text, const QStringList& names, int current);
    // Ends the search text: a key that types nothing (Enter, an arrow) or
    // the list losing the keyboard (a dialog opening) comes between two
    // searches, however quickly the next letter follows.
    void Reset();

    // Milliseconds of a clock that never goes back. Replaceable for tests.
    std::function<qint64()> clock;

private:
    int intervalMs_;
    QString typed_;
    std::optional<qint64> lastKey_;
};

} // namespace rekol
