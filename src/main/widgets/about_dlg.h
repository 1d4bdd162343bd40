#pragma once

#include "res/widgets/template_dialog.h"

namespace rekol {

// Control ids of dialog 100.
enum AboutControlId : int {
    IDC_ABOUT_VERSION = 1000,
};

// The About box (template IDD_ABOUTBOX): the program's version; OK closes it.
class CAboutDlg : public CTemplateDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

} // namespace rekol
