#include "main/widgets/about_dlg.h"
#include "res/string_table.h"
#include "res/version.h"

#include <QPushButton>

namespace rekol {

CAboutDlg::CAboutDlg(QWidget* parent)
    : CTemplateDialog(IDD_ABOUTBOX, parent)
{
    // The template's text names a version of its own; the box shows the program's.
    SetDlgItemText(IDC_ABOUT_VERSION, FormatMessage(LoadResString(IDS_ABOUT_VERSION), ProgramVersion()));
    connect(Button(IDOK), &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace rekol
