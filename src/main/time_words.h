#pragma once

#include <QDateTime>
#include <QString>

namespace rekol {

// `time` in this computer's local time, in the program's language, as the
// list of changes and the kept copies show it: "13 de diciembre de 2026,
// 05:40".
QString TimeWords(const QDateTime& time);

} // namespace rekol
