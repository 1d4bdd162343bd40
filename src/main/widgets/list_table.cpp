/*
 * Fills and sizes a read-only QTableWidget for dialogs that list lines. It sets the table's
 * behaviour and creates one item for each cell. Each column is then widened by the width of a '0',
 * but capped at sixty average characters, and any text that no longer fits gets a tool tip. The
 * height covers the header and at most twelve rows. When there are more rows, a vertical scroll
 * bar is added and its width is counted in.
 */
#include "main/widgets/list_table.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

namespace rekol {
namespace {

constexpr int kVisibleLines = 12;
constexpr int kWidestColumn = 60; // average characters

} // namespace

void FillListTable(QTableWidget& table, const QStringList& headings, const std::vector<QStringList>& rows,
                   const std::function<Qt::Alignment(int column)>& alignment)
{
    table.setColumnCount(static_cast<int>(headings.size()));
    table.setRowCount(static_cast<int>(rows.size()));
    table.setHorizontalHeaderLabels(headings);
    table.verticalHeader()->hide();
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setSelectionMode(QAbstractItemView::SingleSelection);
    table.setTabKeyNavigation(false);
    table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int row = 0; row < table.rowCount(); ++row) {
        const QStringList& cells = rows[static_cast<std::size_t>(row)];
        // A row with fewer texts than headings leaves its last cells empty; texts beyond the
        // heading count are dropped.
        for (int column = 0; column < table.columnCount() && column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            item->setTextAlignment(alignment(column));
            table.setItem(row, column, item);
        }
    }
    if (table.rowCount() > 0)
        table.setCurrentCell(0, 0);

    table.resizeColumnsToContents();
    // Some room on each side of a figure or a word, so the columns read apart.
    const int padding = table.fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const int widest = kWidestColumn * table.fontMetrics().averageCharWidth();
    int width = 0;
    for (int column = 0; column < table.columnCount(); ++column) {
        // With averageCharWidth 7 the cap is 420: a column measured at 500 gets padding added, is
        // set to 420, and its wider texts get tool tips.
        const int columnWidth = std::min(table.columnWidth(column) + padding, widest);
        table.setColumnWidth(column, columnWidth);
        width += columnWidth;
        for (int row = 0; row < table.rowCount(); ++row) {
            QTableWidgetItem* item = table.item(row, column);
            // The fit test uses the same padding as the column, so a text that exactly fills the
            // padded column gets no tool tip.
            if (item && table.fontMetrics().horizontalAdvance(item->text()) + padding > columnWidth)
                item->setToolTip(item->text());
        }
    }
    // The last column takes any spare width of the table.
    table.horizontalHeader()->setStretchLastSection(true);
    // A text wider than its column goes on over more lines of its row.
    table.resizeRowsToContents();
    int height = table.horizontalHeader()->sizeHint().height();
    // With 20 rows, only rows 0 to 11 count toward the height, and the scroll bar reaches the
    // other 8.
    const int lines = std::min(table.rowCount(), kVisibleLines);
    for (int row = 0; row < lines; ++row)
        height += table.rowHeight(row);
    if (table.rowCount() > kVisibleLines) {
        table.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        width += table.verticalScrollBar()->sizeHint().width();
    } else {
        table.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    const int frame = 2 * table.frameWidth();
    table.setFixedSize(width + frame, height + frame);
}

} // namespace rekol
