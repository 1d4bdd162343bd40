/*
 * Measures the title in the window's font set bold and adds eight times that font's line height.
 */
#include "main/widgets/title_width.h"

#include <QFontMetrics>
#include <QWidget>

namespace rekol {

int TitleWidth(const QWidget& window, const QString& title)
{
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    return metrics.horizontalAdvance(title) + 8 * metrics.height();
}

} // namespace rekol
