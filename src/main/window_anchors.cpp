#include "main/window_anchors.h"

namespace rekol {

QRect AnchoredRect(const QRect& control, const QRect& list, const QSize& grown)
{
    if (control == list)
        return control.adjusted(0, 0, grown.width(), grown.height());
    // The frames and group boxes around controls follow the same rule as
    // what they hold: their left or top edge decides.
    const int dx = control.left() > list.right() ? grown.width() : 0;
    const int dy = control.top() > list.bottom() ? grown.height() : 0;
    return control.translated(dx, dy);
}

} // namespace rekol
