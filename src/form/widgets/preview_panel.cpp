/*
 * Paints the collect dialog's table in a child widget. On its first show it records its size as
 * the table rectangle and shrinks or grows its height to the table's measured height, capped by
 * the dialog's limit. Every paint then hands that same rectangle back to the dialog.
 */
#include "form/widgets/preview_panel.h"

#include "form/collection_form.h"
#include "form/widgets/collect_dlg.h"
#include "form/painter_device.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace rekol {

CPreviewPanel::CPreviewPanel(CCollectDlg& dialog, QWidget* parent) : QWidget(parent), dialog_(dialog)
{
    setFocusPolicy(Qt::NoFocus);
}

void CPreviewPanel::Measure()
{
    rect_ = Rect{0, 0, width(), height()};
    measured_ = true;
    // Nothing may paint on the panel outside a paint event: the fonts are
    // measured on an image of the panel's resolution.
    constexpr double kMetresPerInch = 0.0254;
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.setDotsPerMeterX(qRound(logicalDpiX() / kMetresPerInch));
    probe.setDotsPerMeterY(qRound(logicalDpiY() / kMetresPerInch));
    QPainter painter(&probe);
    PainterDevice dc(painter);
    // The width stays the same, and rect_ keeps the pre-resize height that the table is laid out
    // in.
    resize(width(), std::min(CollectionForm::TableHeight(rect_, dc), dialog_.PanelHeightLimit()));
}

void CPreviewPanel::showEvent(QShowEvent* event)
{
    if (!measured_)
        Measure();
    QWidget::showEvent(event);
}

void CPreviewPanel::paintEvent(QPaintEvent* event)
{
    // A paint with no region to update draws nothing.
    if (event->region().isEmpty())
        return;
    QPainter painter(this);
    PainterDevice dc(painter);
    dialog_.PaintTable(rect_, dc);
}

} // namespace rekol
