/*
 * Mirrors a window button as a menu action: triggering the action clicks the button, and an event
 * filter on the button makes the action follow whether the button is shown and enabled.
 */
#include "main/widgets/button_action.h"

#include <QAbstractButton>
#include <QEvent>

namespace rekol {

CButtonAction::CButtonAction(QAbstractButton* button, const QKeySequence& keys, QObject* parent)
    : QAction(button->text(), parent)
    , button_(button)
{
    setShortcut(keys);
    connect(this, &QAction::triggered, button_, &QAbstractButton::click);
    button_->installEventFilter(this);
    // Sets the first state now, since no event arrives until the button changes.
    Follow();
}

bool CButtonAction::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == button_) {
        switch (event->type()) {
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::EnabledChange:
            Follow();
            break;
        default:
            break;
        }
    }
    return QAction::eventFilter(watched, event);
}

// A hidden button still clicks: the item must not.
void CButtonAction::Follow() { setEnabled(!button_->isHidden() && button_->isEnabled()); }

} // namespace rekol
