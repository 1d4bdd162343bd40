// The main window's undo and redo of the changes stored into the group.
#include "main/widgets/reports_dlg.h"
#include "res/string_table.h"

#include <QAction>
#include <QListWidget>

namespace rekol {

void CReportsDlg::AddChangeActions()
{
    auto add = [this](int textId, const QKeySequence& keys, void (CReportsDlg::*run)()) {
        auto* action = new QAction(LoadResString(textId), this);
        action->setShortcut(keys);
        action->setShortcutVisibleInContextMenu(true);
        connect(action, &QAction::triggered, this, run);
        addAction(action);
    };
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    addAction(separator);
    add(IDS_UNDO_MENU, QKeySequence(Qt::CTRL | Qt::Key_Z), &CReportsDlg::UndoChange);
    add(IDS_REDO_MENU, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &CReportsDlg::RedoChange);
}

void CReportsDlg::UndoChange() { ShowSessionChange(model_.Session().Undo(questions_)); }

void CReportsDlg::RedoChange() { ShowSessionChange(model_.Session().Redo(questions_)); }

void CReportsDlg::ShowSessionChange(bool changed)
{
    if (changed)
        FillPublisherList();
    else
        FocusList();
    UpdateStatus();
}

} // namespace rekol
