#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace rekol {

// What a screen reader says at once, wherever the focus is: an accessible
// object of `window` with the notification role that appears (the
// "showing" event) each time it is given a text. Orca reads a notification
// when it appears; nothing is drawn.
class CAnnouncement : public QObject {
    Q_OBJECT

public:
    explicit CAnnouncement(QWidget* window);

    void Announce(const QString& text);
    const QString& Text() const { return text_; }

private:
    QString text_;
};

} // namespace rekol
