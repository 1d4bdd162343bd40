#include "testing/modal_watcher.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace rekol::test {
namespace {

// One RunModal call: what it waits for and what it saw.
struct Expectation {
    const QMetaObject* type = nullptr;
    std::function<void(QWidget&)> script;
    bool active = true; // until RunModal returns
    bool opened = false;
    QPointer<QWidget> window;
    QString title;
    QString description; // class and title, for messages
    bool scripted = false;
};

// Thrown out of a script when a modal window it opened failed, so that the
// script's own window closes too.
struct InnerWindowFailed {};

// While a script runs, gtest's throw_on_failure is set: its first failed check
// throws, and RunScript catches the exception. Failures reported from code
// that Qt calls (event filters, posted calls) turn it off, since an exception
// must not cross Qt's event loop.
class ThrowOnFailure {
public:
    explicit ThrowOnFailure(bool on) : saved_(GTEST_FLAG_GET(throw_on_failure))
    {
        GTEST_FLAG_SET(throw_on_failure, on);
    }
    ~ThrowOnFailure() { GTEST_FLAG_SET(throw_on_failure, saved_); }
    ThrowOnFailure(const ThrowOnFailure&) = delete;
    ThrowOnFailure& operator=(const ThrowOnFailure&) = delete;

private:
    bool saved_;
};

void FailFromQt(const QString& what)
{
    ThrowOnFailure off(false);
    ADD_FAILURE() << what.toStdString();
}

int FailureCount()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test)
        return 0;
    int count = 0;
    for (int i = 0; i < test->result()->total_part_count(); ++i)
        count += test->result()->GetTestPartResult(i).failed() ? 1 : 0;
    return count;
}

QString Describe(const QWidget& window)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(window.metaObject()->className()), window.windowTitle());
}

// Ends a modal window's loop as Escape would; a dialog that refuses is hidden,
// which ends exec() as well.
void Close(QWidget* window)
{
    if (!window || !window->isVisible())
        return;
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->reject();
        dialog->hide();
    } else {
        window->close();
    }
}

// Sees every modal window as it is shown and gives it to the innermost
// RunModal still waiting, or fails the test and closes it.
class ModalGuard : public QObject {
public:
    static ModalGuard& Instance()
    {
        static QPointer<ModalGuard> guard;
        if (!guard) {
            guard = new ModalGuard(qApp);
            qApp->installEventFilter(guard);
        }
        return *guard;
    }

    std::vector<std::shared_ptr<Expectation>> waiting; // innermost last
    int opened = 0;
    int scriptsRunning = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show && object->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(object);
            if (widget->isWindow() && widget->isModal() && !Known(widget))
                Opened(widget);
        }
        return false;
    }

private:
    using QObject::QObject;

    bool Known(const QWidget* window) const
    {
        return std::any_of(waiting.begin(), waiting.end(), [window](const auto& e) { return e->window == window; });
    }

    void Opened(QWidget* window)
    {
        ++opened;
        // The innermost RunModal whose window has not opened yet: an action
        // may open one window after another (a question, then the dialog
        // its answer opens), each awaited by a RunModal around the one
        // before.
        const auto waits = std::find_if(waiting.rbegin(), waiting.rend(), [](const auto& e) { return !e->opened; });
        const std::shared_ptr<Expectation> next = waits == waiting.rend() ? nullptr : *waits;
        if (!next) {
            FailFromQt(QStringLiteral("A modal %1 opened that the test does not wait for").arg(Describe(*window)));
            QTimer::singleShot(0, window, [window] { Close(window); });
            return;
        }
        next->opened = true;
        next->window = window;
        next->title = window->windowTitle();
        next->description = Describe(*window);
        // Posted, so that it runs inside the window's own loop.
        QTimer::singleShot(0, window, [this, next] { RunScript(*next); });
    }

    void RunScript(Expectation& e)
    {
        QWidget* window = e.window;
        if (!e.active || !window || !window->isVisible())
            return;
        e.scripted = true;
        // Some windows set their title as they are shown.
        e.title = window->windowTitle();
        e.description = Describe(*window);
        if (!e.type->cast(window)) {
            FailFromQt(QStringLiteral("A modal %1 opened instead of a %2")
                           .arg(Describe(*window), QString::fromLatin1(e.type->className())));
            Close(window);
            return;
        }
        const int failuresBefore = FailureCount();
        bool stopped = false;
        ++scriptsRunning;
        try {
            ThrowOnFailure on(true);
            e.script(*window);
        } catch (...) {
            stopped = true; // by a failed check, reported already, or by a failed window inside
        }
        --scriptsRunning;
        if (FailureCount() == failuresBefore && stopped)
            FailFromQt(QStringLiteral("The script in the modal %1 threw an exception").arg(e.description));
        else if (FailureCount() == failuresBefore && e.window && e.window->isVisible())
            FailFromQt(QStringLiteral("The script left the modal %1 open").arg(e.description));
        Close(e.window);
    }
};

} // namespace

QString RunModal(const std::function<void()>& action, const QMetaObject& type,
                 const std::function<void(QWidget&)>& script)
{
    ModalGuard& guard = ModalGuard::Instance();
    const auto e = std::make_shared<Expectation>();
    e->type = &type;
    e->script = script;
    const int failuresBefore = FailureCount();
    {
        guard.waiting.push_back(e);
        const auto done = qScopeGuard([&] {
            e->active = false;
            std::erase(guard.waiting, e);
        });
        action();
    }
    if (!e->opened)
        ADD_FAILURE() << "No modal " << type.className() << " opened";
    else if (!e->scripted)
        ADD_FAILURE() << "The modal " << e->description.toStdString() << " closed before its script ran";
    // A failure in this window ends the script this call runs in, if any.
    if (guard.scriptsRunning > 0 && FailureCount() > failuresBefore)
        throw InnerWindowFailed{};
    return e->title;
}

bool OpensNoModal(const std::function<void()>& action)
{
    const int before = ModalGuard::Instance().opened;
    action();
    return ModalGuard::Instance().opened == before;
}

void GuardModalWindows() { ModalGuard::Instance(); }

} // namespace rekol::test
