/*
 * Makes a QObject that draws nothing into a notification that a screen reader speaks on request.
 * The constructor installs, once per process, a factory that gives CAnnouncement objects their own
 * accessible interface. Announce stores the text and then sends a show event. The interface
 * answers the screen reader's name query from that stored text, so what is read is always the
 * latest text given.
 */
#include "res/widgets/announcement.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QWidget>

namespace rekol {
namespace {

// The announcement as assistive technology sees it: a notification named
// by its text, a leaf under its window.
class AnnouncementInterface : public QAccessibleObject {
public:
    explicit AnnouncementInterface(CAnnouncement* announcement)
        : QAccessibleObject(announcement)
    {
    }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(object()->parent()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        // Only the Name is answered, from the current text_, so a query that follows the show
        // event reads the text just set.
        return t == QAccessible::Name ? static_cast<const CAnnouncement*>(object())->Text() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
};

QAccessibleInterface* AnnouncementFactory(const QString& className, QObject* object)
{
    // Qt asks every installed factory by class name; any other class gets nullptr and is left to
    // other factories or to Qt's own interfaces.
    if (className == QLatin1String(CAnnouncement::staticMetaObject.className()))
        return new AnnouncementInterface(static_cast<CAnnouncement*>(object));
    return nullptr;
}

} // namespace

CAnnouncement::CAnnouncement(QWidget* window)
    : QObject(window)
{
    // A function-local static runs the lambda only once, however many announcements are
    // constructed.
    static const bool installed = [] {
        QAccessible::installFactory(AnnouncementFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void CAnnouncement::Announce(const QString& text)
{
    // The text is stored before the event is sent, so the Name read in response is the new one.
    text_ = text;
    // The show event goes out on every call, even for the same text, so a repeated message is
    // spoken again.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace rekol
