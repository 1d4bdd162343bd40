#pragma once

class QTableWidget;

namespace rekol {

// Sizes `table` to its whole content, headings included, with some room on
// each side of every column, so that nothing scrolls.
void FitTableToContents(QTableWidget& table);

} // namespace rekol
