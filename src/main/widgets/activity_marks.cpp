#include "main/widgets/activity_marks.h"
#include "main/history_view.h"

#include <QApplication>
#include <QListWidgetItem>
#include <QPainter>

namespace rekol {
namespace {

// The blank between a name and its mark.
QString Gap() { return QStringLiteral("  "); }

} // namespace

void CActivityMarkDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QString mark = index.data(ActivityMarkRole).toString();
    if (mark.isEmpty())
        return;
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // Where the style put the name: its text rectangle, inset by the margin
    // the style leaves before the text.
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &opt, widget) + 1;
    const int x = text.left() + margin + opt.fontMetrics.horizontalAdvance(opt.text + Gap());
    if (x >= text.right())
        return;
    const bool selected = opt.state.testFlag(QStyle::State_Selected);
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::PlaceholderText));
    painter->drawText(QRect(x, text.top(), text.right() - x, text.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      mark);
    painter->restore();
}

QSize CActivityMarkDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QString mark = index.data(ActivityMarkRole).toString();
    if (!mark.isEmpty())
        size.rwidth() += option.fontMetrics.horizontalAdvance(Gap() + mark);
    return size;
}

void SetActivityMark(QListWidgetItem& item, Activity activity, const QString& text)
{
    const QString mark = ActivityMark(activity);
    item.setData(ActivityMarkRole, mark.isEmpty() ? QVariant() : QVariant(mark));
    item.setData(Qt::ToolTipRole, mark.isEmpty() ? QVariant() : QVariant(text));
    item.setData(Qt::AccessibleDescriptionRole, mark.isEmpty() ? QVariant() : QVariant(text));
}

} // namespace rekol
