// The main window's menu bar, where every function of the window is found
// with its keys, the tooltips and tab order of its buttons, and its size:
// the list grows with the window and the size is remembered.
#include "main/list_columns.h"
#include "main/reports_ids.h"
#include "main/widgets/button_action.h"
#include "main/widgets/reports_dlg.h"
#include "main/window_anchors.h"
#include "main/window_size.h"
#include "res/string_table.h"

#include <QApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace rekol {

void CReportsDlg::AddMenuBar()
{
    menuBar_ = new QMenuBar(this);
    fileMenu_ = menuBar_->addMenu(LoadResString(IDS_FILE_MENU));
    reportsMenu_ = menuBar_->addMenu(LoadResString(IDS_REPORTS_MENU));
    mailMenu_ = menuBar_->addMenu(LoadResString(IDS_MAIL_MENU));
    helpMenu_ = menuBar_->addMenu(LoadResString(IDS_HELP_MENU));
    // A menu closed with Escape leaves the bar at once, and the keys go to
    // the list again: a second Escape would leave the program.
    for (QMenu* menu : {fileMenu_, reportsMenu_, mailMenu_, helpMenu_}) {
        connect(menu, &QMenu::aboutToHide, this, [this] {
            QTimer::singleShot(0, this, [this] {
                // Not behind a dialog an item opened.
                const QWidget* modal = QApplication::activeModalWidget();
                if (!QApplication::activePopupWidget() && (!modal || modal == this))
                    FocusList();
            });
        });
    }
    const int barHeight = menuBar_->sizeHint().height();
    for (QWidget* control : Controls()) {
        control->move(control->pos() + QPoint(0, barHeight));
        places_.push_back(control->geometry());
    }
    const QSize smallest = size() + QSize(0, barHeight);
    setMinimumSize(smallest);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(smallest);
    menuBar_->setGeometry(0, 0, smallest.width(), barHeight);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
}

QAction* CReportsDlg::AddButtonItem(QMenu* menu, int buttonId, const QKeySequence& keys)
{
    auto* item = new CButtonAction(Button(buttonId), keys, this);
    menu->addAction(item);
    return item;
}

void CReportsDlg::SetButtonTip(int buttonId, int textId, const QAction* item)
{
    QString tip = LoadResString(textId);
    if (item && !item->shortcut().isEmpty())
        tip += QStringLiteral(" (%1)").arg(item->shortcut().toString(QKeySequence::NativeText));
    Button(buttonId)->setToolTip(tip);
}

void CReportsDlg::AddButtonItems()
{
    SetButtonTip(IDC_OPEN_GROUP, IDS_TIP_OPEN,
                 AddButtonItem(fileMenu_, IDC_OPEN_GROUP, QKeySequence(Qt::CTRL | Qt::Key_O)));
    SetButtonTip(IDC_VIEW_FORM, IDS_TIP_FORM,
                 AddButtonItem(fileMenu_, IDC_VIEW_FORM, QKeySequence(Qt::CTRL | Qt::Key_P)));
    // Mail goes out only from a deliberate choice: no keys.
    SetButtonTip(IDC_SEND_RESULTS, IDS_TIP_SEND, AddButtonItem(fileMenu_, IDC_SEND_RESULTS, QKeySequence()));
    fileMenu_->addSeparator();
    SetButtonTip(IDC_HELP, IDS_TIP_HELP, AddButtonItem(helpMenu_, IDC_HELP, QKeySequence(Qt::Key_F1)));
    SetButtonTip(IDOK, IDS_TIP_ENTER);
    SetButtonTip(IDC_DIAL, IDS_TIP_DIAL);
    SetButtonTip(IDC_NEXT_PHONE, IDS_TIP_NEXT_PHONE);
    SetButtonTip(IDC_SEND_REMINDER, IDS_TIP_REMINDER);
    SetButtonTip(IDC_PREVIEW_REMINDER, IDS_TIP_PREVIEW);
    OrderTabStops();
}

void CReportsDlg::AddExitItem()
{
    fileMenu_->addSeparator();
    SetButtonTip(IDCANCEL, IDS_TIP_EXIT, AddButtonItem(fileMenu_, IDCANCEL, QKeySequence(Qt::CTRL | Qt::Key_Q)));
}

void CReportsDlg::OrderTabStops()
{
    std::vector<std::size_t> stops;
    for (std::size_t i = 0; i < Controls().size(); ++i) {
        if (Controls()[i]->focusPolicy() & Qt::TabFocus)
            stops.push_back(i);
    }
    std::stable_sort(stops.begin(), stops.end(), [this](std::size_t a, std::size_t b) {
        const QRect& first = places_[a];
        const QRect& second = places_[b];
        return first.top() != second.top() ? first.top() < second.top() : first.left() < second.left();
    });
    for (std::size_t k = 1; k < stops.size(); ++k)
        setTabOrder(Controls()[stops[k - 1]], Controls()[stops[k]]);
}

void CReportsDlg::ResizeAtStart()
{
    if (const std::optional<QSize>& remembered = model_.WindowSize())
        ResizeWithin(*remembered);
    else
        FitToGroup();
}

void CReportsDlg::FitToGroup()
{
    // As tall as the group's lines in one column need, as far as the screen
    // allows with room for the window's frame and a panel, and as wide as
    // the columns that height leaves them.
    const QRect screenArea = screen() ? screen()->availableGeometry() : QRect();
    const QSize cell = ListCell();
    const int lines = list_->count();
    const int frame = list_->frameWidth() * 2;
    int height = this->height() + std::max(0, lines * cell.height() + frame - list_->height());
    if (screenArea.isValid())
        height = std::min(height, screenArea.height() * 9 / 10);
    const int perColumn = std::max(1, (list_->height() + height - this->height() - frame) / cell.height());
    const int columns = (lines + perColumn - 1) / perColumn;
    ResizeWithin(QSize(width() + std::max(0, columns * cell.width() + frame - list_->width()), height));
}

void CReportsDlg::ResizeWithin(const QSize& wanted)
{
    const QRect screenArea = screen() ? screen()->availableGeometry() : QRect();
    resize(FitWindowSize(wanted, minimumSize(), screenArea));
    // Grown once shown (the first start's group opened after it): kept on
    // the screen.
    if (isVisible() && screenArea.isValid() && !screenArea.contains(frameGeometry()))
        move(pos().x(), std::max(screenArea.top(), screenArea.bottom() - frameGeometry().height()));
}

QSize CReportsDlg::ListCell() const
{
    // A name of some length when the list is empty; a gap between columns.
    const QFontMetrics metrics = list_->fontMetrics();
    const int width = std::max(list_->sizeHintForColumn(0), metrics.averageCharWidth() * 24);
    return QSize(width + metrics.averageCharWidth() * 2, std::max(list_->sizeHintForRow(0), metrics.height()));
}

void CReportsDlg::resizeEvent(QResizeEvent* event)
{
    CTemplateDialog::resizeEvent(event);
    if (!menuBar_)
        return;
    menuBar_->resize(width(), menuBar_->height());
    const QSize grown = size() - minimumSize();
    const QRect& list = places_[static_cast<std::size_t>(
        std::find(Controls().begin(), Controls().end(), list_) - Controls().begin())];
    for (std::size_t i = 0; i < Controls().size(); ++i)
        Controls()[i]->setGeometry(AnchoredRect(places_[i], list, grown));
    ArrangeListColumns();
    if (!isMaximized() && !isFullScreen())
        model_.SetWindowSize(size());
}

void CReportsDlg::ArrangeListColumns()
{
    const QSize cell = ListCell();
    const bool columns = ListColumns(list_->count(), cell, list_->contentsRect().size()) > 1;
    list_->setGridSize(columns ? cell : QSize());
    if (columns == list_->isWrapping())
        return;
    list_->setWrapping(columns);
    list_->setResizeMode(columns ? QListView::Adjust : QListView::Fixed);
    list_->scrollToItem(list_->currentItem());
}

} // namespace rekol
