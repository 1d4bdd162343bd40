#pragma once

#include "data/history.h"

#include <QStyledItemDelegate>

class QListWidget;
class QListWidgetItem;

namespace rekol {

// The item data role that holds a line's activity mark ("·", "○" or none).
// The line's text stays the bare name, so the list's type-to-find and every
// reader of the text see the name alone; the mark is drawn after it.
constexpr int ActivityMarkRole = Qt::UserRole + 1;

// Draws a line of the publisher list with its activity mark after the name,
// in the palette's quieter text colour.
class CActivityMarkDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Gives `item` the mark of `activity`, with `text` (the activity in words) as
// its tool tip and accessible description; an active publisher has none.
void SetActivityMark(QListWidgetItem& item, Activity activity, const QString& text);

} // namespace rekol
