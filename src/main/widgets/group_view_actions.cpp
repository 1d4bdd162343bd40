// The main window's views of the group that only read it: one publisher's
// history, the summary of the month and of the service year, the month as a
// spreadsheet, and the marks in the publisher list (activity, not reported,
// reminded).
#include "data/csv_export.h"
#include "data/report_period.h"
#include "main/history_view.h"
#include "main/month_views.h"
#include "main/widgets/activity_marks.h"
#include "main/widgets/history_dlg.h"
#include "main/widgets/reports_dlg.h"
#include "main/widgets/summary_dlg.h"
#include "res/string_table.h"
#include "services/reminder_round.h"
#include "settings/reminder_log.h"

#include <QAction>
#include <QFileDialog>
#include <QListWidget>

namespace rekol {

void CReportsDlg::AddGroupViews()
{
    // The list's items are painted by CActivityMarkDelegate, which the list owns as its parent.
    list_->setItemDelegate(new CActivityMarkDelegate(list_));
    AddMenuAction(reportsMenu_, IDS_HISTORY_MENU, QKeySequence(Qt::CTRL | Qt::Key_H), &CReportsDlg::ShowHistory);
    AddMenuAction(reportsMenu_, IDS_SUMMARY_MENU, QKeySequence(Qt::CTRL | Qt::Key_R), &CReportsDlg::ShowMonthSummary);
    AddMenuAction(fileMenu_, IDS_EXPORT_MENU, QKeySequence(Qt::CTRL | Qt::Key_E), &CReportsDlg::ExportMonth);
    // The actions added to the window itself make up its right-click menu.
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

// Recomputes every line's marks from the group and from the reminder log, which is read again on
// each call. Lines whose record is 0 are skipped and keep whatever they had.
void CReportsDlg::UpdateListMarks()
{
    // With the filter on, every line is one not reported: only the full list
    // marks them.
    const QString notReported =
        model_.FilterNotReported()
            ? QString()
            : FormatMessage(LoadResString(IDS_NOT_REPORTED_MARK),
                            GetMonthName(Group().reportMonth, false, Group().language));
    const std::vector<ReminderRecord> reminders = ReminderLog(ReminderLogPath(Group().groupPath)).Read();
    // One starting month is shared by every line. Both the participated months and the activity
    // text are measured from it, and it depends on today's date as well as on the report month.
    const int firstCounted = FirstCountedMonthBack(Group().reportMonth, Group().yearSlot, model_.Session().Today());
    for (int row = 0; row < list_->count(); ++row) {
        const int record = model_.RecordAt(row);
        if (record == 0)
            continue;
        const int months = ParticipatedMonthsFrom(Group(), record, firstCounted);
        const Activity activity = ActivityOf(months);
        const bool reported = !Group().IsNotReported(record, Group().reportMonth, Group().yearSlot);
        // An active publisher's line says nothing of it: its text is not made.
        const QString activityText =
            activity == Activity::Active ? QString() : ActivityText(Group(), activity, months, firstCounted);
        // A reported line gets neither the not-reported mark nor the reminder text, whatever the
        // log holds for it.
        SetListMarks(*list_->item(row), activity, activityText,
                     reported ? QString() : notReported,
                     reported ? QString() : RemindedText(Group(), reminders, record, model_.Session().Today()));
    }
}

// A line without a record (RecordAt gives 0) opens nothing and returns without moving the focus.
void CReportsDlg::ShowHistory()
{
    const int record = model_.RecordAt(list_->currentRow());
    if (record == 0)
        return;
    HistoryView view = MakeHistoryView(Group(), record, model_.Session().Today());
    const QString reminded =
        RemindedText(Group(), ReminderLog(ReminderLogPath(Group().groupPath)).Read(), record, model_.Session().Today());
    // The reminder goes on its own line only when there is one, so no empty line trails the
    // activity text.
    if (!reminded.isEmpty())
        view.activityText += QLatin1Char('\n') + reminded;
    CHistoryDlg history(view, this);
    history.exec();
    FocusList();
}

void CReportsDlg::ShowMonthSummary()
{
    // An empty group has nothing to summarize or export, so the item does nothing.
    if (Group().publisherCount == 0)
        return;
    // The month summary and the service year view are built from the same group, the second also
    // from today's date.
    CSummaryDlg summary(MakeSummaryView(Group()), MakeServiceYearView(Group(), model_.Session().Today()), this);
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
    // The suggested name comes from the group. Because of setDefaultSuffix, a name typed without
    // an extension gets .csv.
    dialog.selectFile(DefaultExportPath(Group()));
    // A cancelled dialog, or one returning no file, exports nothing but still gives the focus back
    // to the list.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString path = dialog.selectedFiles().constFirst();
        QString error;
        // Writes the group's report month as of today. On failure, the error text filled in by
        // ExportMonthCsv is shown together with the chosen path.
        if (!ExportMonthCsv(Group(), Group().reportMonth, model_.Session().Today(), path, &error))
            Messages().ShowMessage(FormatMessage(LoadResString(IDS_EXPORT_FAILED), path, error), MessageButtons::Ok,
                                   MessageIcon::Warning);
    }
    FocusList();
}

} // namespace rekol
