#pragma once

#include "form/device_context.h"

#include <QWidget>

namespace rekol {

class CCollectDlg;

// Control 130 of dialog 115: a flat owner-drawn area without tab stop whose
// only behaviour is painting the dialog's table. Its rectangle is measured
// when it is first shown and kept, as the dialog cannot be resized; the
// panel then grows downward by the few pixels that the table's last row may
// need below that rectangle.
class CPreviewPanel : public QWidget {
    Q_OBJECT

public:
    CPreviewPanel(CCollectDlg& dialog, QWidget* parent);

    bool IsMeasured() const { return measured_; }
    const Rect& ClientRect() const { return rect_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Measure();

    CCollectDlg& dialog_;
    Rect rect_;
    bool measured_ = false;
};

} // namespace rekol
