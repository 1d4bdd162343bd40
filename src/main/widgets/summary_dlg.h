#pragma once

#include "main/month_views.h"

#include <QDialog>

class QPushButton;

namespace rekol {

// The month's totals, one labelled figure per line. Read-only; "Copiar" (or
// the system's copy keys) puts them on the clipboard as text.
class CSummaryDlg : public QDialog {
    Q_OBJECT

public:
    explicit CSummaryDlg(SummaryView view, QWidget* parent = nullptr);

    QPushButton* CopyButton() const { return copy_; }
    void CopyToClipboard() const;

private:
    SummaryView view_;
    QPushButton* copy_;
};

} // namespace rekol
