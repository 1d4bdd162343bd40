#pragma once

#include "data/month_summary.h"

#include <QString>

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

// Where the export of the report month is offered: beside the group file,
// named after it and the month ("Grupo5-Marzo.csv").
QString DefaultExportPath(const GroupData& group);

} // namespace rekol
