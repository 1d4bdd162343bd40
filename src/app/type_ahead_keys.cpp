#include "app/type_ahead_keys.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QWidget>
#include <QWindow>
#include <private/qwindow_p.h>

namespace rekol {
namespace {

using WindowSystemEvent = QWindowSystemInterfacePrivate::WindowSystemEvent;

// The window Qt would give the key to.
QWindow* TargetOf(const QWindowSystemInterfacePrivate::KeyEvent& key)
{
    return key.nullWindow() ? QGuiApplication::focusWindow() : key.window.data();
}

// A dialog over another window of the program, with the keyboard.
bool IsDialogWithKeyboard(const QObject* object)
{
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget && widget->isWindow() && widget->parentWidget() && widget->windowHandle() &&
           widget->windowHandle() == QGuiApplication::focusWindow();
}

} // namespace

TypeAheadKeys::TypeAheadKeys()
{
    QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
    qApp->installEventFilter(this);
}

TypeAheadKeys::~TypeAheadKeys()
{
    qApp->removeEventFilter(this);
    QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this);
}

bool TypeAheadKeys::Takes(QWindow* window)
{
    return window && window->isVisible() && !QWindowPrivate::get(window)->blockedByModalWindow;
}

bool TypeAheadKeys::sendEvent(WindowSystemEvent* event)
{
    if (event->type == QWindowSystemInterfacePrivate::Key) {
        auto* key = static_cast<KeyEvent*>(event);
        // A shortcut check belongs to a key already on its way to a window.
        if (key->keyType != QEvent::ShortcutOverride &&
            (takingAll_ || !held_.empty() || !Takes(TargetOf(*key)))) {
            held_.push_back({*key, {}});
            held_.back().since.start();
            HandOn();
            return true;
        }
    }
    const bool sent = QWindowSystemEventHandler::sendEvent(event);
    // The event may have made a window active.
    HandOn();
    return sent;
}

void TypeAheadKeys::HandOn()
{
    while (!held_.empty() && !takingAll_) {
        if (held_.front().since.hasExpired(kHoldLimitMs)) {
            held_.pop_front();
            continue;
        }
        QWindow* active = QGuiApplication::focusWindow();
        if (!Takes(active))
            return;
        KeyEvent key = std::move(held_.front().key);
        held_.pop_front();
        key.window = active;
        key.flags &= ~WindowSystemEvent::NullWindow;
        QWindowSystemEventHandler::sendEvent(&key);
    }
}

bool TypeAheadKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (takingAll_ || !IsDialogWithKeyboard(watched))
        return false;
    // Before the dialog's window goes: keys read after it are dropped.
    if (event->type() == QEvent::Close)
        TakeKeysOnTheirWay();
    else if (event->type() == QEvent::Hide)
        SayWindowGone();
    return false;
}

void TypeAheadKeys::TakeKeysOnTheirWay()
{
    const QScopedValueRollback taking(takingAll_, true);
    // Everything the window system has sent so far, read and handled.
    QGuiApplication::sync();
}

void TypeAheadKeys::SayWindowGone()
{
    const QScopedValueRollback taking(takingAll_, true);
    // Qt's Wayland back end tells the compositor only as it handles events;
    // the keys read meanwhile wait, in order, with the rest of the input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace rekol
