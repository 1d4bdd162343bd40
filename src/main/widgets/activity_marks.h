#pragma once

#include "data/history.h"

#include <QStyledItemDelegate>

class QListWidgetItem;

namespace rekol {

// The item data role that holds the activity of an irregular or inactive
// publisher's line (an Activity as int; nothing for an active one). The
// line's text stays the bare name, so the list's type-to-find and every
// reader of the text see the name alone; the mark is drawn after it.
constexpr int ActivityRole = Qt::UserRole + 1;

// Draws a line of the publisher list with a quiet mark after the name: an
// empty circle for an inactive publisher, a half-filled one for an irregular
// one, in a lighter shade of the text colour.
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
