#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace rekol {

// The main window's size as the settings file keeps it, "WIDTHxHEIGHT" in
// the screen's device-independent pixels. A value that is not two positive
// numbers of a size a screen could show reads as none.
std::optional<QSize> ParseWindowSize(const QString& value);
QString FormatWindowSize(const QSize& size);

// `wanted` no smaller than `smallest` and, as far as `smallest` allows, no
// larger than the screen's free area `screen`.
QSize FitWindowSize(const QSize& wanted, const QSize& smallest, const QRect& screen);

} // namespace rekol
