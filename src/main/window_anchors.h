#pragma once

#include <QRect>
#include <QSize>

namespace rekol {

// Where a control of the main window goes once the window is `grown` larger
// than its smallest size: the publisher list (`list`) grows with the window
// in both directions; a control right of the list keeps its distance to the
// right edge, one below it its distance to the bottom edge; the others stay.
// `control` and `list` are their places at the smallest size.
QRect AnchoredRect(const QRect& control, const QRect& list, const QSize& grown);

} // namespace rekol
