#pragma once

#include <QIcon>
#include <QImage>

namespace rekol {

// The application icon (a report sheet with a tick), drawn at `size` pixels.
QImage DrawAppIcon(int size);

// The icon of the About box and the main window, with its images from 16 to
// 128 pixels.
QIcon AppIcon();

} // namespace rekol
