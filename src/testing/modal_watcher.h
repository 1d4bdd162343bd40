#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace rekol::test {

// Modal windows in widget tests. The code under test opens a dialog with
// exec() (or a message box) and waits in the window's own event loop, so a
// test works the window from inside that loop, and nothing may leave the loop
// waiting for ctest's timeout:
//  - RunModal hands the one window an action opens to a script. The first
//    check that fails in the script ends the script and every modal window
//    it runs in; a script that passes closes its window itself.
//  - A modal window goes to the innermost RunModal whose window has not
//    opened yet, so one action may open windows one after another, each
//    awaited by a RunModal around the one before:
//        RunModal<QFileDialog>([&] { RunModal<QMessageBox>(click, answer); }, choose);
//  - A modal window that opens while no RunModal waits for one, of another
//    class than awaited, or none at all, is a failure; a window is closed.

// Runs `action`, which opens one modal window of class `type` and returns
// when the window's loop has ended, and calls `script` with the window from
// inside that loop. Returns the window's title.
QString RunModal(const std::function<void()>& action, const QMetaObject& type,
                 const std::function<void(QWidget&)>& script);

template <class Window>
QString RunModal(const std::function<void()>& action, const std::function<void(Window&)>& script)
{
    return RunModal(action, Window::staticMetaObject,
                    [&script](QWidget& window) { script(static_cast<Window&>(window)); });
}

// Runs `action`; true when it opened no modal window.
bool OpensNoModal(const std::function<void()>& action);

// Starts watching for modal windows nobody waits for; the Qt test main calls
// it once the application exists.
void GuardModalWindows();

} // namespace rekol::test
