/*
 * Builds the dialog that lists a group's kept copies from a RestoreView and lets the user pick one
 * readable copy. The constructor keeps its own copy of the rows, fills the table through
 * FillListTable, and connects the Restore button, double clicks and current-row changes.
 * UpdateRestoreButton enables the button only while the current row is readable. ChooseCurrent
 * then stores that row's path in chosen_ and accepts. ChooseCurrent checks the button's enabled
 * state first, so Enter or a double click on an unreadable row, or with no rows at all, does
 * nothing.
 */
#include "main/widgets/restore_dlg.h"
#include "main/widgets/list_table.h"
#include "main/widgets/title_width.h"
#include "res/string_table.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace rekol {

CRestoreDlg::CRestoreDlg(const RestoreView& view, QWidget* parent)
    : QDialog(parent)
    , rows_(view.rows)
    , table_(new QTableWidget(this))
    , note_(new QLabel(view.note, this))
    , restore_(new QPushButton(LoadResString(IDS_RESTORE), this))
{
    setWindowTitle(view.title);
    std::vector<QStringList> cells;
    for (const RestoreRow& row : rows_)
        cells.push_back(row.cells);
    // The reported-publishers column holds figures and is right-aligned; every other column is
    // left-aligned.
    FillListTable(*table_, view.headings, cells, [](int column) {
        return column == RestoreReportedColumn ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
    });
    table_->setAccessibleName(view.title);
    // With no rows the table is hidden, and only the note and the buttons are left.
    table_->setVisible(!rows_.empty());
    note_->setTextFormat(Qt::PlainText);
    note_->setWordWrap(true);
    note_->setVisible(!view.note.isEmpty());

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(restore_, QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(LoadResString(IDS_CANCEL), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(restore_, &QPushButton::clicked, this, &CRestoreDlg::ChooseCurrent);
    connect(table_, &QTableWidget::doubleClicked, this, &CRestoreDlg::ChooseCurrent);
    connect(table_, &QTableWidget::currentCellChanged, this, &CRestoreDlg::UpdateRestoreButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note_);
    layout->addWidget(table_);
    layout->addWidget(buttons);
    // The strut stops the fixed-size layout from making the window narrower than the width
    // TitleWidth gives for the title.
    layout->addStrut(TitleWidth(*this, windowTitle()));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter on a line is the default button: it chooses that copy, and does
    // nothing on one that cannot be read.
    UpdateRestoreButton();
    (rows_.empty() ? cancel : restore_)->setDefault(true);
    if (rows_.empty())
        cancel->setFocus();
    else
        table_->setFocus();
}

void CRestoreDlg::UpdateRestoreButton()
{
    const int row = table_->currentRow();
    // The bounds check covers currentRow() returning -1 when no row is current, and any row past
    // the end of rows_.
    restore_->setEnabled(row >= 0 && static_cast<std::size_t>(row) < rows_.size() &&
                         rows_[static_cast<std::size_t>(row)].readable);
}

void CRestoreDlg::ChooseCurrent()
{
    // The enabled state is the only guard before rows_ is indexed. It guarantees the current row
    // exists and is readable.
    if (!restore_->isEnabled())
        return;
    chosen_ = rows_[static_cast<std::size_t>(table_->currentRow())].path;
    accept();
}

} // namespace rekol
