#pragma once

#include "main/history_view.h"

#include <QDialog>

class QLabel;
class QTableWidget;

namespace rekol {

// One publisher's last twelve months, newest first, and the activity in
// words below them. Read-only; Escape or "Cerrar" closes it.
class CHistoryDlg : public QDialog {
    Q_OBJECT

public:
    explicit CHistoryDlg(const HistoryView& view, QWidget* parent = nullptr);

    QTableWidget* Table() const { return table_; }
    QLabel* ActivityLabel() const { return activity_; }

private:
    QTableWidget* table_;
    QLabel* activity_;
};

} // namespace rekol
