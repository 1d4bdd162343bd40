/*
 * Runs the monthly collection preview dialog. The constructor wires the template's buttons. The
 * first show sets the title and sets up the pager from the group's publisher count, and the pager
 * then chooses which publishers the panel's table shows. The panel calls back into PaintTable on
 * each paint, which hands the month and page range to the form. OnPrint takes the printer from the
 * shared selection, refuses a file that is the group's own, prints the whole form and reports
 * where it went and how many pages.
 */
#include "form/widgets/collect_dlg.h"

#include "data/group_data.h"
#include "fs/same_file.h"
#include "form/painter_device.h"
#include "form/widgets/preview_panel.h"
#include "form/widgets/printer_selection.h"
#include "res/string_table.h"
#include "res/widgets/message_box.h"

#include <QKeySequence>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>

namespace rekol {

CCollectDlg::CCollectDlg(GroupData& group, QWidget* owner, PrinterSelection* printers)
    : CTemplateDialog(IDD_COLLECT, owner),
      group_(group),
      printers_(printers ? *printers : PrinterSelection::Application()),
      form_(group),
      panel_(new CPreviewPanel(*this, this))
{
    // The panel is built in the initializer list and here takes the place of the template's
    // owner-drawn control 130.
    ReplaceItem(IDC_COLLECT_PANEL, panel_);
    // Where the printer setup and Close mark the same letter ("&Configurar
    // Impresora", "&Cerrar"), the letter belongs to the printer setup; Escape
    // closes.
    if (QKeySequence::mnemonic(Button(IDC_COLLECT_PRINT_SETUP)->text()) ==
        QKeySequence::mnemonic(Button(IDC_COLLECT_CLOSE)->text()))
        Button(IDC_COLLECT_CLOSE)->setShortcut(QKeySequence());
    connect(Button(IDC_COLLECT_CLOSE), &QPushButton::clicked, this, &QDialog::reject);
    connect(Button(IDC_COLLECT_PRINT), &QPushButton::clicked, this, &CCollectDlg::OnPrint);
    connect(Button(IDC_COLLECT_PRINT_SETUP), &QPushButton::clicked, this, &CCollectDlg::OnPrintSetup);
    connect(Button(IDC_COLLECT_PREVIOUS), &QPushButton::clicked, this, &CCollectDlg::OnPreviousPage);
    connect(Button(IDC_COLLECT_NEXT), &QPushButton::clicked, this, &CCollectDlg::OnNextPage);
}

CCollectDlg::~CCollectDlg() = default;

void CCollectDlg::showEvent(QShowEvent* event)
{
    // The opener sets `month` between construction and running the dialog.
    if (!initialised_) {
        // Set before OnInitDialog runs so that a later show keeps the page the user reached
        // instead of resetting the pager.
        initialised_ = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CCollectDlg::OnInitDialog()
{
    // The month indexes the month-name strings from the first month's id, so month 0 gives
    // "Informes Enero".
    setWindowTitle(LoadResString(IDS_REPORTS_OF, IDS_MONTH_FIRST + month));
    pager_ = PreviewPager(group_.publisherCount);
    ShowPage();
}

int CCollectDlg::PanelHeightLimit() const
{
    const std::vector<QWidget*>& controls = Controls();
    // Controls() and Template().controls share indexes. The first etched frame found sets the
    // limit; without one the panel keeps its height.
    for (std::size_t k = 0; k < controls.size(); ++k) {
        // The etched frame's bottom edge is two lines thick.
        if (Template().controls[k].kind == ControlKind::EtchedFrame)
            return controls[k]->geometry().bottom() - 2 - panel_->y();
    }
    return panel_->height();
}

void CCollectDlg::ShowPage()
{
    QPushButton* previous = Button(IDC_COLLECT_PREVIOUS);
    QPushButton* next = Button(IDC_COLLECT_NEXT);
    if (!pager_.PagingShown()) {
        previous->hide();
        next->hide();
        return;
    }
    // Button 1004 keeps the visibility it was created with: on the first
    // page it pages forward.
    previous->setText(pager_.OnFirstPage() ? QStringLiteral("> > >") : QStringLiteral("< < <"));
    next->setVisible(pager_.NextShown());
}

void CCollectDlg::OnNextPage()
{
    pager_.NextPage();
    ShowPage();
    panel_->update();
}

void CCollectDlg::OnPreviousPage()
{
    // Matches the "> > >" text set by ShowPage on the first page.
    if (pager_.OnFirstPage())
        pager_.NextPage();
    else
        pager_.PreviousPage();
    ShowPage();
    panel_->update();
}

void CCollectDlg::PaintTable(const Rect& rect, DeviceContext& dc)
{
    // Copied on each paint and print, because month is set after construction.
    form_.month = month;
    form_.PaintTable(rect, dc, pager_.first, pager_.last);
}

void CCollectDlg::OnPrint()
{
    form_.month = month;
    QPrinter* printer = printers_.Acquire();
    if (!printer) {
        ShowMessageBox(LoadResString(IDS_NO_PRINTER));
        return;
    }
    // A PDF file chosen in the print setup may be the group file itself.
    if (const std::optional<Failure> refused = OutputOverGroup(printer->outputFileName(), group_.groupPath)) {
        ShowFailureBox(*refused);
        return;
    }
    printer->setDocName(CollectionForm::DocumentName());
    // Full-page mode places the painter origin at the paper corner rather than at the printable
    // area.
    printer->setFullPage(true);
    QPainter painter;
    if (!painter.begin(printer)) {
        ShowMessageBox(LoadResString(IDS_NO_HDC));
        return;
    }
    PainterDevice dc(painter, printer);
    form_.Print(dc);
    // The sent line appears only when the job did not end in an error, with the page count taken
    // from the device.
    if (printer->printerState() != QPrinter::Error)
        SetDlgItemText(IDC_COLLECT_PRINTED, CollectionForm::SentLine(printers_.Name(), dc.PagesStarted()));
}

void CCollectDlg::OnPrintSetup() { printers_.PrintSetup(this); }

} // namespace rekol
