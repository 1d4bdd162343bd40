#include "main/widgets/fit_table.h"

#include <QHeaderView>
#include <QTableWidget>

namespace rekol {

void FitTableToContents(QTableWidget& table)
{
    QHeaderView* header = table.horizontalHeader();
    table.resizeColumnsToContents();
    table.resizeRowsToContents();
    // Some room on each side of a figure or a word, so the columns read apart.
    const int padding = table.fontMetrics().horizontalAdvance(QLatin1Char('0'));
    int width = 0;
    for (int column = 0; column < table.columnCount(); ++column) {
        table.setColumnWidth(column, table.columnWidth(column) + padding);
        width += table.columnWidth(column);
    }
    int height = header->sizeHint().height();
    for (int row = 0; row < table.rowCount(); ++row)
        height += table.rowHeight(row);
    const int frame = 2 * table.frameWidth();
    table.setFixedSize(width + frame, height + frame);
}

} // namespace rekol
