#pragma once

#include <QString>
#include <QStringList>

namespace rekol {

// What the main window asks the user when a group file cannot simply be
// saved or opened: the window shows a box with the buttons given, or a save
// dialog; tests answer from a list.
class Questions {
public:
    virtual ~Questions() = default;
    // Shows `text` with one button per entry of `choices`, in that order,
    // and returns the index of the one chosen. The last choice is the one
    // that cancels: Escape, closing the box, or a box that cannot be shown
    // (the program is ending) give it.
    virtual int Choose(const QString& text, const QStringList& choices) = 0;
    // Asks where a copy of the group is saved, offering `suggested`; empty
    // when the user cancels.
    virtual QString ChooseCopyPath(const QString& suggested) = 0;
};

} // namespace rekol
