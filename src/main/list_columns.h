#pragma once

#include <QSize>

namespace rekol {

// How many columns the publisher list shows its `lines` in, each line a
// `cell`, in a list of `area`: one while they fit one column; when they do
// not, as many as they need if those fit side by side, so that a large
// group is read whole in a large window; else one, and the list scrolls.
int ListColumns(int lines, const QSize& cell, const QSize& area);

} // namespace rekol
