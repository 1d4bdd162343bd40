#pragma once

#include <QString>

namespace rekol {

// The text as replies are matched against words, case and accents aside:
// composed (NFC), then every character in lower case without its accent,
// one character for one, so a position in the result is the same position
// in the composed text. Marks that compose with nothing stay as they are.
QString FoldedForMatching(const QString& text);

} // namespace rekol
