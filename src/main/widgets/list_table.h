#pragma once

#include <QStringList>

#include <functional>
#include <vector>

class QTableWidget;

namespace rekol {

// Fills `table` as a read-only list of lines, one selected at a time, moved
// through with the arrows (Tab leaves it): `headings`, then `rows` of
// texts, each column aligned by `alignment`. Sizes it to its columns, a
// column no wider than about sixty characters (a longer text goes on over
// more lines of its row, and shows whole in its tool tip too), and to at
// most twelve rows, the rest reached by scrolling. The first row is the
// current one.
void FillListTable(QTableWidget& table, const QStringList& headings, const std::vector<QStringList>& rows,
                   const std::function<Qt::Alignment(int column)>& alignment);

} // namespace rekol
