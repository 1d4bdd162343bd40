#pragma once

#include "data/history.h"

#include <QStyledItemDelegate>

class QListWidgetItem;

namespace rekol {

// The item data role that holds the activity of an irregular or inactive
// publisher's line (an Activity as int; nothing for an active one). The
// line's text stays the bare name, so the list's type-to-find and every
// reader of the text see the name alone; the marks are drawn after it.
constexpr int ActivityRole = Qt::UserRole + 1;
// The item data role that is true on the line of a publisher who has not
// reported the report month (nothing otherwise).
constexpr int NotReportedRole = Qt::UserRole + 2;

// Draws a line of the publisher list with quiet marks after the name, in a
// lighter shade of the text colour: an empty square for a publisher who has
// not reported yet; then an empty circle for an inactive publisher, a
// half-filled one for an irregular one.
class CActivityMarkDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Gives `item` the mark of `activity` (none for an active publisher), with
// `activityText` (the activity in words), and the mark of a month not yet
// reported where `notReportedText` ("sin informe de Marzo") is not empty. The
// texts of the marks it has, one a line, and `remindedText` ("recordado el 3
// de abril") when not empty, are its tool tip and accessible description.
void SetListMarks(QListWidgetItem& item, Activity activity, const QString& activityText,
                  const QString& notReportedText, const QString& remindedText = {});

} // namespace rekol
