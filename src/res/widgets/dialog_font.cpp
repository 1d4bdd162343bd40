#include "res/widgets/dialog_font.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QtMath>

namespace rekol {

int LogicalDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

QFont DialogFont(const DialogTemplate& dialog)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    // Whole pixels, as the platform sizes a dialog font: points * dpi / 72,
    // rounded.
    font.setPixelSize((dialog.pointSize * LogicalDpi() + 36) / 72);
    return font;
}

DialogBaseUnits MeasureBaseUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int alphabet =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The height a line of text takes when drawn, in whole pixels: from one
    // baseline to the next, rounded up. Rounded to the nearest and without
    // the leading, a static text of 8 units or a check box of two lines in
    // 16 can be a pixel short of its text (27-pixel Liberation Sans is 30.2
    // pixels high with 1 of leading).
    return {(alphabet / 26 + 1) / 2, qCeil(QFontMetricsF(font).lineSpacing())};
}

} // namespace rekol
