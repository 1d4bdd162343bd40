/*
 * Shows a HistoryView as a fixed-size, read-only table with one row per month and the activity
 * text in a label below it. Each row's cells come straight from view.rows and are aligned by
 * column kind. The change column is bold, and the row's change is also set as every cell's
 * accessible description. FitTableToContents sizes the table to all its rows and columns. The
 * layout's fixed size constraint, with a strut for the title, then fixes the dialog around it.
 */
#include "main/widgets/history_dlg.h"
#include "main/widgets/fit_table.h"
#include "main/widgets/title_width.h"
#include "res/string_table.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace rekol {
namespace {

Qt::Alignment ColumnAlignment(int column)
{
    switch (column) {
    case HistoryMonthColumn:
    case HistoryNoteColumn:
    case HistoryChangeColumn:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case HistoryHoursColumn:
    case HistoryCreditColumn:
    case HistoryStudiesColumn:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        // Any column not named above is centered.
        return Qt::AlignCenter;
    }
}

} // namespace

CHistoryDlg::CHistoryDlg(const HistoryView& view, QWidget* parent)
    : QDialog(parent)
    , table_(new QTableWidget(static_cast<int>(view.rows.size()), HistoryColumnCount, this))
    , activity_(new QLabel(view.activityText, this))
{
    setWindowTitle(view.title);
    table_->setHorizontalHeaderLabels(view.headings);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // No scroll bars are needed, because FitTableToContents makes the table show every row and
    // column.
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setAccessibleName(view.title);
    table_->setAccessibleDescription(view.activityText);
    for (int row = 0; row < table_->rowCount(); ++row) {
        const QStringList& texts = view.rows[static_cast<std::size_t>(row)];
        const QString& change = texts[HistoryChangeColumn];
        for (int column = 0; column < HistoryColumnCount; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            item->setTextAlignment(ColumnAlignment(column));
            // Whichever cell of the month has the focus, a screen reader
            // says the change with it.
            if (!change.isEmpty())
                item->setData(Qt::AccessibleDescriptionRole, change);
            if (column == HistoryChangeColumn) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            table_->setItem(row, column, item);
        }
    }
    table_->setCurrentCell(0, 0);
    FitTableToContents(*table_);

    activity_->setWordWrap(true);
    activity_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(LoadResString(IDS_CLOSE), QDialogButtonBox::RejectRole);
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(activity_);
    layout->addWidget(buttons);
    // The strut keeps the dialog at least as wide as its title needs, even when the table is
    // narrow.
    layout->addStrut(TitleWidth(*this, windowTitle()));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    table_->setFocus();
}

} // namespace rekol
