/*
 * Turns the month's totals and the service year into dialog texts and plain-text copies, and names
 * the default export file. MakeSummaryView pairs twelve figures with consecutive label strings.
 * MakeServiceYearView on a group summarizes its year and hands the result to the overload that
 * formats any ServiceYear in a given language.
 */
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
    // The order here must match the labels from IDS_SUMMARY_LINE_FIRST on. The static_assert only
    // checks that the counts agree, not the order.
    const int figures[] = {sum.publishers,        sum.reported,        sum.notReported,     sum.participated,
                           sum.auxiliaryPioneers, sum.regularPioneers, sum.specialPioneers, sum.auxiliaryHours,
                           sum.regularHours,      sum.specialHours,    sum.credit,          sum.studies};
    static_assert(std::size(figures) == IDS_SUMMARY_LINE_LAST - IDS_SUMMARY_LINE_FIRST + 1);
    int id = IDS_SUMMARY_LINE_FIRST;
    // Each figure takes the next label id, so the first figure gets IDS_SUMMARY_LINE_FIRST.
    for (const int figure : figures)
        view.lines.emplace_back(LoadResString(id++), figure);
    return view;
}

QString FormatTenths(int tenths)
{
    // The whole part and the tenth go separately into the language's decimal pattern: 125 gives
    // "12" and "5".
    return FormatMessage(LoadResString(IDS_DECIMAL), QString::number(tenths / 10), QString::number(tenths % 10));
}

QString ServiceYearView::Text() const
{
    QString text = title + QLatin1Char('\n');
    QStringList heads = headings;
    // Line breaks in the headings are turned into spaces, so the heading row stays one line of
    // text.
    heads.replaceInStrings(QStringLiteral("\n"), QStringLiteral(" "));
    text += heads.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (const QStringList& row : rows)
        text += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text + averagesNote + QLatin1Char('\n');
}

ServiceYearView MakeServiceYearView(GroupData& group, QDate today)
{
    return MakeServiceYearView(SummarizeServiceYear(group, group.reportMonth, today), group.language);
}

ServiceYearView MakeServiceYearView(const ServiceYear& year, const QString& language)
{
    ServiceYearView view;
    view.title = FormatMessage(LoadResString(IDS_SERVICE_YEAR_TITLE), QString::number(year.year));
    // The month heading is added on its own, so the heading ids cover one column fewer than
    // ServiceYearColumnCount.
    static_assert(IDS_SERVICE_YEAR_HEADING_LAST - IDS_SERVICE_YEAR_HEADING_FIRST + 2 == ServiceYearColumnCount);
    view.headings << LoadResString(IDS_MONTH_HEADING);
    for (int id = IDS_SERVICE_YEAR_HEADING_FIRST; id <= IDS_SERVICE_YEAR_HEADING_LAST; ++id)
        view.headings << LoadResString(id);
    // An average without a value, over nobody, is an empty cell.
    const auto average = [](const std::optional<int>& tenths) { return tenths ? FormatTenths(*tenths) : QString(); };
    for (const ServiceYearMonth& month : year.months) {
        const MonthSummary& sum = month.summary;
        QStringList row{GetMonthName(sum.month, false, language)};
        if (!month.available) {
            // This row stops at two cells, so it is shorter than the headings.
            view.rows.push_back(row << LoadResString(IDS_NOT_AVAILABLE));
            continue;
        }
        // Five totals, then four averages, in the order of ServiceYearColumn: the studies average
        // comes before the hours averages.
        for (const int figure : {sum.reported, sum.auxiliaryHours, sum.regularHours, sum.specialHours, sum.studies})
            row << QString::number(figure);
        row << average(month.averages.studies) << average(month.averages.auxiliaryHours)
            << average(month.averages.regularHours) << average(month.averages.specialHours);
        view.rows.push_back(row);
    }
    view.averagesNote = LoadResString(IDS_SERVICE_YEAR_AVERAGES);
    return view;
}

QString DefaultExportPath(const GroupData& group)
{
    const QFileInfo file(group.groupPath);
    // The month name is the report month's, in the group's language, and the file goes in the same
    // folder as the group file.
    const QString name = QStringLiteral("%1-%2.csv").arg(file.completeBaseName(),
                                                         GetMonthName(group.reportMonth, false, group.language));
    return file.dir().filePath(name);
}

} // namespace rekol
