#include "app/type_ahead_keys.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <xcb/xcb.h>

namespace rekol {
namespace {

xcb_connection_t* Connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

std::uint8_t KindOf(const xcb_generic_event_t* event) { return event->response_type & 0x7F; }

// The server marks an event that a client sent: one of the keys handed on.
bool IsSent(const xcb_generic_event_t* event) { return (event->response_type & 0x80) != 0; }

xcb_window_t WindowOf(const QWidget* window) { return static_cast<xcb_window_t>(window->winId()); }

bool IsKeyDelivery(const QEvent* event)
{
    const QEvent::Type type = event->type();
    return event->spontaneous() &&
           (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride);
}

} // namespace

TypeAheadKeys::TypeAheadKeys()
{
    if (!Connection())
        return;
    watching_ = true;
    delivering_.setSingleShot(true);
    delivering_.setInterval(kDeliveryLimitMs);
    connect(&delivering_, &QTimer::timeout, this, [this] { Delivered(); });
    qApp->installNativeEventFilter(this);
    qApp->installEventFilter(this);
}

TypeAheadKeys::~TypeAheadKeys()
{
    if (!watching_)
        return;
    qApp->removeNativeEventFilter(this);
    qApp->removeEventFilter(this);
}

bool TypeAheadKeys::Between()
{
    if (const QWidget* modal = QApplication::activeModalWidget(); modal && !modal->isActiveWindow())
        return true;
    const QWidget* active = QApplication::activeWindow();
    return !active || !active->isVisible();
}

bool TypeAheadKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    if (KindOf(event) != XCB_KEY_PRESS && KindOf(event) != XCB_KEY_RELEASE)
        return false;
    auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);

    const bool returned = IsSent(event) && inFlight_ > 0;
    if (returned)
        --inFlight_;
    else if (inFlight_ > 0 && releasedAt_.elapsed() > kHoldLimitMs)
        inFlight_ = 0;
    if (!held_.empty() && heldSince_.elapsed() > kHoldLimitMs) {
        held_.clear();
        returned_ = 0;
    }

    // A key handed on goes ahead of the keys typed after it; a key typed
    // waits behind those still held or on their way.
    const bool waits = delivering_.isActive() || Between() || (!returned && (!held_.empty() || inFlight_ > 0));
    if (waits) {
        if (held_.empty())
            heldSince_.start();
        const auto at = returned ? held_.begin() + static_cast<std::ptrdiff_t>(returned_++) : held_.end();
        held_.insert(at, *key);
        return true;
    }
    // The window the key names may be the dialog that has just closed.
    key->event = WindowOf(QApplication::activeWindow());
    delivering_.start();
    return false;
}

bool TypeAheadKeys::eventFilter(QObject*, QEvent* event)
{
    if (delivering_.isActive() && IsKeyDelivery(event))
        Delivered();
    else if (event->type() == QEvent::WindowActivate && !delivering_.isActive())
        Delivered();
    return false;
}

void TypeAheadKeys::Delivered()
{
    delivering_.stop();
    if (!held_.empty() && inFlight_ == 0 && !Between())
        Release();
}

void TypeAheadKeys::Release()
{
    xcb_connection_t* connection = Connection();
    const xcb_window_t target = WindowOf(QApplication::activeWindow());
    for (xcb_key_press_event_t key : held_) {
        key.event = target;
        key.child = XCB_NONE;
        const std::uint32_t mask = KindOf(reinterpret_cast<xcb_generic_event_t*>(&key)) == XCB_KEY_PRESS
                                       ? XCB_EVENT_MASK_KEY_PRESS
                                       : XCB_EVENT_MASK_KEY_RELEASE;
        xcb_send_event(connection, 0, target, mask, reinterpret_cast<const char*>(&key));
        ++inFlight_;
    }
    held_.clear();
    returned_ = 0;
    releasedAt_.start();
    xcb_flush(connection);
}

} // namespace rekol
