/*
 * Shows the journal from a ChangesView as a modal table and keeps what the user asked when it
 * closed. The constructor fills the table through FillListTable and stores each row's record in
 * records_, in the same order as the table rows. UpdateOpenButton enables Open only on a row with
 * a nonzero record, and OpenCurrent relies on that before indexing records_. Open and Undo set
 * request_ and accept, while Close or Escape rejects and leaves request_ at None.
 */
#include "main/widgets/changes_dlg.h"
#include "main/widgets/list_table.h"
#include "main/widgets/title_width.h"
#include "res/string_table.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace rekol {
namespace {

Qt::Alignment ColumnAlignment(int column)
{
    // The record column holds numbers, so it is right-aligned; every other column reads from the
    // left.
    return column == ChangesRecordColumn ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

CChangesDlg::CChangesDlg(const ChangesView& view, QWidget* parent)
    : QDialog(parent)
    , table_(new QTableWidget(this))
    , notes_(new QLabel(view.notes.join(QLatin1Char('\n')), this))
    , open_(new QPushButton(LoadResString(IDS_OPEN_REPORT), this))
    , undo_(new QPushButton(LoadResString(IDS_UNDO_NEWEST), this))
{
    setWindowTitle(view.title);
    std::vector<QStringList> cells;
    for (const ChangeRow& row : view.rows) {
        records_.push_back(row.record);
        cells.push_back(row.cells);
    }
    FillListTable(*table_, view.headings, cells, ColumnAlignment);
    table_->setAccessibleName(view.title);
    // An empty journal hides the table and leaves only the notes and Close.
    table_->setVisible(!view.rows.empty());

    // A reason from the system may hold anything, "<" too.
    notes_->setTextFormat(Qt::PlainText);
    notes_->setWordWrap(true);
    notes_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notes_->setVisible(!view.notes.isEmpty());

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(open_, QDialogButtonBox::AcceptRole);
    buttons->addButton(undo_, QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(LoadResString(IDS_CLOSE), QDialogButtonBox::RejectRole);
    // Only the reject role is connected here: Open and Undo act through their own handlers, so the
    // box's accepted signal is not used.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(open_, &QPushButton::clicked, this, &CChangesDlg::OpenCurrent);
    connect(table_, &QTableWidget::doubleClicked, this, &CChangesDlg::OpenCurrent);
    connect(undo_, &QPushButton::clicked, this, [this] {
        request_ = {ChangesRequest::Action::UndoNewest, 0};
        accept();
    });
    connect(table_, &QTableWidget::currentCellChanged, this, &CChangesDlg::UpdateOpenButton);
    // Nothing stored, or a journal that could not be read: nothing to undo.
    undo_->setEnabled(!view.rows.empty());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notes_);
    layout->addWidget(table_);
    layout->addWidget(buttons);
    layout->addStrut(TitleWidth(*this, windowTitle()));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter on a line is the dialog's default button: it opens that line's
    // report, and does nothing on a line without one.
    UpdateOpenButton();
    (view.rows.empty() ? close : open_)->setDefault(true);
    if (view.rows.empty())
        close->setFocus();
    else
        table_->setFocus();
}

void CChangesDlg::UpdateOpenButton()
{
    const int row = table_->currentRow();
    // With records_ {5, 0, 7}, row 1 disables Open and row 2 enables it; no current row (-1)
    // disables it too.
    open_->setEnabled(row >= 0 && static_cast<std::size_t>(row) < records_.size() &&
                      records_[static_cast<std::size_t>(row)] != 0);
}

void CChangesDlg::OpenCurrent()
{
    // A double click arrives here without passing through the button, so the button's state is the
    // guard that keeps the index into records_ in range.
    if (!open_->isEnabled())
        return;
    request_ = {ChangesRequest::Action::OpenRecord, records_[static_cast<std::size_t>(table_->currentRow())]};
    accept();
}

} // namespace rekol
