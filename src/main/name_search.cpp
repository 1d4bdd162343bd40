/*
 * Turns typed keys into a type-to-find search over a list of names. SearchKey folds the typed text
 * and every name the same way. NameSearch keeps the text typed so far and the clock reading of the
 * last key, so each Type call either extends that text or restarts it. It then scans the names
 * from the selected row, wrapping past the end.
 */
#include "main/name_search.h"

#include <QElapsedTimer>

namespace rekol {

QString SearchKey(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (!c.isMark())
            key += c;
    }
    return key.toCaseFolded();
}

NameSearch::NameSearch(int intervalMs)
    : clock([] {
          QElapsedTimer timer;
          timer.start();
          return timer.msecsSinceReference();
      }),
      intervalMs_(intervalMs)
{
}

void NameSearch::Reset()
{
    typed_.clear();
    lastKey_.reset();
}

std::optional<int> NameSearch::Type(const QString& text, const QStringList& names, int current)
{
    const qint64 now = clock();
    // A first key, or one arriving more than intervalMs_ after the previous one, starts a fresh
    // search; the stamp is renewed on every key, so only a pause restarts.
    const bool goesOn = lastKey_ && now - *lastKey_ <= intervalMs_;
    lastKey_ = now;
    bool skipCurrent = false;
    if (goesOn) {
        typed_ += SearchKey(text);
    } else {
        typed_ = SearchKey(text);
        skipCurrent = true;
    }
    QString prefix = typed_;
    // Example: "aaa" has every character equal to its last one, so the search is for "a" from the
    // row after the current one, stepping to the next name with that initial.
    if (typed_.size() > 1 && typed_.count(typed_.back()) == typed_.size()) {
        prefix = typed_.left(1);
        skipCurrent = true;
    }
    const auto count = static_cast<int>(names.size());
    if (count == 0 || prefix.isEmpty())
        return std::nullopt;
    // With nothing selected (current -1) the scan starts at row 0; otherwise at the current row,
    // or the next one when skipping, taken modulo count.
    const int start = current < 0 ? 0 : (current + (skipCurrent ? 1 : 0)) % count;
    for (int k = 0; k < count; ++k) {
        const int row = (start + k) % count;
        if (SearchKey(names[row]).startsWith(prefix))
            return row;
    }
    return std::nullopt;
}

} // namespace rekol
