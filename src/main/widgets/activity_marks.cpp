#include "main/widgets/activity_marks.h"

#include <QApplication>
#include <QListWidgetItem>
#include <QPainter>

namespace rekol {
namespace {

// The mark's circle is as tall as a lower-case letter and stands a blank
// and a half after the name.
int MarkSize(const QFontMetrics& metrics) { return metrics.xHeight() + 1; }
int MarkGap(const QFontMetrics& metrics) { return metrics.horizontalAdvance(QLatin1Char(' ')) * 3 / 2; }

} // namespace

void CActivityMarkDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QVariant activity = index.data(ActivityRole);
    if (!activity.isValid())
        return;
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // Where the style put the name: its text rectangle, inset by the margin
    // the style leaves before the text.
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &opt, widget) + 1;
    const int size = MarkSize(opt.fontMetrics);
    const int x = text.left() + margin + opt.fontMetrics.horizontalAdvance(opt.text) + MarkGap(opt.fontMetrics);
    if (x + size >= text.right())
        return;
    const QRectF circle(x + 0.5, text.center().y() - size / 2.0 + 1.0, size - 1.0, size - 1.0);

    const bool selected = opt.state.testFlag(QStyle::State_Selected);
    QColor colour = opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    colour.setAlphaF(selected ? 1.0f : 0.55f);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(colour, 1.0));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(circle);
    if (static_cast<Activity>(activity.toInt()) == Activity::Irregular) {
        painter->setBrush(colour);
        painter->drawPie(circle, 90 * 16, 180 * 16);
    }
    painter->restore();
}

QSize CActivityMarkDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (index.data(ActivityRole).isValid())
        size.rwidth() += MarkGap(option.fontMetrics) + MarkSize(option.fontMetrics);
    return size;
}

void SetActivityMark(QListWidgetItem& item, Activity activity, const QString& text)
{
    const bool marked = activity != Activity::Active;
    item.setData(ActivityRole, marked ? QVariant(static_cast<int>(activity)) : QVariant());
    item.setData(Qt::ToolTipRole, marked ? QVariant(text) : QVariant());
    item.setData(Qt::AccessibleDescriptionRole, marked ? QVariant(text) : QVariant());
}

} // namespace rekol
