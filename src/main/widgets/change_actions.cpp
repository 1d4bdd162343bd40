// The main window's undo and redo of the changes stored into the group, the
// list of those changes and the copies kept before a session.
#include "main/changes_view.h"
#include "main/restore_view.h"
#include "main/widgets/changes_dlg.h"
#include "main/widgets/reports_dlg.h"
#include "main/widgets/restore_dlg.h"
#include "res/string_table.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>

namespace rekol {

void CReportsDlg::AddChangeActions()
{
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    addAction(separator);
    reportsMenu_->addSeparator();
    AddMenuAction(reportsMenu_, IDS_UNDO_MENU, QKeySequence(Qt::CTRL | Qt::Key_Z), &CReportsDlg::UndoChange);
    AddMenuAction(reportsMenu_, IDS_REDO_MENU, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                  &CReportsDlg::RedoChange);
    AddMenuAction(reportsMenu_, IDS_CHANGES_MENU, QKeySequence(Qt::CTRL | Qt::Key_J), &CReportsDlg::ShowChanges);
    AddMenuAction(fileMenu_, IDS_RESTORE_TITLE, QKeySequence(), &CReportsDlg::RestoreEarlierCopy);
}

void CReportsDlg::UndoChange() { ShowSessionChange(model_.Session().Undo(questions_)); }

void CReportsDlg::RedoChange() { ShowSessionChange(model_.Session().Redo(questions_)); }

void CReportsDlg::ShowChanges()
{
    CChangesDlg changes(MakeChangesView(model_.Session().Changes()), this);
    changes.exec();
    const ChangesRequest request = changes.Request();
    switch (request.action) {
    case ChangesRequest::Action::OpenRecord:
        EnterFromChanges(request.record);
        return;
    case ChangesRequest::Action::UndoNewest:
        UndoChange();
        return;
    case ChangesRequest::Action::None:
        break;
    }
    FocusList();
}

void CReportsDlg::EnterFromChanges(int record)
{
    // A record the group no longer has (the secretary's new list) opens
    // nothing.
    if (record < 1 || record > Group().publisherCount) {
        FocusList();
        return;
    }
    // Its line selected, when the list shows it, as if chosen there.
    for (int row = 0; row < list_->count(); ++row) {
        if (model_.RecordAt(row) == record)
            list_->setCurrentRow(row);
    }
    EnterRecord(record, nullptr);
}

void CReportsDlg::RestoreEarlierCopy()
{
    CRestoreDlg restore(MakeRestoreView(model_.Session().Copies()), this);
    if (restore.exec() != QDialog::Accepted || restore.ChosenPath().isEmpty()) {
        FocusList();
        return;
    }
    ShowSessionChange(model_.Session().RestoreCopy(restore.ChosenPath(), questions_));
}

void CReportsDlg::ShowSessionChange(bool changed)
{
    if (changed)
        FillPublisherList();
    else
        FocusList();
    UpdateStatus();
}

} // namespace rekol
