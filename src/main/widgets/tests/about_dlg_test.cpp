/*
 * Checks that the About dialog shows the project version from the build, and that clicking OK
 * accepts the dialog and hides it.
 */
#include "main/widgets/about_dlg.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace rekol;

TEST(AboutDlg, ShowsTheProjectVersionAndClosesWithOk)
{
    CAboutDlg about;
    EXPECT_EQ(about.windowTitle(), QString("Acerca de Rekol"));
    // The version set in the top-level CMakeLists.txt, not the template's own.
    EXPECT_EQ(about.GetDlgItemText(IDC_ABOUT_VERSION), QString::fromUtf8("Rekol versión " REKOL_PROJECT_VERSION));

    about.show();
    // A real mouse click on OK goes through the button's own signal. That is why the result and
    // the visibility are checked afterwards.
    QTest::mouseClick(about.Button(IDOK), Qt::LeftButton);
    EXPECT_EQ(about.result(), QDialog::Accepted);
    EXPECT_FALSE(about.isVisible());
}
