#include "mail/text_folding.h"

namespace rekol {
namespace {

// The base letter of a composed character ("á" → "a", "ǘ" → "u").
QChar BaseCharacter(QChar c)
{
    for (int step = 0; step < 4 && c.decompositionTag() == QChar::Canonical; ++step) {
        const QString parts = c.decomposition();
        if (parts.isEmpty() || parts[0].isSurrogate())
            break;
        c = parts[0];
    }
    return c;
}

} // namespace

QString FoldedForMatching(const QString& text)
{
    QString folded = text.normalized(QString::NormalizationForm_C);
    for (QChar& c : folded) {
        if (!c.isSurrogate())
            c = BaseCharacter(c).toCaseFolded();
    }
    return folded;
}

} // namespace rekol
