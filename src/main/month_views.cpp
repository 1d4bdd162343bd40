#include "main/month_views.h"
#include "data/report_period.h"
#include "res/string_table.h"

#include <QDir>
#include <QFileInfo>

#include <iterator>

namespace rekol {

QString SummaryView::Text() const
{
    QString text = title + QLatin1Char('\n');
    for (const auto& [label, value] : lines)
        text += QStringLiteral("%1: %2\n").arg(label).arg(value);
    return text;
}

SummaryView MakeSummaryView(GroupData& group)
{
    const MonthSummary sum = SummarizeMonth(group, group.reportMonth, group.yearSlot);
    SummaryView view;
    view.title = FormatMessage(LoadResString(IDS_SUMMARY_TITLE), GetMonthName(sum.month, false, group.language));
    const int figures[] = {sum.publishers,        sum.reported,        sum.notReported,     sum.participated,
                           sum.auxiliaryPioneers, sum.regularPioneers, sum.specialPioneers, sum.auxiliaryHours,
                           sum.regularHours,      sum.specialHours,    sum.credit,          sum.studies};
    static_assert(std::size(figures) == IDS_SUMMARY_LINE_LAST - IDS_SUMMARY_LINE_FIRST + 1);
    int id = IDS_SUMMARY_LINE_FIRST;
    for (const int figure : figures)
        view.lines.emplace_back(LoadResString(id++), figure);
    return view;
}

QString DefaultExportPath(const GroupData& group)
{
    const QFileInfo file(group.groupPath);
    const QString name = QStringLiteral("%1-%2.csv").arg(file.completeBaseName(),
                                                         GetMonthName(group.reportMonth, false, group.language));
    return file.dir().filePath(name);
}

} // namespace rekol
