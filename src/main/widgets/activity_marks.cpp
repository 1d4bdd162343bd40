/*
 * Draws and sizes publisher list lines with small marks after the name, and sets the item data
 * those marks come from. SetListMarks stores the activity and the not-reported flag in custom
 * roles and sets the tool tip. paint draws the ordinary item, then reads those roles and draws a
 * square and a circle after the name. sizeHint widens the line by a mark and a gap for each mark,
 * so they have room.
 */
#include "main/widgets/activity_marks.h"

#include <QApplication>
#include <QListWidgetItem>
#include <QPainter>

namespace rekol {
namespace {

// A mark is as tall as a lower-case letter and stands a blank and a half
// after the name or the mark before it.
int MarkSize(const QFontMetrics& metrics) { return metrics.xHeight() + 1; }
// The result is integer: a 4-pixel space gives a 6-pixel gap.
int MarkGap(const QFontMetrics& metrics) { return metrics.horizontalAdvance(QLatin1Char(' ')) * 3 / 2; }

} // namespace

void CActivityMarkDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    // The ordinary item is painted first, so the marks lie on top of its background and text.
    QStyledItemDelegate::paint(painter, option, index);
    const QVariant activity = index.data(ActivityRole);
    const bool notReported = index.data(NotReportedRole).toBool();
    if (!activity.isValid() && !notReported)
        return;
    QStyleOptionViewItem opt = option;
    // This fills opt.text and opt.fontMetrics for this index, which are needed to measure how far
    // the name reaches.
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // Where the style put the name: its text rectangle, inset by the margin
    // the style leaves before the text.
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &opt, widget) + 1;
    const int size = MarkSize(opt.fontMetrics);
    int x = text.left() + margin + opt.fontMetrics.horizontalAdvance(opt.text) + MarkGap(opt.fontMetrics);
    // Each call returns the box at x and moves x past it and a gap, so marks go left to right in
    // call order: the square, then the circle. The box is centred on the text rect, one pixel
    // lower, and a pixel smaller than the mark so its one-pixel outline stays within the mark's
    // size.
    auto nextBox = [&] {
        const QRectF box(x + 0.5, text.center().y() - size / 2.0 + 1.0, size - 1.0, size - 1.0);
        x += size + MarkGap(opt.fontMetrics);
        return box;
    };

    const bool selected = opt.state.testFlag(QStyle::State_Selected);
    QColor colour = opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    // A mark is fully opaque on a selected line and 0.55 opaque otherwise.
    colour.setAlphaF(selected ? 1.0f : 0.55f);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(colour, 1.0));
    painter->setBrush(Qt::NoBrush);
    // A mark is drawn only if it ends before the text rect's right edge. On a narrow line, the
    // circle can be left out while the square is drawn.
    if (notReported && x + size < text.right())
        painter->drawRect(nextBox());
    if (activity.isValid() && x + size < text.right()) {
        const QRectF circle = nextBox();
        painter->drawEllipse(circle);
        if (static_cast<Activity>(activity.toInt()) == Activity::Irregular) {
            painter->setBrush(colour);
            // Angles are in sixteenths of a degree. Starting at 90° and sweeping 180°
            // counter-clockwise fills the left half of the circle.
            painter->drawPie(circle, 90 * 16, 180 * 16);
        }
    }
    // This restores the pen, brush and antialiasing hint that were set above.
    painter->restore();
}

QSize CActivityMarkDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Marks are counted by the same role tests that paint uses.
    const int marks = (index.data(ActivityRole).isValid() ? 1 : 0) + (index.data(NotReportedRole).toBool() ? 1 : 0);
    size.rwidth() += marks * (MarkGap(option.fontMetrics) + MarkSize(option.fontMetrics));
    return size;
}

void SetListMarks(QListWidgetItem& item, Activity activity, const QString& activityText,
                  const QString& notReportedText, const QString& remindedText)
{
    const bool inactive = activity != Activity::Active;
    const bool notReported = !notReportedText.isEmpty();
    // An active publisher gets a null QVariant, so paint and sizeHint see no activity mark.
    item.setData(ActivityRole, inactive ? QVariant(static_cast<int>(activity)) : QVariant());
    item.setData(NotReportedRole, notReported ? QVariant(true) : QVariant());
    QStringList texts;
    if (notReported)
        texts << notReportedText;
    if (!remindedText.isEmpty())
        texts << remindedText;
    if (inactive)
        texts << activityText;
    // The texts go in this order: not reported, reminded, activity. With none of them, a null
    // value clears any earlier tool tip and description.
    const QVariant said = texts.isEmpty() ? QVariant() : QVariant(texts.join(QLatin1Char('\n')));
    item.setData(Qt::ToolTipRole, said);
    item.setData(Qt::AccessibleDescriptionRole, said);
}

} // namespace rekol
