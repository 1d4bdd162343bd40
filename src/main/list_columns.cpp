/*
 * Picks the list's column count from how many cells fit one column's height.
 */
#include "main/list_columns.h"

namespace rekol {

int ListColumns(int lines, const QSize& cell, const QSize& area)
{
    if (lines < 1 || cell.width() < 1 || cell.height() < 1)
        return 1;
    const int perColumn = area.height() / cell.height();
    if (perColumn < 1)
        return 1;
    // Rounds up: 25 lines at 10 per column need 3 columns.
    const int columns = (lines + perColumn - 1) / perColumn;
    return columns * cell.width() <= area.width() ? columns : 1;
}

} // namespace rekol
