// The main window's views of the group that only read it: one publisher's
// history, the summary of the month and of the service year, the month as a
// spreadsheet, and the marks in the publisher list (activity, not reported).
#include "data/csv_export.h"
#include "data/report_period.h"
#include "main/history_view.h"
#include "main/month_views.h"
#include "main/widgets/activity_marks.h"
#include "main/widgets/history_dlg.h"
#include "main/widgets/reports_dlg.h"
#include "main/widgets/summary_dlg.h"
#include "res/string_table.h"

#include <QAction>
#include <QFileDialog>
#include <QListWidget>

namespace rekol {

void CReportsDlg::AddGroupViews()
{
    list_->setItemDelegate(new CActivityMarkDelegate(list_));
    auto add = [this](int textId, const QKeySequence& keys, void (CReportsDlg::*run)()) {
        auto* action = new QAction(LoadResString(textId), this);
        action->setShortcut(keys);
        action->setShortcutVisibleInContextMenu(true);
        connect(action, &QAction::triggered, this, run);
        addAction(action);
    };
    add(IDS_HISTORY_MENU, QKeySequence(Qt::CTRL | Qt::Key_H), &CReportsDlg::ShowHistory);
    add(IDS_SUMMARY_MENU, QKeySequence(Qt::CTRL | Qt::Key_R), &CReportsDlg::ShowMonthSummary);
    add(IDS_EXPORT_MENU, QKeySequence(Qt::CTRL | Qt::Key_E), &CReportsDlg::ExportMonth);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void CReportsDlg::UpdateListMarks()
{
    // With the filter on, every line is one not reported: only the full list
    // marks them.
    const QString notReported =
        model_.filterNotReported == 1
            ? QString()
            : FormatMessage(LoadResString(IDS_NOT_REPORTED_MARK),
                            GetMonthName(Group().reportMonth, false, Group().language));
    const int firstCounted = FirstCountedMonthBack(Group().reportMonth, Group().yearSlot, model_.clock());
    for (int row = 0; row < list_->count(); ++row) {
        const int record = model_.RecordAt(row);
        if (record == 0)
            continue;
        const int months = ParticipatedMonthsFrom(Group(), record, firstCounted);
        const Activity activity = ActivityOf(months);
        const bool reported = !Group().IsNotReported(record, Group().reportMonth, Group().yearSlot);
        SetListMarks(*list_->item(row), activity, ActivityText(Group(), activity, months, firstCounted),
                     reported ? QString() : notReported);
    }
}

void CReportsDlg::ShowHistory()
{
    const int record = model_.RecordAt(list_->currentRow());
    if (record == 0)
        return;
    CHistoryDlg history(MakeHistoryView(Group(), record, model_.clock()), this);
    history.exec();
    FocusList();
}

void CReportsDlg::ShowMonthSummary()
{
    if (Group().publisherCount == 0)
        return;
    CSummaryDlg summary(MakeSummaryView(Group()), MakeServiceYearView(Group(), model_.clock()), this);
    summary.exec();
    FocusList();
}

void CReportsDlg::ExportMonth()
{
    if (Group().publisherCount == 0)
        return;
    QFileDialog dialog(this, LoadResString(IDS_EXPORT_TITLE), QString(),
                       QStringLiteral("%1 (*.csv)").arg(LoadResString(IDS_EXPORT_FILTER)));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(DefaultExportPath(Group()));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString path = dialog.selectedFiles().constFirst();
        QString error;
        if (!ExportMonthCsv(Group(), Group().reportMonth, model_.clock(), path, &error))
            Messages().ShowMessage(FormatMessage(LoadResString(IDS_EXPORT_FAILED), path, error), MessageButtons::Ok,
                                   MessageIcon::Warning);
    }
    FocusList();
}

} // namespace rekol
