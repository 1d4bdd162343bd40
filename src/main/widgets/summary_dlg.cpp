/*
 * Shows a month's totals and the service year so far on two tabs of a read-only, fixed-size
 * dialog, and copies the tab on screen as text. The constructor stores the SummaryView and the
 * ServiceYearView, then builds one page from each. yearTable_ stays null until MakeServiceYearPage
 * has run inside the constructor. The Copy button and the system copy keys both lead to
 * CopyToClipboard. It takes Text() from whichever view matches the current tab.
 */
#include "main/widgets/summary_dlg.h"
#include "main/widgets/fit_table.h"
#include "main/widgets/title_width.h"
#include "res/string_table.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace rekol {

CSummaryDlg::CSummaryDlg(SummaryView month, ServiceYearView year, QWidget* parent)
    : QDialog(parent)
    , month_(std::move(month))
    , year_(std::move(year))
    , tabs_(new QTabWidget(this))
    , copy_(new QPushButton(LoadResString(IDS_COPY), this))
{
    setWindowTitle(month_.title);
    tabs_->addTab(MakeMonthPage(), LoadResString(IDS_MONTH_TAB));
    tabs_->addTab(MakeServiceYearPage(), LoadResString(IDS_SERVICE_YEAR_TAB));

    // An action added to the dialog makes the standard copy keys work wherever the focus is inside
    // the dialog, not only on the button.
    auto* copyKeys = new QAction(this);
    copyKeys->setShortcut(QKeySequence::Copy);
    connect(copyKeys, &QAction::triggered, this, &CSummaryDlg::CopyToClipboard);
    addAction(copyKeys);
    connect(copy_, &QPushButton::clicked, this, &CSummaryDlg::CopyToClipboard);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(copy_, QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(LoadResString(IDS_CLOSE), QDialogButtonBox::RejectRole);
    // Close is the default button, so Enter closes the dialog instead of copying.
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
    layout->addStrut(TitleWidth(*this, windowTitle()));
    // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    close->setFocus();
}

QWidget* CSummaryDlg::MakeMonthPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->setLabelAlignment(Qt::AlignLeft);
    // Each line becomes one form row, label and integer figure, in the order the view gives them.
    for (const auto& [label, value] : month_.lines) {
        auto* figure = new QLabel(QString::number(value), page);
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The figure can be selected with the mouse but not edited.
        figure->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // A screen reader reads the figure with what it counts.
        figure->setAccessibleName(label);
        form->addRow(new QLabel(label, page), figure);
    }
    return page;
}

QWidget* CSummaryDlg::MakeServiceYearPage()
{
    auto* page = new QWidget;
    auto* title = new QLabel(year_.title, page);
    title->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // The row count comes from the view and the column count is fixed. Rows with fewer cells are
    // filled by a span further down.
    yearTable_ = new QTableWidget(static_cast<int>(year_.rows.size()), ServiceYearColumnCount, page);
    yearTable_->setHorizontalHeaderLabels(year_.headings);
    yearTable_->verticalHeader()->hide();
    yearTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    yearTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    yearTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table for the buttons; the arrows move in it.
    yearTable_->setTabKeyNavigation(false);
    // Both scroll bars are off, so sizing the table to show all of it is left to
    // FitTableToContents.
    yearTable_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    yearTable_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    yearTable_->setAccessibleName(year_.title);
    // The averages note is also the table's accessible description, so a screen reader hears it
    // together with the table.
    yearTable_->setAccessibleDescription(year_.averagesNote);
    for (int row = 0; row < yearTable_->rowCount(); ++row) {
        const QStringList& cells = year_.rows[static_cast<std::size_t>(row)];
        const int count = static_cast<int>(cells.size());
        for (int column = 0; column < count; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // Only the month column is left-aligned; every figure column is right-aligned.
            item->setTextAlignment(column == ServiceYearMonthColumn ? Qt::AlignLeft | Qt::AlignVCenter
                                                                    : Qt::AlignRight | Qt::AlignVCenter);
            yearTable_->setItem(row, column, item);
        }
        // A month no longer held: "no disponible" across its figures.
        if (count < ServiceYearColumnCount) {
            // The last cell given is centred and stretched to the right edge. With N columns and a
            // row of two cells, cell 1 spans N − 1 columns and ends at column N − 1.
            yearTable_->item(row, count - 1)->setTextAlignment(Qt::AlignCenter);
            yearTable_->setSpan(row, count - 1, 1, ServiceYearColumnCount - count + 1);
        }
    }
    // The last row starts as the current cell, so the arrows have a place to start from.
    yearTable_->setCurrentCell(yearTable_->rowCount() - 1, 0);
    FitTableToContents(*yearTable_);

    auto* note = new QLabel(year_.averagesNote, page);
    note->setWordWrap(true);
    note->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(title);
    layout->addWidget(yearTable_);
    layout->addWidget(note);
    // The page is as tall as the month's: the rest of it stays below.
    layout->addStretch();
    return page;
}

void CSummaryDlg::CopyToClipboard() const
{
    // When the year tab is on screen, the year view's Text() is copied; otherwise the month view's
    // is.
    QApplication::clipboard()->setText(tabs_->currentIndex() == ServiceYearTab ? year_.Text() : month_.Text());
}

} // namespace rekol
