#include "main/widgets/summary_dlg.h"
#include "main/widgets/title_width.h"
#include "res/string_table.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rekol {

CSummaryDlg::CSummaryDlg(SummaryView view, QWidget* parent)
    : QDialog(parent)
    , view_(std::move(view))
    , copy_(new QPushButton(LoadResString(IDS_COPY), this))
{
    setWindowTitle(view_.title);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft);
    for (const auto& [label, value] : view_.lines) {
        auto* figure = new QLabel(QString::number(value), this);
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        figure->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // A screen reader reads the figure with what it counts.
        figure->setAccessibleName(label);
        form->addRow(new QLabel(label, this), figure);
    }

    auto* copyKeys = new QAction(this);
    copyKeys->setShortcut(QKeySequence::Copy);
    connect(copyKeys, &QAction::triggered, this, &CSummaryDlg::CopyToClipboard);
    addAction(copyKeys);
    connect(copy_, &QPushButton::clicked, this, &CSummaryDlg::CopyToClipboard);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(copy_, QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(LoadResString(IDS_CLOSE), QDialogButtonBox::RejectRole);
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->addStrut(TitleWidth(*this, windowTitle()));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    close->setFocus();
}

void CSummaryDlg::CopyToClipboard() const { QApplication::clipboard()->setText(view_.Text()); }

} // namespace rekol
