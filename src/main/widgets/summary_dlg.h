#pragma once

#include "main/month_views.h"

#include <QDialog>

class QPushButton;
class QTabWidget;
class QTableWidget;

namespace rekol {

// The month's totals, one labelled figure per line, and on a second tab
// "Año de servicio" the service year so far, one row per month. Read-only;
// "Copiar" (or the system's copy keys) puts the tab shown on the clipboard as
// text. Alt+M and Alt+A (or Ctrl+Tab once the tabs have the focus) switch
// between them.
class CSummaryDlg : public QDialog {
    Q_OBJECT

public:
    CSummaryDlg(SummaryView month, ServiceYearView year, QWidget* parent = nullptr);

    QPushButton* CopyButton() const { return copy_; }
    QTabWidget* Tabs() const { return tabs_; }
    QTableWidget* YearTable() const { return yearTable_; }
    void CopyToClipboard() const;

    // The tabs in order.
    enum Tab : int { MonthTab, ServiceYearTab };

private:
    QWidget* MakeMonthPage();
    QWidget* MakeServiceYearPage();

    SummaryView month_;
    ServiceYearView year_;
    QTabWidget* tabs_;
    QTableWidget* yearTable_ = nullptr;
    QPushButton* copy_;
};

} // namespace rekol
