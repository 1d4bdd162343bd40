#pragma once

#include "main/questions.h"

class QWidget;

namespace rekol {

// The main window's questions about saving: a message box with the choices
// as buttons in the order given (Enter takes the first, Escape the last),
// and the save dialog for a copy of the group.
class QuestionBoxes : public Questions {
public:
    explicit QuestionBoxes(QWidget& window) : window_(window) {}

    int Choose(const QString& text, const QStringList& choices) override;
    QString ChooseCopyPath(const QString& suggested) override;

private:
    // Over the dialog that is open, else over the main window.
    QWidget* Owner() const;

    QWidget& window_;
};

} // namespace rekol
