/*
 * Reads and writes the stored window size as text, and clamps a size between the window's smallest
 * size and the screen's free area.
 */
#include "main/window_size.h"

#include <QRegularExpression>

#include <algorithm>

namespace rekol {
namespace {

// Larger than any screen: a value beyond it is damaged, not a window.
constexpr int kLargest = 32767;

} // namespace

std::optional<QSize> ParseWindowSize(const QString& value)
{
    // Blanks may surround each number and the lowercase 'x', so " 800 x 600 " parses but "800X600"
    // and "-1x5" do not.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,5})\\s*x\\s*(\\d{1,5})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(value);
    if (!match.hasMatch())
        return std::nullopt;
    const int width = match.captured(1).toInt();
    const int height = match.captured(2).toInt();
    if (width < 1 || height < 1 || width > kLargest || height > kLargest)
        return std::nullopt;
    return QSize(width, height);
}

QString FormatWindowSize(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

QSize FitWindowSize(const QSize& wanted, const QSize& smallest, const QRect& screen)
{
    QSize size = wanted;
    if (screen.isValid())
        size = size.boundedTo(screen.size());
    // The smallest size wins over the screen: with wanted 600x600, screen 300x500 and smallest
    // 400x300, the result is 300x500 and then 400x500.
    return size.expandedTo(smallest);
}

} // namespace rekol
