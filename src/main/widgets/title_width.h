#pragma once

#include <QString>

class QWidget;

namespace rekol {

// About the width a window manager needs to show `title` whole in the title
// bar of `window`, with its icon and buttons: the text in a bold version of
// the window's font and room for four buttons. A dialog narrower than its
// content would otherwise show a cut title.
int TitleWidth(const QWidget& window, const QString& title);

} // namespace rekol
