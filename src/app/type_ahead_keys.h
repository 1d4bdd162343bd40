#pragma once

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <xcb/xproto.h>

#include <cstddef>
#include <vector>

namespace rekol {

// Keys typed while the keyboard passes from one window of the program to
// the next (the entry dialog opening after Enter, or closing after the
// report is stored) reach the next window, in the order they were typed.
// The X server delivers them to the window that still has the keyboard: the
// main window, which the new dialog already blocks, or the dialog that has
// just closed; Qt drops keys there. So keys go on to Qt one at a time, each
// once the one before has been delivered (it may have opened a dialog); a
// key that no window can take yet is held and handed, through the server, to
// the window that becomes active next. Only on X11.
class TypeAheadKeys : public QObject, public QAbstractNativeEventFilter {
public:
    // Watches the application's keys when it runs on X11.
    TypeAheadKeys();
    ~TypeAheadKeys() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // Keys held longer are let go, so that nothing typed long ago lands
    // somewhere unexpected; keys handed on that the server has not returned
    // by then went to a window that is gone.
    static constexpr qint64 kHoldLimitMs = 5000;
    // A key Qt has not delivered by then was dropped: the next may go on.
    static constexpr int kDeliveryLimitMs = 200;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True while no window of the program can take a key: a modal window is
    // not active yet, or the active one is no longer shown.
    static bool Between();
    // The key before has reached a window (or was dropped): the held keys go
    // on when a window can take them.
    void Delivered();
    // Hands the held keys to the active window.
    void Release();

    bool watching_ = false;
    std::vector<xcb_key_press_event_t> held_;
    // Keys handed on and not yet back; the first `returned_` of `held_` came
    // back while they had to wait, and go before the keys typed later.
    int inFlight_ = 0;
    std::size_t returned_ = 0;
    QElapsedTimer heldSince_;
    QElapsedTimer releasedAt_;
    // A key has gone on to Qt and not reached a window yet.
    QTimer delivering_;
};

} // namespace rekol
