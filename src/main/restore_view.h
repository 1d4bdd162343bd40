#pragma once

#include "settings/group_backups.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace rekol {

// The columns of the list of kept copies, in order.
enum RestoreColumn : int {
    RestoreTimeColumn,
    RestoreReportedColumn,
    RestoreColumnCount,
};

// One kept copy.
struct RestoreRow {
    QString path;
    bool readable = false; // a group file that can be read: only such a copy can be put back
    QStringList cells;     // one per column
};

// What the dialog "Restaurar una copia anterior…" shows.
struct RestoreView {
    QString title;
    QStringList headings;
    std::vector<RestoreRow> rows; // newest first
    QString note;                 // said when no copy is kept
};

// The copies `copies` (newest first, as GroupBackups::Copies gives them),
// each with when it was kept, in local time, and how many publishers had
// reported in its report month: "12 de 40".
RestoreView MakeRestoreView(const std::vector<GroupCopy>& copies);

} // namespace rekol
