#pragma once

#include "data/month_summary.h"
#include "data/service_year.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace rekol {

// What the summary dialog shows: the title and one labelled figure per line.
struct SummaryView {
    QString title;
    std::vector<std::pair<QString, int>> lines;

    // The title and the lines as plain text ("Publicadores: 25"), for the
    // clipboard.
    QString Text() const;
};

// The totals of the group's report month in its year slot.
SummaryView MakeSummaryView(GroupData& group);

// The columns of the service year's table, in order.
enum ServiceYearColumn : int {
    ServiceYearMonthColumn,
    ServiceYearReportedColumn,
    ServiceYearAuxiliaryHoursColumn,
    ServiceYearRegularHoursColumn,
    ServiceYearSpecialHoursColumn,
    ServiceYearStudiesColumn,
    ServiceYearStudiesAverageColumn,
    ServiceYearAuxiliaryAverageColumn,
    ServiceYearRegularAverageColumn,
    ServiceYearSpecialAverageColumn,
    ServiceYearColumnCount,
};

// What the summary's second tab shows: the service year so far, one row per
// month from September. A month the file no longer holds has a row of two
// cells, its name and "no disponible"; every other row one cell per column.
// An average nobody counts in is an empty cell.
struct ServiceYearView {
    QString title; // "Año de servicio 2024"
    QStringList headings; // with line breaks, to keep the columns narrow
    std::vector<QStringList> rows;
    QString averagesNote; // over whom the averages are taken

    // The title, the headings, the rows and the note as plain text, the cells
    // of a row separated by tabs, for the clipboard and a spreadsheet.
    QString Text() const;
};

// The service year of the group's report month, on the local date `today`.
ServiceYearView MakeServiceYearView(GroupData& group, QDate today);
ServiceYearView MakeServiceYearView(const ServiceYear& year, const QString& language);

// An average in tenths with the decimal mark of the program's language:
// "12,5".
QString FormatTenths(int tenths);

// Where the export of the report month is offered: beside the group file,
// named after it and the month ("Grupo5-Marzo.csv").
QString DefaultExportPath(const GroupData& group);

} // namespace rekol
