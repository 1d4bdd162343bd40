#pragma once

#include <QAction>

class QAbstractButton;

namespace rekol {

// A menu item that does what a button of the window does, by clicking it,
// so that both run the same code. It has the button's text and can be chosen
// only while the button is shown and enabled.
class CButtonAction : public QAction {
    Q_OBJECT

public:
    CButtonAction(QAbstractButton* button, const QKeySequence& keys, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow();

    QAbstractButton* button_;
};

} // namespace rekol
