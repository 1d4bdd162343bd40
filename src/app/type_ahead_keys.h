#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <qpa/qwindowsysteminterface_p.h>

#include <deque>

class QWindow;

namespace rekol {

// Keys typed while the keyboard passes from one window of the program to
// the next (the entry dialog opening after Enter, or closing after the
// report is stored) reach the next window, in the order they were typed.
// The window system hands them to the window that still has the keyboard:
// the main window, which the new dialog already blocks, or the dialog that
// is closing. Qt drops a key for a blocked window before it becomes a
// QKeyEvent (no event filter sees it), and its X11 and Wayland back ends
// drop a key for a window that is gone. So the keys are taken where Qt takes
// every event of the window system (its private QWindowSystemEventHandler):
// a key that no window can take is held, with the keys typed after it, and
// handed, in order, to the window that becomes active next, through Qt's own
// path (shortcuts and mnemonics included). A dialog that starts closing
// first reads the keys already on their way to it, while the window below
// is still blocked, and holds them for that window.
class TypeAheadKeys : public QObject, public QWindowSystemEventHandler {
public:
    // Watches the application's keys from now until destroyed.
    TypeAheadKeys();
    ~TypeAheadKeys() override;

    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* event) override;

    // A key held longer is let go: the window it was typed for did not
    // come, and it must not land somewhere unexpected later. The slowest
    // opening measured (a sanitizer build on two busy cores) took half a
    // second from Enter to the active dialog.
    static constexpr qint64 kHoldLimitMs = 5000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using KeyEvent = QWindowSystemInterfacePrivate::KeyEvent;
    struct HeldKey {
        KeyEvent key;
        QElapsedTimer since;
    };

    // True when the window is there to take a key: shown, and not blocked by
    // a modal window.
    static bool Takes(QWindow* window);
    // Hands the held keys, oldest first, to the active window while it can
    // take them. A key handed on may open a dialog: the keys after it go on
    // from that dialog's own event loop once it is active.
    void HandOn();
    // Reads the keys already on their way to a dialog that is closing, and
    // holds them for the window that comes next; other events are handled as
    // they come.
    void TakeKeysOnTheirWay();
    // Lets the window system know at once that a dialog's window is gone, so
    // that it sends the next keys to the window below.
    void SayWindowGone();

    std::deque<HeldKey> held_;
    // Every key is held, whatever window it is for.
    bool takingAll_ = false;
};

} // namespace rekol
