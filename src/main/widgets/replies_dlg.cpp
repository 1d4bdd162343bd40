/*
 * Shows a RepliesReview as a read-only table with one row per reply, beside a pane with the
 * selected reply's text, and drives the review through four actions. Each action takes the current
 * row through Selected(), asks the review to act on it, redraws that row with ShowRow and, when
 * the row is settled, selects the next open row through NextOpen. Messages, saving after a store
 * and the entry dialog all go through the Window callbacks. The same actions run from the buttons
 * and from the keys caught by the table's event filter.
 */
#include "main/widgets/replies_dlg.h"

#include "res/string_table.h"
#include "services/message_sink.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace rekol {
namespace {

// The order matches the header labels and the texts array in ShowRow; ColumnCount sizes both.
enum Column { ColPublisher, ColProposes, ColState, ColHints, ColumnCount };

} // namespace

CRepliesDlg::CRepliesDlg(RepliesReview& review, Window window, QWidget* parent)
    : QDialog(parent), review_(review), window_(std::move(window))
{
    setWindowTitle(LoadResString(IDS_REPLIES_TITLE));
    // The row count is fixed here from review_.Count(); later code only rewrites rows.
    table_ = new QTableWidget(review_.Count(), ColumnCount, this);
    table_->setHorizontalHeaderLabels({LoadResString(IDS_REPLIES_PUBLISHER), LoadResString(IDS_REPLIES_PROPOSES),
                                       LoadResString(IDS_REPLIES_STATE), LoadResString(IDS_REPLIES_HINTS)});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table instead of stepping through its cells.
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    // The filter takes Enter, Space, Delete and F2 before the table's own key handling.
    table_->installEventFilter(this);
    for (int row = 0; row < review_.Count(); ++row)
        ShowRow(row);
    table_->resizeColumnsToContents();
    // A long note stays in its tooltip, so that the state and the hints show.
    for (int column = 0; column < ColumnCount; ++column)
        table_->setColumnWidth(column, std::min(table_->columnWidth(column), 280));

    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    text_->setTabChangesFocus(true);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(table_);
    splitter->addWidget(text_);
    // The table gets two thirds of any extra width and the text pane one third.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 1);

    auto* buttons = new QDialogButtonBox(this);
    // Each button runs its action and then returns the focus to the table; with autoDefault off,
    // no button becomes the default that Enter would press.
    auto add = [&](int text, void (CRepliesDlg::*run)()) {
        QPushButton* button = buttons->addButton(LoadResString(text), QDialogButtonBox::ActionRole);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, run] {
            (this->*run)();
            table_->setFocus();
        });
    };
    add(IDS_REPLIES_STORE_BUTTON, &CRepliesDlg::AcceptSelected);
    add(IDS_REPLIES_CHANGE_BUTTON, &CRepliesDlg::EditSelected);
    add(IDS_REPLIES_SKIP_BUTTON, &CRepliesDlg::SkipSelected);
    add(IDS_REPLIES_ASSIGN_BUTTON, &CRepliesDlg::AssignSelected);
    QPushButton* close = buttons->addButton(LoadResString(IDS_CLOSE), QDialogButtonBox::RejectRole);
    close->setAutoDefault(false);
    // Close has the reject role, so both it and Escape end the dialog through reject.
    connect(buttons, &QDialogButtonBox::rejected, this, &CRepliesDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(buttons);
    resize(1180, 440);

    // Connected after the rows are filled, so selecting row 0 below fills the text pane through
    // this connection.
    connect(table_, &QTableWidget::itemSelectionChanged, this, &CRepliesDlg::ShowText);
    // An empty review leaves nothing selected and the text pane empty.
    if (review_.Count() > 0)
        table_->selectRow(0);
    table_->setFocus();
}

void CRepliesDlg::ShowRow(int row)
{
    const RepliesReview::Row shown = review_.RowOf(row);
    // Indexed by Column; a hint "late\nno phone" shows in its cell as "late; no phone", while the
    // tooltip keeps both lines.
    const QString texts[ColumnCount] = {shown.publisher, shown.proposes, shown.state, shown.hints};
    for (int column = 0; column < ColumnCount; ++column) {
        // A hint of several lines reads as one in the cell, whole in the tooltip.
        auto* item = new QTableWidgetItem(QString(texts[column]).replace(QLatin1Char('\n'), QStringLiteral("; ")));
        item->setToolTip(texts[column]);
        // setItem deletes the cell's previous item, so redrawing a row leaves no stale item
        // behind.
        table_->setItem(row, column, item);
    }
    // Keeps the text pane in step with the review when the redrawn row is the current one.
    if (table_->currentRow() == row)
        ShowText();
}

void CRepliesDlg::ShowText()
{
    const int row = table_->currentRow();
    // With no current row, the pane is cleared.
    text_->setPlainText(row < 0 ? QString() : review_.RowOf(row).text);
}

int CRepliesDlg::Selected() const
{
    // Gives -1 when there is no current row or it lies past the review's count; every caller then
    // does nothing.
    return table_->currentRow() < 0 || table_->currentRow() >= review_.Count() ? -1 : table_->currentRow();
}

void CRepliesDlg::NextOpen(int row)
{
    // Searches forward only. With rows 0 to 3 and row 2 no longer open, acting on row 1 selects
    // row 3; if no later row is open, the selection stays put.
    for (int next = row + 1; next < review_.Count(); ++next) {
        if (review_.MarkOf(next) == RepliesReview::Mark::Open) {
            table_->selectRow(next);
            return;
        }
    }
}

void CRepliesDlg::AcceptSelected()
{
    const int row = Selected();
    if (row < 0)
        return;
    // Check decides before anything is stored: Done returns silently, Unassigned and
    // NothingToStore say why nothing happens, Ask needs a Yes first, and Store goes straight on.
    switch (review_.Check(row)) {
    case RepliesReview::Acceptance::Done:
        return;
    case RepliesReview::Acceptance::Unassigned:
        window_.messages.ShowMessage(LoadResString(IDS_REPLY_ASSIGN_FIRST), MessageButtons::Ok, MessageIcon::Information);
        return;
    case RepliesReview::Acceptance::NothingToStore:
        window_.messages.ShowMessage(LoadResString(IDS_REPLY_NOTHING_TO_STORE), MessageButtons::Ok,
                                     MessageIcon::Information);
        return;
    case RepliesReview::Acceptance::Ask:
        if (window_.messages.ShowMessage(review_.ReplaceQuestion(row), MessageButtons::YesNo, MessageIcon::Question) !=
            MessageAnswer::Yes)
            return;
        break;
    case RepliesReview::Acceptance::Store:
        break;
    }
    // Accept does the storing; each message it gathered is shown first, then its failure, if any.
    const GivenStored stored = review_.Accept(row);
    for (const Failure& said : stored.said)
        window_.messages.Show(said);
    if (stored.failure)
        window_.messages.Show(*stored.failure);
    // The window is told only after a real store. The row is redrawn in every case, but only a
    // store moves on to the next open row.
    if (stored.Stored())
        window_.stored();
    ShowRow(row);
    if (stored.Stored())
        NextOpen(row);
}

void CRepliesDlg::EditSelected()
{
    const int row = Selected();
    // Only rows still Open can be edited, skipped or assigned.
    if (row < 0 || review_.MarkOf(row) != RepliesReview::Mark::Open)
        return;
    // Publisher 0 is a reply that has no publisher assigned yet, so there is no record to open.
    if (review_.Proposal(row).publisher == 0) {
        window_.messages.ShowMessage(LoadResString(IDS_REPLY_ASSIGN_FIRST), MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    // The figures held before the edit are passed to EntryEnded once the entry dialog returns.
    const MonthFigures before = review_.Held(row);
    window_.edit(review_.Proposal(row).publisher, review_.Draft(row));
    activateWindow();
    table_->setFocus();
    review_.EntryEnded(row, before);
    ShowRow(row);
    // Moves on only when the edit has settled the row; a row left Open stays selected.
    if (review_.MarkOf(row) != RepliesReview::Mark::Open)
        NextOpen(row);
}

void CRepliesDlg::SkipSelected()
{
    const int row = Selected();
    if (row < 0 || review_.MarkOf(row) != RepliesReview::Mark::Open)
        return;
    // Skipping always tries to advance, even when no later row is open.
    review_.Skip(row);
    ShowRow(row);
    NextOpen(row);
}

void CRepliesDlg::AssignSelected()
{
    const int row = Selected();
    if (row < 0 || review_.MarkOf(row) != RepliesReview::Mark::Open)
        return;
    // Each pair is a record number and a name; the combo lists the names in this order, so the
    // chosen index leads back to the record.
    const std::vector<std::pair<int, QString>> publishers = review_.Publishers();
    QStringList names;
    for (const auto& [record, name] : publishers)
        names << name;
    QInputDialog chooser(this);
    chooser.setWindowTitle(LoadResString(IDS_REPLY_ASSIGN_TITLE));
    chooser.setLabelText(
        FormatMessage(LoadResString(IDS_REPLY_ASSIGN_LABEL), QString::fromLatin1(review_.Proposal(row).message.from)));
    chooser.setComboBoxItems(names);
    chooser.setComboBoxEditable(false);
    chooser.setOkButtonText(LoadResString(IDS_OK));
    chooser.setCancelButtonText(LoadResString(IDS_CANCEL));
    // Publisher numbers are used as 1-based positions in the list: publisher 3 preselects
    // names[2], and 0 preselects nothing.
    const int current = review_.Proposal(row).publisher;
    if (current >= 1 && current <= static_cast<int>(names.size()))
        chooser.setTextValue(names[current - 1]);
    const int answer = chooser.exec();
    // The keys go on in the table, whichever window had the focus last.
    activateWindow();
    table_->setFocus();
    if (answer != QDialog::Accepted)
        return;
    // indexOf maps the chosen name back to its position; for a name that appears twice, it gives
    // the first.
    const auto chosen = static_cast<int>(names.indexOf(chooser.textValue()));
    if (chosen < 0)
        return;
    // The record number is stored, not the combo index.
    review_.Assign(row, publishers[static_cast<std::size_t>(chosen)].first);
    ShowRow(row);
}

bool CRepliesDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only bare keys are taken, plus keypad Enter, which carries the keypad modifier;
        // Shift+Enter or Ctrl+Space reach the table as usual.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                AcceptSelected();
                // Returning true consumes the key, so the table does not also act on it.
                return true;
            case Qt::Key_Space:
                EditSelected();
                return true;
            case Qt::Key_Delete:
                SkipSelected();
                return true;
            case Qt::Key_F2:
                AssignSelected();
                return true;
            default:
                break;
            }
        }
    }
    // Other events, and events for other objects, go through the dialog's normal filtering.
    return QDialog::eventFilter(watched, event);
}

} // namespace rekol
